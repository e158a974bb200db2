#pragma once
// The product's case editor: routes the panels' design keys to readers and writers of the tooth
// units, runs the exports and the workflow steps, and keeps the editor-wide display switches.

#include "components/abutments/AbutmentFitOutcome.h"
#include "data/access/ConnectionPoolTypes.h"
#include "editor/caseeditor/CaseEditor.h"

#include <boost/any.hpp>

#include <functional>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace KTV
{
class AbutmentComp;
class AbutmentParameters;
class CementedCrownComp;
class ConusAbutmentParameters;
class CrownOffsetParameters;
class CrownParameters;
class ExportData;
class ExportView;
class MarginParameters;
class SRCrownComp;
class ToothPartComp;
class ToothUnitComp;
class ToothUnitParameters;
} // namespace KTV

namespace brandel
{

class CombinedArchComponent;
class CommandManager;
class CombinedArchComponentView;
class Export;
class ExportUiProp;
class QuorvaneExportManager;

// Registers the product's command handlers under its name besides the base's and routes every
// "ToothUnit" key through tables filled once by the constructor; unknown keys and components go
// to the base editor. Created by the front end before a case is opened; its subclass replaces
// some virtual operations, so the editor calls them through the virtual table. GUI thread only.
class QuorvaneCaseEditor : public CaseEditor
{
public:
    // Image-approval mode of a case (the editor-wide key "CaseType").
    enum CaseType
    {
        Normal = 0,
        SendImagesProcessCase = 1,
        SendImagesHoldCase = 2
    };

    // Display switches of the editor.
    struct DisplayState
    {
        bool cdToolsEnabled = false;
        bool mirroredCastEnabled = false;
        double mirroredCastTransparency = 1.0;
    };

    using UnitNumberGetter = double (QuorvaneCaseEditor::*)(int toothNumber);
    using UnitFlagGetter = bool (QuorvaneCaseEditor::*)(int toothNumber);
    using UnitTextGetter = std::string (QuorvaneCaseEditor::*)(int toothNumber);
    using UnitNumberSetter = void (QuorvaneCaseEditor::*)(double value, int toothNumber);
    using UnitFlagSetter = void (QuorvaneCaseEditor::*)(bool value, int toothNumber);
    using UnitTextSetter = void (QuorvaneCaseEditor::*)(std::string value, int toothNumber);
    using MarginFieldGetter = double (KTV::MarginParameters::*)() const;
    using CrownFieldGetter = double (KTV::CrownParameters::*)() const;
    using AbutmentFieldGetter = double (KTV::AbutmentParameters::*)() const;
    using ConusFieldGetter = double (KTV::ConusAbutmentParameters::*)() const;
    using CrownOffsetFieldGetter = double (KTV::CrownOffsetParameters::*)() const;
    using ArchFieldGetter = double (CombinedArchComponent::*)() const;
    using ArchViewFieldGetter = double (CombinedArchComponentView::*)() const;
    using ArchFieldSetter = void (CombinedArchComponent::*)(double value);
    using ArchViewFieldSetter = void (CombinedArchComponentView::*)(double value);
    // Writes the answer of one "ToothUnit" key for a tooth into out.
    using ToothReader = std::function<void(int toothNumber, boost::any& out)>;

    // Registers the nine product command handlers under the name and fills the tables.
    explicit QuorvaneCaseEditor(const std::string& name);
    // Unregisters the product handlers and deletes the export manager.
    ~QuorvaneCaseEditor() override;

    // Fills the components with their records, adds the tooth parts' constraints to the solver,
    // re-applies every restoration's path of insertion and applies the anatomical-crown default.
    void loadCaseModel() override;
    StatusPair getProperty(const std::string& key, boost::any& out) override;
    // A value of another type than the key's route throws boost::bad_any_cast.
    void setProperty(const std::string& key, boost::any value) override;
    void getComponentProperty(const std::string& componentName, int toothNumber, const std::string& key,
                              boost::any& out) override;
    void setComponentProperty(const std::string& componentName, int toothNumber, const std::string& key,
                              boost::any value) override;
    // Every "ToothUnit" key a table answers, sorted; the reader the table lookup order gives a key
    // (empty for a key no table holds). getComponentProperty answers "ToothUnit" keys through them.
    std::vector<std::string> getToothReadKeys() const;
    ToothReader getToothReader(const std::string& key) const;
    // Steps back in the history, solves and broadcasts "SolverEnd".
    virtual void undo();
    // Steps forward in the history and broadcasts "SolverEnd".
    virtual void redo();
    // A bridge superstructure goes to exportBridge; every other case through an export command,
    // run here or handed to the export manager.
    virtual void exportCase(ExportUiProp options);
    // Tooth -> export code (KTV::getExportResultText) of the last exportCase, on either road: the
    // command's per-tooth results, or the export manager's; a manager run that failed without a
    // tooth's own code gives that tooth 12 (incomplete export). Empty after a bridge export.
    std::map<int, int> lastExportResults() const { return m_lastExportResults; }
    // Writes the conus caps, the combined structure and the casts into the case's conus-structure
    // folder and, only when every file was written, marks it ready for the structure design; a
    // failure is logged at ERROR and leaves the markers as they were. Folder errors reach the sender.
    virtual void exportForConusStructure();
    // The restoration holding the tooth as "<case>_bridge.stl" in the superstructure export folder,
    // written through a temporary file; a failed write is logged at ERROR. Folder errors reach the
    // sender.
    virtual void exportBridge(int caseNumber, int toothNumber);
    // Hands an export record for the teeth to the export manager; the case number is not used.
    virtual StatusPair reExport(int caseNumber, const std::vector<int>& teeth, bool flag);
    // Replaces the export manager and sends it the export views of every exportable part.
    virtual void createExportManager();
    virtual void deleteExportManager();
    // Switches every crown to the model the setting "*AnatomicalCrownModel*Default" names.
    virtual void applyAnatomicalCrownDefault();
    // Puts the case on hold for image approval, handing it back to its designer first when the
    // current user is someone else.
    virtual StatusPair holdForImageApproval(const int& caseNumber);
    // Releases the whole case (no teeth) or each tooth in turn to machining.
    virtual StatusPair clockThroughToMachining(const int& caseNumber, const std::vector<int>& teeth);

    // Emergence start of the abutment's EPS component for its current type (0 to 3; else 0.0).
    double getEpsTaperAngle(int toothNumber);
    double getEpsStartDia(int toothNumber);

    // Margin readers: the Dovren crown's tooth-root surface record where the material rules say so.
    double getMarginWidthFacial(int toothNumber);
    double getMarginWidthLingual(int toothNumber);
    double getMarginWidthMesial(int toothNumber);
    double getMarginWidthDistal(int toothNumber);
    double getMarginPapillaPositionLeft(int toothNumber);
    double getMarginPapillaPositionRight(int toothNumber);
    double getMarginPapillaWidthLeft(int toothNumber);
    double getMarginPapillaWidthRight(int toothNumber);
    double getMarginPapillaWeightFacialLeft(int toothNumber);
    double getMarginPapillaWeightFacialRight(int toothNumber);
    double getMarginPapillaWeightLingualLeft(int toothNumber);
    double getMarginPapillaWeightLingualRight(int toothNumber);
    double getMarginPapillaWeightLeftFacial(int toothNumber);
    double getMarginPapillaWeightLeftLingual(int toothNumber);
    double getMarginPapillaWeightRightFacial(int toothNumber);
    double getMarginPapillaWeightRightLingual(int toothNumber);
    double getDovrenMarginHeightFacial(int toothNumber);
    double getDovrenMarginHeightLingual(int toothNumber);
    double getDovrenMarginHeightMesial(int toothNumber);
    double getDovrenMarginHeightDistal(int toothNumber);
    bool getMarginFlatMargin(int toothNumber);
    bool getMarginPapillaFlatLeft(int toothNumber);
    bool getMarginPapillaFlatRight(int toothNumber);
    bool getMarginFitHeights(int toothNumber);
    bool getMarginBevel(int toothNumber);
    bool getMarginBevelEnabled(int toothNumber);
    bool getMarginVurnConfig(int toothNumber);
    std::string getMarginStyleName(int toothNumber);

    // Emergence profile readers: the values of the abutment's emergence-profile panel component.
    double getEpsWidthFacial(int toothNumber);
    double getEpsWidthLingual(int toothNumber);
    double getEpsWidthMesial(int toothNumber);
    double getEpsWidthDistal(int toothNumber);
    double getEpsHeightFacial(int toothNumber);
    double getEpsHeightLingual(int toothNumber);
    double getEpsHeightMesial(int toothNumber);
    double getEpsHeightDistal(int toothNumber);
    double getEpsStartHeight(int toothNumber);
    double getEpsFilletRadius(int toothNumber);
    double getEpsStyle(int toothNumber);
    bool getEpsFacial(int toothNumber);
    bool getEpsLingual(int toothNumber);
    bool getEpsMesial(int toothNumber);
    bool getEpsDistal(int toothNumber);
    bool getEpsSyncAll(int toothNumber);
    bool getEpsSnapToKo(int toothNumber);
    bool getSecondLeadIn(int toothNumber);
    bool getEpsForced(int toothNumber);

    // Crown readers; mesial and distal follow the quadrant.
    double getCrownFLAngle(int toothNumber);
    double getCrownLRAngle(int toothNumber);
    double getCrownRotation(int toothNumber);
    double getCrownHeight(int toothNumber);
    double getCrownHeightScale(int toothNumber);
    double getCrownWidthFacial(int toothNumber);
    double getCrownWidthLingual(int toothNumber);
    double getCrownWidthMesial(int toothNumber);
    double getCrownWidthDistal(int toothNumber);
    double getCrownContactSizeMesial(int toothNumber);
    double getCrownContactSizeDistal(int toothNumber);
    double getCrownContactShapeMesial(int toothNumber);
    double getCrownContactShapeDistal(int toothNumber);
    double getCrownContactAngleHorzMesial(int toothNumber);
    double getCrownContactAngleHorzDistal(int toothNumber);
    double getCrownContactAngleVertMesial(int toothNumber);
    double getCrownContactAngleVertDistal(int toothNumber);
    double getCrownRoundnessFacialLeft(int toothNumber);
    double getCrownRoundnessFacialRight(int toothNumber);
    double getCrownRoundnessLingualLeft(int toothNumber);
    double getCrownRoundnessLingualRight(int toothNumber);
    bool getCrownKeepContact(int toothNumber);
    bool getCrownPoiMatched(int toothNumber);
    bool getCrownPoiIsCrownAverage(int toothNumber);
    bool getCrownChangeCrownMarginWidthTogether(int toothNumber);

    // Abutment, conus and crown variant readers; the conus angles read the abutment's.
    double getAbutmentFLAngle(int toothNumber);
    double getAbutmentLRAngle(int toothNumber);
    double getAbutmentRotation(int toothNumber);
    double getAbutmentPoiFL(int toothNumber);
    double getAbutmentPoiMD(int toothNumber);
    double getAbutmentCoreHeightScale(int toothNumber);
    double getConusMarginHeight(int toothNumber);
    double getCementedCrownSharpness(int toothNumber);
    double getCementedCrownIncisalEdge(int toothNumber);
    double getCementedCrownLineAngle(int toothNumber);
    double getCementedCrownLingualAsaAngle(int toothNumber);
    double getCementedCrownVerticalAsaAngle(int toothNumber);
    double getTempCrownSharpness(int toothNumber);
    double getTempCrownIncisalEdge(int toothNumber);
    double getTempCrownLineAngle(int toothNumber);
    double getTempCrownLingualAsaAngle(int toothNumber);
    double getTempCrownVerticalAsaAngle(int toothNumber);
    double getMirroredCastTransparency(int toothNumber);
    bool getAbutmentPoiMatchCore(int toothNumber);
    bool getAbutmentHoldCoreConstant(int toothNumber);
    bool getCementedCrownColorMapShoulderWallThickness(int toothNumber);
    bool getTempCrownSyncAsa(int toothNumber);

    // Margin writers; bias and roundness switch the style to "Custom" first.
    void setMarginWidthFacial(double value, int toothNumber);
    void setMarginWidthLingual(double value, int toothNumber);
    void setMarginWidthDistal(double value, int toothNumber);
    void setMarginWidthMesial(double value, int toothNumber);
    void setDovrenMarginHeightFacial(double value, int toothNumber);
    void setDovrenMarginHeightLingual(double value, int toothNumber);
    void setDovrenMarginHeightDistal(double value, int toothNumber);
    void setDovrenMarginHeightMesial(double value, int toothNumber);
    void setMarginFacialBias(double value, int toothNumber);
    void setMarginRoundnessFacialLeft(double value, int toothNumber);
    void setMarginRoundnessFacialRight(double value, int toothNumber);
    void setMarginRoundnessLingualLeft(double value, int toothNumber);
    void setMarginRoundnessLingualRight(double value, int toothNumber);
    void setMarginVurnConfig(bool value, int toothNumber);
    void setMarginBevel(bool value, int toothNumber);
    void setMarginFitHeights(bool value, int toothNumber);
    void setMarginFlatMargin(bool value, int toothNumber);
    void setMarginPapillaFlatLeft(bool value, int toothNumber);
    void setMarginPapillaFlatRight(bool value, int toothNumber);
    void setMarginStyle(std::string value, int toothNumber);

    // Emergence profile and healing abutment writers; a side's height or width makes it the only edited side.
    void setEpsFacial(bool value, int toothNumber);
    void setEpsLingual(bool value, int toothNumber);
    void setEpsMesial(bool value, int toothNumber);
    void setEpsDistal(bool value, int toothNumber);
    void setEpsSyncAll(bool value, int toothNumber);
    void setEpsSnapToKo(bool value, int toothNumber);
    void setSecondLeadIn(bool value, int toothNumber);
    void setEpsStyle(double value, int toothNumber);
    void setEpsHeightFacial(double value, int toothNumber);
    void setEpsHeightLingual(double value, int toothNumber);
    void setEpsHeightMesial(double value, int toothNumber);
    void setEpsHeightDistal(double value, int toothNumber);
    void setEpsWidthFacial(double value, int toothNumber);
    void setEpsWidthLingual(double value, int toothNumber);
    void setEpsWidthMesial(double value, int toothNumber);
    void setEpsWidthDistal(double value, int toothNumber);
    void setAbutmentHealingHeightFacial(double value, int toothNumber);
    void setAbutmentHealingHeightLingual(double value, int toothNumber);
    void setAbutmentHealingHeightLeft(double value, int toothNumber);
    void setAbutmentHealingHeightRight(double value, int toothNumber);
    void setAbutmentHealingHeightBore(double value, int toothNumber);

    // Abutment angle, path-of-insertion, core height and conus writers.
    void setAbutmentFLAngle(double value, int toothNumber);
    void setAbutmentLRAngle(double value, int toothNumber);
    void setAbutmentRotation(double value, int toothNumber);
    void setAbutmentPoiMatchCore(bool value, int toothNumber);
    void setAbutmentHeight(double value, int toothNumber);
    void setAbutmentCoreHeightScale(double value, int toothNumber);
    void setAbutmentHoldCoreConstant(bool value, int toothNumber);
    void setConusFLAngle(double value, int toothNumber);
    void setConusLRAngle(double value, int toothNumber);
    void setConusRotation(double value, int toothNumber);
    void setConusMarginHeight(double value, int toothNumber);

    // Crown writers; mesial and distal follow the quadrant.
    void setCrownFLAngle(double value, int toothNumber);
    void setCrownLRAngle(double value, int toothNumber);
    void setCrownRotation(double value, int toothNumber);
    void setCrownHeight(double value, int toothNumber);
    void setCrownHeightScale(double value, int toothNumber);
    void setCrownWidthFacial(double value, int toothNumber);
    void setCrownWidthLingual(double value, int toothNumber);
    void setCrownWidthMesial(double value, int toothNumber);
    void setCrownWidthDistal(double value, int toothNumber);
    void setCrownContactSizeMesial(double value, int toothNumber);
    void setCrownContactSizeDistal(double value, int toothNumber);
    void setCrownContactShapeMesial(double value, int toothNumber);
    void setCrownContactShapeDistal(double value, int toothNumber);
    void setCrownContactAngleHorzMesial(double value, int toothNumber);
    void setCrownContactAngleHorzDistal(double value, int toothNumber);
    void setCrownContactAngleVertMesial(double value, int toothNumber);
    void setCrownContactAngleVertDistal(double value, int toothNumber);
    void setCrownKeepContact(bool value, int toothNumber);
    void onPoiMatchedChanged(bool value, int toothNumber);
    void onPoiCrownAverageChanged(bool value, int toothNumber);
    void setCrownChangeCrownMarginWidthTogether(bool value, int toothNumber);
    void setCementedCrownColorMapShoulderWallThickness(bool value, int toothNumber);
    void setTempCrownSyncAsa(bool value, int toothNumber);

    // Editor-wide switches and display handlers.
    void setMirroredCastTransparency(double value, int toothNumber);
    void setBindContralateralPair(bool bind);
    void setCrownHeatMap(bool shown);
    void setIncreaseTextureHeight(bool on);
    void setLowerTextureHeight(bool on);
    void setSmoothTextureHeight(bool on);
    // Shows the mirrored cast of the active arch when both display switches are on and passes the
    // transparency to the mirrored cast views.
    void applyMirroredCastDisplay();
    void setCastsVirtualArticulator(bool on);

    // Anatomical crown model switching; no solve unless stated.
    void setAnatomicalCrown(bool anatomical);
    // Solves once per statistical crown changed.
    void setAnatomicalCrownSnapMargin(bool snap);
    void setAnatomicalCrownStretchMode(bool stretch);
    void setAnatomicalCrownTemplate(int templateNumber);

    // Gives every loaded tooth without a stored margin style the style its contour matches.
    void deriveMarginStyles();
    // The abutment's cached vertical path-of-insertion test.
    bool isAbutmentPoiVertical(int toothNumber);
    // Sets both path-of-insertion angles back to 90 degrees, with a solve.
    void resetPathOfInsertion(int toothNumber);
    // Applies, without a solve, the margin parameters that keep the margin in place for the angles.
    void refitMarginForAbutmentAngles(double angleFl, double angleMd, KTV::ToothUnitComp& unit);
    // Fits each abutment of the case to its crown (the virtual crown where none is ordered), in tooth
    // order, through its named parameter "fit_to_crown" as the technician's fit runs it; a pontic's
    // null abutment is left. Each fit ends with a solve. A made crown left refused on the margin that
    // fitMarginsToSoftTissue fitted goes back to its design on the proposed margin (the outcome is
    // then that design's fit, saying so). The outcome of each fit, by tooth.
    std::vector<std::pair<int, KTV::AbutmentFitOutcome>> fitAbutmentsToCrowns();
    // Fits each implant tooth's margin to the soft tissue and its neighbours with the order's
    // preference, in tooth order, as the margin panel's fit switch does (on, with its solve, then
    // off without one, so that later edits keep the fitted margin); a made crown is snapped onto the
    // fitted margin, its abutment fitted to it on the proposed margin first. The outcome of each fit
    // that ran (a tooth without scanned soft tissue has none), its seconds the margin's write alone.
    std::vector<std::pair<int, KTV::AbutmentFitOutcome>> fitMarginsToSoftTissue();
    // The same for one tooth; an outcome that did not run for a tooth without an implant margin or
    // without scanned soft tissue.
    KTV::AbutmentFitOutcome fitMarginToSoftTissue(int toothNumber);

    // Export part selection: screw-retained crowns, else cemented crowns before abutments, by name
    // and exclusion mark, in unit order.
    std::vector<KTV::ToothPartComp*> getExportableParts();
    // Parts on both jaws.
    bool exportSpansBothArches();
    // Selects the parts (filling the record's teeth when empty), runs the export manager and packs
    // the lab packages; without a manager ("Error", "Invalid export manager.\nProblem Case.").
    void sendExportToManager(StatusPair& result, KTV::ExportData& data);
    // The lab packages of an export of data's teeth, each package rebuilt to hold those teeth: the
    // scanner package of the case's scan type ("iTero" or "Trios"), then the abutment insertion
    // guide package.
    void createLabPackages(int caseNumber, KTV::ExportData& data);
    // Kinds 0 "iTero", 1 "AIG", 2 "Trios", 3 "CRC"; data may be null. Always 0.
    int createLabPackage(int caseNumber, int kind, KTV::ExportData* data);
    KTV::SRCrownComp* findSRCrownByNumber(int number);
    KTV::AbutmentComp* findAbutmentByNumber(int number);
    KTV::CementedCrownComp* findCementedCrownByNumber(int number);
    // The units' abutments named "ConusAbutment".
    std::vector<KTV::AbutmentComp*> getConusAbutments();
    // New export views of every exportable part; the caller owns them.
    std::vector<Export*> collectExportViews();
    // New export views of one part, in the order they run; the caller owns them.
    std::list<KTV::ExportView*> createExportViews(KTV::ToothPartComp* part);
    // The case's screw-retained crowns stand on both arches (teeth 1-16 and 17-32).
    bool hasScrewRetainedCrownsInBothArches();
    CaseType getImageApprovalMode(int caseNumber);
    KTV::ConnectionPoolTypes getBusinessDefaultPoolType();
    KTV::ConnectionPoolTypes getDesignDefaultPoolType();

private:
    void registerProductHandlers();
    void fillPropertyReaders();
    void fillUnitHandlerTables();
    void fillRecordFieldTables();
    // Merges the getter tables into m_toothReaders.
    void indexToothReaders();
    // The record of the tooth's unit that a record-field table reads; null when unit or record is
    // missing.
    KTV::MarginParameters* marginRecordOf(int toothNumber);
    KTV::CrownOffsetParameters* crownOffsetRecordOf(int toothNumber);
    KTV::CrownOffsetParameters* tempCrownOffsetRecordOf(int toothNumber);
    CombinedArchComponentView* archView() const;
    void setVAFrameProperty(const std::string& key, const boost::any& value);
    void setVAEnvelopeProperty(const std::string& key, const boost::any& value);

    // The bus the product handlers were registered on.
    CommandManager* m_productBus = nullptr;
    std::unique_ptr<QuorvaneExportManager> m_exportManager;
    std::map<int, int> m_lastExportResults;
    // Each made crown's design, its abutment fitted on the proposed margin, and that fit's outcome:
    // kept from its margin fit to the abutment fits.
    std::map<int, std::pair<std::shared_ptr<KTV::ToothUnitParameters>, KTV::AbutmentFitOutcome>>
        m_designsBeforeMarginFit;
    // Editor-wide readers of getProperty, by key.
    std::map<std::string, std::function<void(boost::any& out)>> m_propertyReaders;
    std::map<std::string, UnitNumberGetter> m_unitNumberGetters;
    std::map<std::string, UnitFlagGetter> m_unitFlagGetters;
    std::map<std::string, UnitTextGetter> m_unitTextGetters;
    std::map<std::string, MarginFieldGetter> m_marginFieldGetters;
    std::map<std::string, CrownFieldGetter> m_crownFieldGetters;
    std::map<std::string, AbutmentFieldGetter> m_abutmentFieldGetters;
    std::map<std::string, ConusFieldGetter> m_conusFieldGetters;
    std::map<std::string, CrownOffsetFieldGetter> m_acAbutmentFieldGetters;
    std::map<std::string, CrownOffsetFieldGetter> m_cementedCrownFieldGetters;
    std::map<std::string, CrownOffsetFieldGetter> m_tempCrownFieldGetters;
    std::map<std::string, ArchFieldGetter> m_archFieldGetters;
    std::map<std::string, ArchViewFieldGetter> m_archViewFieldGetters;
    std::map<std::string, UnitNumberSetter> m_unitNumberSetters;
    std::map<std::string, UnitFlagSetter> m_unitFlagSetters;
    std::map<std::string, UnitTextSetter> m_unitTextSetters;
    std::map<std::string, ArchFieldSetter> m_archFieldSetters;
    std::map<std::string, ArchViewFieldSetter> m_archViewFieldSetters;
    std::map<std::string, std::string> m_unitParameterNames;
    std::unique_ptr<DisplayState> m_displayState;
    // The "ToothUnit" getter tables merged into one hash, each key with its first table's reader.
    std::unordered_map<std::string, ToothReader> m_toothReaders;
};

} // namespace brandel
