#pragma once
// One order option row (order number, tooth, code, value, case-tooth id) with one yes/no test
// per option the design code asks about.

#include "data/records/DataObject.h"

#include <string>

// The option tests in their fixed order; X(Name) is declared as bool isName() const.
// clang-format off
#define KTV_CO_OPTION_PREDICATES(X) \
    X(Opposing) X(Neighbor) X(SoftTissue) X(Parvex) X(Sunveil) X(Parallel) X(Splinted) X(Primary) \
    X(ParvexPlus) X(OnImplant) X(Interface) X(Neighbor2) X(Neighbor3) X(HealingAbutmentDiameter) X(Zirconia) \
    X(ZirconiaShade) X(ZirconiaCementedCrown) X(CementedCrownShade) X(SendImagesProcessCase) \
    X(SendImagesHoldCase) X(OstrelOrder) X(RemoteScan) X(RemoteScanType) X(GingivalBevel) \
    X(ScrewRetainedCrown) X(CutbackCrown) X(FullContourCrown) X(HardCementedCrown) X(DigitalCementedCrown) \
    X(HardDovren) X(DigitalDovren) X(CoreFileDovren) X(CoreFileOut) X(TempCrown) X(DovrenTemp) \
    X(TempCrownInOcclusion) X(TempCrownOutOfOcclusion) X(TempCrownShade) X(CutbackTypeFull) \
    X(CutbackTypeLingualCollar) X(CutbackTypeLingualProximal) X(CutbackTypeLingualProximalOcclusal) \
    X(AngulatedScrewAccess) X(OpposingScanType) X(OpposingScanBite) X(OpposingScanAntagonist) X(ConusBridge) \
    X(ConusOverdenture) X(LaterOrder) X(RemakeOrder) X(AbutmentInsertionGuide) X(PrintedModel) \
    X(ActiveArchPrintedModel) X(ConusStructure) X(SuprastructureBridge) X(SuprastructureImplantConnector) \
    X(SuprastructureAbutmentConnector) X(ManufacturerName) X(ConnectionReference) X(ConnectionName) \
    X(SuperStructureType) X(NumberOfPieces) X(NumberOfConnections) X(BarAngle) X(AdaptToGingiva) \
    X(DistanceToGingiva) X(ProvisionsForAttachments) X(SurfaceType) X(MillFrom) X(CutBackFacialLingual) \
    X(CutBackMesialDistal) X(HighGlossLingual) X(HighGlossBasal) X(CutBackOcclusal) X(NumberOfExtensions) \
    X(NumberOfElements) X(NumberOfParts) X(ExtraRetention) X(CleaningSpaces) X(Level) X(CutbackMargin) \
    X(VeneeringMethod) X(Abutment) X(HealingAbutment) X(TolvekFirst) X(TolvekSecond)
// clang-format on

namespace KTV
{

// The option tests, one value per test of KTV_CO_OPTION_PREDICATES.
enum class CoOptionPredicate
{
#define KTV_CO_OPTION_ENUM(Name) Name,
    KTV_CO_OPTION_PREDICATES(KTV_CO_OPTION_ENUM)
#undef KTV_CO_OPTION_ENUM
};

// A row read by an order option data access object. The base class answers no to every test;
// each source's subclass (TqdCoOption, XmlBusinessCoOption, Db2CoOption, MsSqlCoOption,
// XmlDesignCoOption) answers with its own codes, so callers can ask rows of any source the same
// question. Held by shared ownership in option lists and the option cache; not locked.
class CoOption : public DataObject
{
public:
    CoOption() = default;
    CoOption(const std::string& coNum, int tooth, const std::string& code, const std::string& value);
    ~CoOption() override;

    KTV_RECORD_FIELD(std::string, CoNum, m_coNum)
    KTV_RECORD_FIELD(int, ToothNum, m_toothNum)
    KTV_RECORD_FIELD(std::string, OptCode, m_optCode)
    KTV_RECORD_FIELD(std::string, OptValue, m_optValue)
    KTV_RECORD_FIELD(int, CaseToothId, m_caseToothId)

public:
#define KTV_CO_OPTION_DECLARE(Name)                                                                          \
    virtual bool is##Name() const                                                                            \
    {                                                                                                        \
        return false;                                                                                        \
    }
    KTV_CO_OPTION_PREDICATES(KTV_CO_OPTION_DECLARE)
#undef KTV_CO_OPTION_DECLARE

    // The test of the given kind, through the virtual table.
    bool holds(CoOptionPredicate predicate) const;

    // The code equals the text, ASCII letters compared without case; lengths must match.
    bool isCode(const std::string& code) const;
    // The same test on the value.
    bool isValue(const std::string& value) const;
    // The integer at the start of the value (0 when there is none) equals the number.
    bool isValue(int number) const;
    // The scan-source code of the value when isRemoteScanType holds, else 0.
    int getRemoteScanType() const;

private:
    std::string m_coNum;
    int m_toothNum = -1;
    std::string m_optCode;
    std::string m_optValue;
    int m_caseToothId = -1;
};

} // namespace KTV
