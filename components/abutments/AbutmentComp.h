#pragma once
// Base of the abutment components of a tooth unit: the abutment's design record and the records it is
// loaded and stored with, the chain of shape models it is drawn and milled from, its validation and
// optimisation rules, the fit to the crown and the answers the export views ask for.

#include "components/abutments/AbutmentFitOutcome.h"
#include "components/teeth/RestorationType.h"
#include "components/teeth/ToothPartComp.h"
#include "data/catalogues/Blank.h"
#include "data/catalogues/ScrewData.h"
#include "data/records/AbutmentParameters.h"
#include "data/records/AutomationCPP.h"
#include "data/records/InterfaceParameters.h"
#include "data/records/Preference.h"
#include "data/records/TransformParameters.h"
#include "design/solids/AbutmentSolidResolutionParameters.h"
#include "geometry/transforms/Transformer.h"
#include "geometry/vocabulary/CoordinateFrame.h"
#include "geometry/vocabulary/Point3.h"
#include "services/Logger.h"

#include <cstddef>
#include <string>
#include <vector>

namespace KTV
{

class ASA;
class AbutmentCore;
class AbutmentOcclusion;
class AbutmentSolid;
class BaseSurface;
class BaseSurfaceComp;
class CounterBore;
struct DesignNoteInfo;
class EpsUiComp;
class HealingAbutment;
class InspectionCriteria;
class InspectionResult;
class InspectionToolComp;
class MarginParameters;
class ToothUnitComp;
class OcclusalProfile;

// Abstract: the titanium, zirconia, null and conus kinds supply getId and their type identifiers.
// Created by createAbutmentComp below a tooth unit; owns every model it creates. The local frame
// has y along the abutment (the occlusal surface at negative y, y growing towards the margin), x
// mesial-distal and z facial-lingual. Named parameters run on whichever thread executes their
// command and take no lock.
class AbutmentComp : public ToothPartComp
{
public:
    // Throws std::exception "AbutmentComp::setNumber-- tooth number not in range [1-32]." for a
    // tooth outside 1-32 (before any model exists) and KTV::ConfigItemNotFound for a missing
    // "Export*Willemin..." setting.
    AbutmentComp(const std::string& name, const brandel::CaseId& caseId, int tooth, bool healing);
    // Deletes the core, occlusion, occlusal profile, base surface, counterbore, solid, ASA model and,
    // with the healing flag, the healing abutment solid.
    ~AbutmentComp() override;

    // The number the kind's component base was constructed with.
    int getId() const override = 0;
    // The healing solid's output with the healing flag, else the abutment solid's.
    vtkSmartPointer<vtkPolyData> getOutput() override;
    // refresh of every child, over a copy of the child list.
    void updateGeometry() override;
    // 9000, else the tooth-part chain.
    bool isA(int typeId) const override;
    // The parent unit's data value when positive, else the parent's case item identifier.
    int getCaseItemId() const override;
    // The entry point of every design edit: applies the key, then updateFromParameters.
    void setParameter(UpdateExpressionCmd& command) override;
    void afterSolve() override;
    // Throws std::exception "AbutmentComp::setNumber-- tooth number not in range [1-32]." outside
    // 1-32; only the number changes.
    void setNumber(int number) override;
    int getTypeId() const override;
    // updateModels(true).
    virtual void recomputeModels();
    // Nothing here; the titanium and zirconia kinds fill the export frame and matrices.
    virtual void computeExportFrame();
    // Export frame with axes x, z, -y at the origin, export and POI transforms both the rotated POI
    // transform of the placement values; the titanium kinds and the healing abutment's writer.
    void placeOnPoiForExport();
    // The tooth part's mode switch selects the resolution set of the mode.
    void setMode(int mode) override;
    // 1 export set, 2 view set, anything else the mesh set (mode stored as 0); nothing when the mode
    // is current.
    virtual void setResolutionMode(int mode);
    // Weighted rules by optimisation mode (5 the core-completion pass) and switches; nothing without
    // a solver.
    void configureOptimization(CSolver* solver, int mode, const SetupOptions& options) override;
    // The parent unit's abutment transform record.
    TransformParameters* getTransformParameters() override;
    // Case coordinates into the abutment's local frame, as the base describes usePoiFrame.
    Point3& toLocalPoint(Point3& out, const Point3& world, bool usePoiFrame) override;
    // Also sets the read-only switch of the unit's margin component and of the base surface child.
    void setFrozen(bool frozen) override;
    void dbinsertParameters() override;
    // Loads parameters, interface, screw, blank and preference; a select command naming a stored
    // record loads that one. Missing interface, screw, blank or preference throw std::exception.
    void dbselectParameters(Command& command) override;
    void dbupdateParameters() override;
    bool parametersModifiedSinceLoading() override;
    void rememberLoadedParameters() override;
    // One WARN block with the loaded and current records.
    void dumpModifiedParameters() override;
    // The validation list, from the message removal to the notification.
    void addDesignConstraints() override;
    // The cusp rule and the inspection validator.
    void addFrozenConstraints() override;
    // Fills the export frame before the placement is exported.
    void prepareExportPlacement() override;
    // Wires the models and fills the three resolution sets from the settings.
    virtual void setAbutmentModels();
    // Core, occlusion, occlusal profile and base surface; with withSolid also the solid(s).
    virtual void updateModels(bool withSolid);
    // Assigns into the parent unit's abutment transform record.
    virtual void setTransformParameters(const TransformParameters& parameters);
    virtual int getExportId() const;
    virtual void setExportId(int id);
    // The id of the current export's export-value record, kept through setExportId.
    void setExportValueId(int id) { setExportId(id); }

    // Component queries.
    // The first child answering the emergence-profile settings identifier, else null.
    EpsUiComp* getEpsUiComp() const;
    // Appends the pairs; the two lists have equal length.
    void appendMeasures(const std::vector<double>& values, const std::vector<std::string>& names);
    // Keeps the emergence profile outside the screw's lead-in; true when a value changed.
    bool applyLeadInMinimums(AbutmentParameters& parameters);
    std::string getAutomationValueText(const AutomationCPP& item) const;
    // A copy of the implant interface record.
    InterfaceParameters getInterfaceParameters() const;
    // Rotates the restoration's path of insertion (case coordinates) into the abutment's frame and
    // hands it to the abutment's surface models.
    void updateRestorationPoi(const Vector3& poi);
    // Mode 1 answers false; modes 0 and 2 are decided again from isPoiVertical.
    bool isPoiFollowingCoreAxis();
    // 0 not yet decided, 1 free, 2 upright.
    void setPoiMode(int mode) { m_poiMode = mode; }
    // Keep the core fixed while the margin changes (the panel's switch; off at construction).
    bool isHoldCoreConstant() const { return m_holdCoreConstant; }
    void setHoldCoreConstant(bool hold) { m_holdCoreConstant = hold; }

    // Tissue limits (mm): false when the blanching or gap text is empty.
    bool computeTissuePressureLimits(double* maxBlanching, double* maxGap, double* idealDisplacement,
                                     bool* ezqrOverride);
    // The first automation item named so (any case), else a default item with identifier -1.
    AutomationCPP getAutomationValue(const std::string& name) const;
    // The automation items as loaded.
    const std::vector<AutomationCPP>& getAutomationItems() const { return m_automationItems; }

    // Optimises the abutment against its crown; an evaluation limit of 0 does nothing.
    void fitToCrown(SetupOptions* options, int evaluationLimit, bool adjustAfterRun, bool secondPass);
    // The last completed fit to the crown; ran is false before the first.
    const AbutmentFitOutcome& lastFitOutcome() const { return m_lastFit; }

    // Measures for the production files, in the unit frame.
    void computeExportMeasures(double& centreX, double& centreZ, double& maxRadius);
    double getCoreTopLevel();
    double getMarginTopLevel();
    double getCoreTopHeight();
    void getCoreAxisDirection(double& x, double& y, double& z);
    // Resized to the four cusp step points.
    void getCuspStepPoints(std::vector<Point3>& points);
    // machiningCode keeps the caller's value when the interface has no machining code.
    void getInterfaceCodes(std::string& pinCode, int& machiningCode);
    void getExportDates(std::string& machineDate, std::string& duplicateDate, std::string& secondDate);
    // Core heights above the margin (mm); side 1 facial or 2 lingual, whichever is larger.
    double getCoreHeightsAboveMargin(int& side, double& facial, double& lingual, double& left, double& right);
    double getCoreHeightAboveMargin();
    // The core height (mm): the larger of the facial and lingual core heights above the margin.
    double getCoreHeight();
    double getCoreHeightFromClearance(int* side, double clearance);
    // Degrees.
    double getCuspCutAngle();
    bool isPoiVertical();
    // Each of the four emergence heights lies in ["VurnEmergenceHeightMin", "VurnEmergenceHeightMax"]
    // of section "Model" (mm, both ends included).
    bool isVurnConfiguration() const;
    // Into [-360, 360], negated, 360 added when negative (30 gives 330).
    double mirrorAngle(double degrees);
    // Azimuth and tilt in radians.
    void setAsaAngles(double azimuth, double tilt);
    void getBaseSurfaceOutput(vtkSmartPointer<vtkPolyData>& output);
    vtkSmartPointer<vtkPolyData> getSolidOutput();
    vtkSmartPointer<vtkPolyData> getHealingSolidOutput();
    BaseSurfaceComp* getBaseSurfaceComp() const;
    Blank getBlank() const;

    // Emergence profile set-up and soft-tissue fit.
    void migrateEpsSideValues();
    void resetStraightTransition();
    bool applyEpsTolerance(AbutmentParameters* parameters);
    void setVurnConfig(bool on);
    // 0 straight, 1 concave, 2 convex, 3 follow soft tissue, 4 follow soft tissue but no convex, -1 none.
    int getEpsShapeName();
    double cornerArcRadius(double h0, double y1, double x1, double y2, double x2);
    void fitToSoftTissue();
    void optimizeBaseSurface(SetupOptions* options, bool prepareProfile);

    // Per-profile penalties (cleared first, padded to the core's margin point count); result the
    // completion, normally 0 to 1.
    double computeCoreCompletion(std::vector<double>& penalties, double& bandCompletion);

    // Named parameters.
    void setAbutmentParameters(const AbutmentParameters& parameters);
    // A fresh copy of the record into every model.
    void updateFromParameters();
    void setShoulderFacial(double width);
    void setShoulderLingual(double width);
    void setShoulderLeft(double width);
    void setShoulderRight(double width);
    // The restoration's path-of-insertion direction (case coordinates) into the models.
    void setPoi(const Point3& direction);
    void refreshPoi();

    // Models from parameters.
    void applyResolution(const AbutmentSolidResolutionParameters& resolution);
    void setModelTransformParameters();
    void setupBaseSurface(BaseSurface* model);

    // Design preferences and design-note limits (mm or degrees).
    // The design-note preference when design notes are on and it is valid, else the order preference.
    void getPreference(Preference& preference) const;
    // note is null when the tooth has no design note.
    void applyDesignNote(const DesignNoteInfo* note, int tooth);
    void getIncisalClearanceLimits(double x, double& ideal, double& minimum, double& maximum,
                                   bool& idealGiven, bool& minimumGiven, bool& maximumGiven);
    void getIncisalClearanceTargets(double& ideal, double& minimum, double& maximum, bool& idealGiven,
                                    bool& minimumGiven, bool& maximumGiven);
    void getOcclusalClearanceLimits(double x, double& ideal, double& minimum, double& maximum,
                                    bool& idealGiven, bool& minimumGiven, bool& maximumGiven);
    void getOcclusalClearanceTargets(double& ideal, double& minimum, double& maximum, bool& idealGiven,
                                     bool& minimumGiven, bool& maximumGiven);
    // The inspection's occlusal reduction limits: the row of criterion 15 whose range holds x, the
    // crown's occlusal height above the margin, gives the ideal, ideal - lower tolerance and ideal +
    // upper tolerance; the design note's "... occlusal clearance posteriors" values replace the ones
    // they name. No floor: the targets' floor of 1.4 is the reduction rule's.
    void getOcclusalReductionLimits(double x, double& ideal, double& minimum, double& maximum,
                                    bool& idealGiven, bool& minimumGiven, bool& maximumGiven);
    // Facial, lingual and mesial-distal triples; facialHalfSpan and sharedHalfSpan in and out.
    void getShoulderWidthLimits(double& facialIdeal, double& facialMinimum, double& facialMaximum,
                                bool& facialIdealGiven, bool& facialMinimumGiven, bool& facialMaximumGiven,
                                double& lingualIdeal, double& lingualMinimum, double& lingualMaximum,
                                bool& lingualIdealGiven, bool& lingualMinimumGiven, bool& lingualMaximumGiven,
                                double& mdIdeal, double& mdMinimum, double& mdMaximum, bool& mdIdealGiven,
                                bool& mdMinimumGiven, bool& mdMaximumGiven, double& facialHalfSpan,
                                double& sharedHalfSpan);
    // True when the design note gives the angle.
    bool getAllowedTaperAngle(double& value, double& toleranceBelow, double& toleranceAbove);
    // Both throw std::exception "Internal error: InspectionToolComp does not exist" without the
    // inspection tool child; the first recomputes the models first.
    InspectionResult* getInspectionResult();
    // The first child of type InspectionToolComp, or null.
    InspectionToolComp* getInspectionTool() const;
    InspectionResult& getInspectionResultRef();
    // Each of the four emergence heights within the "Model" section's Vurn emergence height limits.
    bool isVurnEmergenceHeightInRange();
    // The cached vertical path-of-insertion test: a not-vertical state is kept, otherwise the path
    // is examined again and the state stored.
    bool isPoiVerticalCached();

    // Frames and component queries.
    Point3 localToWorldPoint(const Point3& local, bool unitFrameOnly);
    Preference::MarginWidthOption getMarginWidthOption();
    RestorationType getRestorationType();
    std::string getToothClass() const;
    bool hasKeepOut() const;
    bool isZirconia();
    // Degrees.
    double getSecondCuspCutAngle();

    // Emergence profile from interface and margin.
    void setEmergenceTransitionFromInterface();
    void adjustEmergenceWidths();
    void deriveEpsFromMargin(AbutmentParameters* parameters, bool concave);
    bool isSecondLeadIn();

    // State read and written by rules, optimisers, views and export generators.
    AbutmentParameters& getParams() { return m_params; }
    bool isHealing() const { return m_healing; }
    // Whether the core view shows the healing-abutment model rather than the abutment solid (true
    // after construction; only a healing abutment has that model). The tooth controller's abutment
    // and healing-abutment choice sets it.
    bool showsHealingAbutment() const { return m_showHealingAbutment; }
    void setShowHealingAbutment(bool shown) { m_showHealingAbutment = shown; }
    bool healingModelMade() const { return m_healingModelMade; }
    bool shoulderToCrown() const { return m_shoulderToCrown; }
    bool fitToCrownFlag() const { return m_fitToCrownFlag; }
    void setFitToCrownFlag(bool value) { m_fitToCrownFlag = value; }
    bool screwExposureFlag() const { return m_screwExposureFlag; }
    void setScrewExposureFlag(bool value) { m_screwExposureFlag = value; }
    double minCrownReduction() const { return m_minCrownReduction; }
    void setMinCrownReduction(double value) { m_minCrownReduction = value; }
    // The optimisation option block the tooth-part optimiser hands over before it runs (KTV::optionBlock:
    // one flag per switch at its SetupSwitch place; empty until set). Flags 10, 11, 12 and 14 switch
    // the reduction rule's lateral check on, flag 15 the cusp cut's bevel penalties.
    const std::vector<bool>& getOptimizationOptions() const { return m_optimizationOptions; }
    void setOptimizationOptions(const std::vector<bool>& flags) { m_optimizationOptions = flags; }
    // One flag of the block; false for a place the block does not reach.
    bool hasOptimizationOption(std::size_t place) const
    {
        return place < m_optimizationOptions.size() && m_optimizationOptions[place];
    }
    std::vector<double>& measureValues() { return m_measureValues; }
    std::vector<std::string>& measureNames() { return m_measureNames; }
    bool parametersLoaded() const { return m_parametersLoaded; }
    bool curvedInterface() const { return m_curvedInterface; }
    // The screw record the configuration resolved for the tooth.
    const ScrewData& getScrewData() const { return m_screw; }
    // The abutment width the set-up's margin widths start from (mm).
    double getAbutmentWidth() const { return m_abutmentWidth; }
    bool interfaceCapped() const { return m_interfaceCapped; }
    double tissueConeLength() const { return m_tissueConeLength; }
    bool overrideMachiningHeightLimit() const { return m_overrideMachiningHeightLimit; }
    // The automation's secondary plane of occlusion and its angle (degrees).
    bool secondaryOcclusalPlane() const { return m_secondaryOcclusalPlane; }
    double secondaryOcclusalPlaneAngle() const { return m_secondaryOcclusalPlaneAngle; }
    bool asaEnabled() const { return m_asaEnabled; }
    int getConfigureCode() const { return m_configureCode; }
    const CoordinateFrame& getExportFrame() const { return m_exportFrame; }
    const Transformer& getExportMatrix(int index) const { return m_exportMatrices[index]; }
    AbutmentSolid* getSolid() const { return m_solid; }
    HealingAbutment* getHealingModel() const { return m_healingModel; }
    AbutmentCore* getCore() const { return m_core; }
    AbutmentOcclusion* getOcclusion() const { return m_occlusion; }
    OcclusalProfile* getOcclusalProfile() const { return m_occlusalProfile; }
    BaseSurface* getBaseSurface() const { return m_baseSurface; }
    CounterBore* getCounterBore() const { return m_counterBore; }
    ASA* getAsa() const { return m_asa; }
    double shankDiameter() const { return m_shankDiameter; }
    double shankHeight() const { return m_shankHeight; }
    double maxHeightFromSeating() const { return m_maxHeightFromSeating; }
    void setMaxAbutmentHeight(double value) { m_maxAbutmentHeight = value; }
    double maxAbutmentHeight() const { return m_maxAbutmentHeight; }
    void setMaxAbutmentDiameter(double value) { m_maxAbutmentDiameter = value; }
    double maxAbutmentDiameter() const { return m_maxAbutmentDiameter; }
    void setMinCounterboreHeight(double value) { m_minCounterboreHeight = value; }
    double minCounterboreHeight() const { return m_minCounterboreHeight; }
    void setMaxMarginHeightToCounterbore(double value) { m_maxMarginHeightToCounterbore = value; }
    double maxMarginHeightToCounterbore() const { return m_maxMarginHeightToCounterbore; }
    std::string getViewFileFormat() const { return m_viewFileFormat; }
    void setViewFileFormat(const std::string& format) { m_viewFileFormat = format; }
    std::string getExportBaseName() const { return m_exportBaseName; }
    void setExportBaseName(const std::string& name) { m_exportBaseName = name; }
    std::vector<std::string>& exportedFiles() { return m_exportedFiles; }
    std::vector<std::string>& exportedFilesSecondary() { return m_exportedFilesSecondary; }
    // Eight values of the healing-abutment product's export.
    double* healingExportValues() { return m_healingExportValues; }
    double willeminDiameterOffset() const { return m_willeminDiameterOffset; }
    double willeminStartOffset() const { return m_willeminStartOffset; }
    double willeminOffsetFromTop() const { return m_willeminOffsetFromTop; }
    int postExposureFlag() const { return m_postExposureFlag; }
    // Length of the abutment model's offset below the implant seat (mm); the margin's height above
    // the implant is corrected by it.
    double offsetLength() const { return m_offsetLength; }
    void setOffsetLength(double value) { m_offsetLength = value; }
    void setPostExposureFlag(int value) { m_postExposureFlag = value; }

protected:
    bool m_healing;
    bool m_healingModelMade = false;
    bool m_showHealingAbutment = true;
    bool m_shoulderToCrown = true;
    Preference m_preference;
    Preference m_notesPreference;
    std::vector<AutomationCPP> m_automationItems;
    InspectionCriteria* m_inspectionCriteria = nullptr; // not owned
    BaseSurface* m_baseSurface = nullptr;               // owned
    Transformer m_exportMatrices[2];                    // identity
    CoordinateFrame m_exportFrame;
    std::vector<double> m_measureValues;
    std::vector<std::string> m_measureNames;
    bool m_wallCheckFlag = false;
    double m_wallCheckValue = 0.0;
    double m_anteriorFacialCompletionWeight = 1.0;
    double m_anteriorLingualCompletionWeight = 0.5;
    bool m_gingivalBevelOrdered = false;
    AbutmentParameters m_params;
    AbutmentParameters m_paramsLoaded;
    TransformParameters m_tparamsLoaded;
    InterfaceParameters m_interface;
    ScrewData m_screw;
    Blank m_blank;
    double m_tissueConeLength = 0.0;
    bool m_interfaceCapped = false;
    bool m_parametersLoaded = false;
    bool m_curvedInterface = false;
    bool m_overrideMachiningHeightLimit = false;
    bool m_fitToCrownFlag = true;
    AbutmentFitOutcome m_lastFit;
    std::vector<bool> m_optimizationOptions;
    bool m_screwExposureFlag = false;
    bool m_secondaryOcclusalPlane = false;
    double m_secondaryOcclusalPlaneAngle = 12.5;
    double m_minCrownReduction = 100.0;
    int m_configureCode = -1;
    LoggerPtr m_logger; // "morvane.zpr.components.abutmentcomp", replaced by the kinds
    // Owned models.
    AbutmentCore* m_core = nullptr;
    AbutmentOcclusion* m_occlusion = nullptr;
    OcclusalProfile* m_occlusalProfile = nullptr;
    CounterBore* m_counterBore = nullptr; // radius 1.0, depth 1.0, wall 0.0
    AbutmentSolid* m_solid = nullptr;
    HealingAbutment* m_healingModel = nullptr; // only with the healing flag
    bool m_asaEnabled = false;
    ASA* m_asa = nullptr;
    double m_asaScrewDriverSinkage = 0.9;
    double m_asaUpperOffset = 1.25;
    double m_asaScrewDriverDiameter = 2.0;
    // "molar", "bicuspid", "canine" or "anterior".
    std::string m_toothClass;
    double m_healingDiameter = 0.0;
    double m_abutmentWidth = 5.0;
    bool m_checkSolidModel = false;
    bool m_marginWidthDeltaEnabled = false;
    // 0 undecided, 1 free, 2 follows the core axis.
    int m_poiMode = 0;
    bool m_holdCoreConstant = false;
    double m_maxAbutmentHeight = 0.0;
    double m_maxAbutmentDiameter = 0.0;
    double m_shankDiameter = 0.0;
    double m_shankHeight = 0.0;
    double m_maxHeightFromSeating = 0.0;
    double m_minCounterboreHeight = 0.0;
    double m_maxMarginHeightToCounterbore = 0.0;
    std::string m_viewFileFormat;
    std::string m_exportBaseName;
    std::vector<std::string> m_exportedFiles;
    std::vector<std::string> m_exportedFilesSecondary;
    double m_healingExportValues[8] = {};
    double m_willeminDiameterOffset = 0.0;
    double m_willeminStartOffset = 0.0;
    double m_willeminOffsetFromTop = 0.0;
    int m_postExposureFlag = 0;
    double m_offsetLength = 0.0;
    int m_exportId = 0;
    AbutmentSolidResolutionParameters m_exportResolution; // mode 1
    AbutmentSolidResolutionParameters m_meshResolution;   // mode 0
    AbutmentSolidResolutionParameters m_viewResolution;   // mode 2

private:
    // Deletes the owned models in construction order.
    void deleteModels() noexcept;
    // One named parameter without the push into the models.
    void applyParameter(const std::string& key, double value);
    void resetParametersToDefaults();
    void fitToCrownFromKey();
    // Unit hex rotation and, with a curved interface, the mirrored emergence orientation.
    void setHexRotation(double degrees);
    void setUnitTransformValue(const std::string& key, double value);
    void setPoiFollowsCoreAxis(double value);
    // side 0 facial, 1 lingual, 2 left, 3 right.
    void setShoulder(int side, double width);
    static std::string toText(double value);
    // Insert (update false) or update-else-insert of the parameters.
    void storeParameters(bool update);
    // The load steps; data access failures leave it as exceptions.
    void loadParameters(Command& command);
    void logLoadFailure(const std::string& text);
    void loadAutomationItems(int caseItem, int tooth);
    // The margin record to the unit's margin component, the transform to its abutment set.
    void handOverLegacyRecords(ToothUnitComp* unit, const MarginParameters& margin,
                               const TransformParameters& transform);
    // The curved-interface emergence values of an interface that is no longer curved.
    void resetCurvedEmergence();
    void setUpDovrenRoot(ToothUnitComp& unit);

    // Set when a load starts and cleared when it completes: a failed load is never stored.
    bool m_loadFailed = false;
    // A row was stored from _params since the last load; only then may a save update it.
    bool m_rowStored = false;
};

// The abutment factory: a conus, zirconia or titanium abutment (in this order of precedence) with its
// emergence-profile settings, base surface and inspection tool children; owned by the caller.
ToothPartComp* createAbutmentComp(const brandel::CaseId& caseId, int tooth, bool zirconia, bool conus,
                                  bool healing);

} // namespace KTV
