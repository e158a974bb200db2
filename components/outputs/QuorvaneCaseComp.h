#pragma once
// The root of a case's domain component tree: case-wide design constants, order texts, notes and
// the case-wide lookups.

#include "data/orders/CastItem.h"
#include "design/models/TemplateTypeConverter.h"
#include "design/notes/DesignNoteInfo.h"
#include "editor/model/ZPRComponent.h"
#include "services/Logger.h"

#include <memory>
#include <string>
#include <vector>

namespace brandel
{
class CombinedArchComponent;
}

namespace KTV
{

class Dfd2Features;
class Dfd2OutputComp;
class InspectionReport;
class InspectionReportComp;
class RemoteScanType;
class RestorationComp;
class ToothUnitComp;
class CrownArchComp;

// Tooth number 0, named "QuorvaneCase". GUI thread only; constraints read the constants from the
// solver's thread while no select runs.
class QuorvaneCaseComp : public brandel::ZPRComponent
{
public:
    QuorvaneCaseComp(const brandel::CaseId& caseId, int tooth);
    ~QuorvaneCaseComp() override;

    int getId() const override { return 0; }
    // Base handling, then every ZPRComponent child over a copy of the child list.
    void handleEvent(Command& command) override;
    // Constants from the settings section "Constants", the order texts and casts, the notes.
    void dbselect(Command& command) override;
    // Direct children first; restorations are asked in turn.
    brandel::ZPRComponent* findByNumber(int number) override;
    // True for 9100 only.
    bool isA(int typeId) const override;
    int getCaseItemId() const override { return m_caseNumber; }
    virtual int getTypeId() const;

    RestorationComp* getRestoration(int tooth);
    // 101/102: the arch's cast output; a tooth: the gap output holding it.
    Dfd2OutputComp* getDfd2Output(int number);
    InspectionReportComp* getInspectionReport();
    brandel::CombinedArchComponent* getCombinedArch();
    CrownArchComp* getCrownArch();
    // The last restoration's running index, 0 without restorations.
    int getLastRestorationIndex();
    // Tooth numbers 1-32 that find a component other than a null abutment, ascending.
    void getToothNumbers(std::vector<int>& out);
    int countTitaniumAbutments();
    int countZirconiaAbutments();
    // Also sets the process-wide active tooth number.
    void setActiveToothUnit(ToothUnitComp* unit);
    ToothUnitComp* getActiveToothUnit() const { return m_activeToothUnit; }
    void rebuildDfd2Outputs();
    // The report record (owned by the report component), or null; failures are logged.
    InspectionReport* writeInspectionReport(bool toDatabase, bool toFile);

    double getMinShoulderWidth() const { return m_minShoulderWidth; }
    double getMinShoulderThickness() const { return m_minShoulderThickness; }
    double getMinShoulderSharpnessAngle() const { return m_minShoulderSharpnessAngle; }
    double getCounterboreOffset() const { return m_counterboreOffset; }
    double getMinimumWallThickness() const { return m_minimumWallThickness; }
    double getBaseSurfaceTolerance() const { return m_baseSurfaceTolerance; }
    double getFixedValue1() const { return m_fixedValue1; }
    double getFixedValue2() const { return m_fixedValue2; }
    double getFixedValue3() const { return m_fixedValue3; }
    double getMinBaseCone() const { return m_minBaseCone; }
    double getCoatingThickness() const { return m_coatingThickness; }
    double getCuspRadius() const { return m_cuspRadius; }
    double getFossaRadius() const { return m_fossaRadius; }
    // The abutments raise these two to the coping's smallest radius for the whole case.
    void setCuspRadius(double radius) { m_cuspRadius = radius; }
    void setFossaRadius(double radius) { m_fossaRadius = radius; }
    int getNumOcclusalPoints() const { return m_numOcclusalPoints; }
    int getNumContourCurves() const { return m_numContourCurves; }
    int getNumBaseProfiles() const { return m_numBaseProfiles; }
    int getNumValidCheckPoints() const { return m_numValidCheckPoints; }
    int getNumCoreProfiles() const { return m_numCoreProfiles; }
    int getNumCoreProfilePoints() const { return m_numCoreProfilePoints; }
    double getCuspMaxHeightDifference() const { return m_cuspMaxHeightDifference; }
    double getHeightForRetention() const { return m_heightForRetention; }
    double getCoreCompletionPercent() const { return m_coreCompletionPercent; }
    double getMinCuspsDistance() const { return m_minCuspsDistance; }
    int getDefaultMarginType() const { return m_defaultMarginType; }
    double getFormToolHeightOffset() const { return m_formToolHeightOffset; }
    double getEpsLambda() const { return m_epsLambda; }
    double getEpsMinFilletRadius() const { return m_epsMinFilletRadius; }
    double getEpsMaxTaperAngle() const { return m_epsMaxTaperAngle; }
    double getGingivalBevelHeight() const { return m_gingivalBevelHeight; }
    double getGingivalBevelAngle() const { return m_gingivalBevelAngle; }

    const std::string& getStatus() const { return m_status; }
    const std::string& getConfigDate() const { return m_configDate; }
    const std::string& getCharfld1() const { return m_charfld1; }
    const std::string& getContact() const { return m_contact; }
    const std::string& getPhone() const { return m_phone; }
    const std::string& getEmail() const { return m_email; }
    const std::string& getOrderByNum() const { return m_orderByNum; }
    const std::string& getGpCoNum() const { return m_gpCoNum; }
    const std::string& getNotes() const { return m_notes; }
    const std::string& getIncomingNotes() const { return m_incomingNotes; }
    RemoteScanType* getRemoteScanType() const { return m_remoteScanType.get(); }
    const CastItem& getUpperCast() const { return m_upperCast; }
    const CastItem& getLowerCast() const { return m_lowerCast; }
    Dfd2Features* getDfd2Features() const { return m_dfd2Features.get(); }
    const DesignNoteInfo& getNoteInfo() const { return m_noteInfo; }

private:
    brandel::ZPRComponent* firstChildOfType(int typeId) const;
    // How many of the teeth 1-32 find a component of the type.
    int countTeethFinding(int typeId);

    double m_minShoulderWidth = 0.0;
    double m_minShoulderThickness = 0.0;
    double m_minShoulderSharpnessAngle = 0.0;
    double m_counterboreOffset = 0.0;
    double m_minimumWallThickness = 0.0;
    double m_baseSurfaceTolerance = 0.0;
    double m_fixedValue1 = 0.0;
    double m_fixedValue2 = 0.0;
    double m_fixedValue3 = 0.0;
    double m_minBaseCone = 0.0;
    double m_coatingThickness = 0.0;
    double m_cuspRadius = 0.0;
    double m_fossaRadius = 0.0;
    int m_numOcclusalPoints = 0;
    int m_numContourCurves = 0;
    int m_numBaseProfiles = 0;
    int m_numValidCheckPoints = 0;
    int m_numCoreProfiles = 0;
    int m_numCoreProfilePoints = 0;
    double m_cuspMaxHeightDifference = 0.0;
    double m_heightForRetention = 0.0;
    double m_coreCompletionPercent = 0.0;
    double m_minCuspsDistance = 0.0;
    int m_defaultMarginType = 0;
    double m_formToolHeightOffset = 0.0;
    double m_epsLambda = 0.0;
    double m_epsMinFilletRadius = 0.0;
    double m_epsMaxTaperAngle = 0.0;
    double m_gingivalBevelHeight = 0.0;
    double m_gingivalBevelAngle = 0.0;

    LoggerPtr m_logger;
    int m_caseNumber = 0;

    std::string m_status;
    std::string m_configDate;
    std::string m_charfld1;
    std::string m_unusedText1;
    std::string m_unusedText2;
    std::string m_contact;
    std::string m_phone;
    std::string m_email;
    std::string m_orderByNum;
    std::string m_gpCoNum;
    std::string m_notes;
    std::string m_incomingNotes;
    ToothUnitComp* m_activeToothUnit = nullptr;
    std::unique_ptr<RemoteScanType> m_remoteScanType;
    CastItem m_upperCast;
    CastItem m_lowerCast;
    std::unique_ptr<Dfd2Features> m_dfd2Features;
    DesignNoteInfo m_noteInfo;
};

} // namespace KTV
