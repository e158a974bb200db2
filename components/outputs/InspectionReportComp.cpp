/*
 * Gathers the inspection results of a case's abutments into one report keyed by tooth number, and
 * stamps them with the design data they were made against. The report holds pointers to results
 * that live in the abutments, so a change made through either is seen by both. Results enter it
 * from storage through dbselect, or from the live components through collectResult and
 * collectAllResults. snapshotModelParameters then works only on entries already present, so it has
 * to run after one of these.
 */
#include "components/outputs/InspectionReportComp.h"

#include "components/abutments/AbutmentComp.h"
#include "components/outputs/QuorvaneCaseComp.h"
#include "components/teeth/MarginComp.h"
#include "components/teeth/ToothPartComp.h"
#include "data/design/AbutmentParametersDAOFactory.h"
#include "data/design/CrownParametersDAOFactory.h"
#include "data/design/MarginParametersDAOFactory.h"
#include "data/design/TransformParametersDAOFactory.h"
#include "data/inspection/InspectionItem.h"
#include "data/inspection/InspectionReport.h"
#include "data/inspection/InspectionResult.h"
#include "data/production/InspectionReportDAOFactory.h"
#include "design/crowninit/NeighborLoader.h"
#include "editor/bus/TypeIds.h"
#include "services/Config.h"
#include "services/names/PropertyNames.h"

#include <memory>

namespace KTV
{

InspectionReportComp::InspectionReportComp(const std::string& name, const brandel::CaseId& caseId, int tooth)
    : brandel::ZPRComponent(name, caseId, tooth, nullptr), m_report(new InspectionReport()),
      m_neighbors(new NeighborMap())
{
}

// The report's entries belong to the tooth parts: only the map goes.
InspectionReportComp::~InspectionReportComp()
{
    delete m_report;
    delete m_neighbors;
}

namespace
{
// Frees the results a storage read put into a report, however the read ends.
struct StoredResults
{
    InspectionReport report;
    ~StoredResults() { report.deleteResults(); }
};
} // namespace

void InspectionReportComp::dbselect(Command&)
{
    QuorvaneCaseComp* root = findQuorvaneCaseComp(this);
    // Without a case root above it, the component falls back on its own case item id.
    const int caseItemId = root ? root->getCaseItemId() : getCaseItemId();
    std::unique_ptr<InspectionReportDAO> dao(InspectionReportDAOFactory::getDAO(""));
    if (dao)
    {
        // Merging copies each result by value, so the stored originals can be freed when this
        // block ends.
        StoredResults stored;
        if (dao->read(caseItemId, stored.report))
            mergeStoredResults(stored.report);
    }
    // The tolerance is static, so it applies to every inspection item, and it is set even when no
    // stored report could be read.
    InspectionItem::s_inspectionTolerance = Config::getDouble("Constants", "InspectionTolerance");
}

bool InspectionReportComp::isA(int typeId) const
{
    return typeId == TypeIds::InspectionReportComp;
}

namespace
{
// The abutment numbered tooth, or null when the case has none or it is a null abutment.
AbutmentComp* inspectedAbutment(QuorvaneCaseComp* root, int tooth)
{
    brandel::ZPRComponent* part = root ? root->findByNumber(tooth) : nullptr;
    if (!part || part->isA(TypeIds::NullAbutmentComp))
        return nullptr;
    return dynamic_cast<AbutmentComp*>(part);
}

// Writes and flags the result only when the value differs, so a repeated snapshot of unchanged
// data does not mark it modified. The flag is never cleared here.
template <typename T> void change(InspectionResult& result, T& field, const T& value)
{
    if (field != value)
    {
        field = value;
        result.setModified(true);
    }
}
} // namespace

void InspectionReportComp::mergeStoredResults(InspectionReport& stored)
{
    QuorvaneCaseComp* root = findQuorvaneCaseComp(this);
    for (auto entry = stored.begin(); entry != stored.end(); ++entry)
    {
        // Stored entries for teeth that no longer have a real abutment are dropped.
        AbutmentComp* abutment = inspectedAbutment(root, entry->first);
        if (!abutment || !entry->second)
            continue;
        // This must stay a reference: the assignment fills the abutment's own result, and the
        // report keeps its address after the stored copy is gone.
        InspectionResult& own = abutment->getInspectionResultRef();
        own = *entry->second;
        m_report->setResult(entry->first, &own);
    }
}

void InspectionReportComp::loadNeighbors(QuorvaneCaseComp* caseRoot)
{
    NeighborLoader loader;
    loader.load(caseRoot->getCaseItemId(), false);
    *m_neighbors = loader.neighborMap;
}

void InspectionReportComp::runPreInspection(QuorvaneCaseComp* caseRoot)
{
    m_preInspector.caseNumber = caseRoot->getCaseItemId();
    m_preInspector.load();
}

// The result enters the report even when its message makes the return value false; false also
// means that no abutment was found.
bool InspectionReportComp::collectResult(int tooth)
{
    QuorvaneCaseComp* root = findQuorvaneCaseComp(this);
    auto* abutment = root ? dynamic_cast<AbutmentComp*>(root->findByNumber(tooth)) : nullptr;
    if (!abutment)
        return false;
    InspectionResult* result = abutment->getInspectionResult();
    m_report->setResult(tooth, result);
    return result->message.empty();
}

// Stops at the first result with a message. If tooth 5 has one, teeth 1 to 5 have been visited and
// 6 to 32 have not, so false can leave the report partial. A case without abutments gives true.
bool InspectionReportComp::collectAllResults()
{
    QuorvaneCaseComp* root = findQuorvaneCaseComp(this);
    for (int tooth = 1; tooth <= 32; ++tooth)
    {
        AbutmentComp* abutment = inspectedAbutment(root, tooth);
        if (!abutment)
            continue;
        InspectionResult* result = abutment->getInspectionResult();
        m_report->setResult(tooth, result);
        if (!result->message.empty())
            return false;
    }
    return true;
}

// All four sources are obtained before any result is touched, so a false return leaves the report
// unchanged.
bool InspectionReportComp::snapshotModelParameters()
{
    std::unique_ptr<AbutmentParametersDAO> abutments(AbutmentParametersDAOFactory::getDAO(""));
    if (!abutments)
        return false;
    std::unique_ptr<CrownParametersDAO> crowns(CrownParametersDAOFactory::getDAO(""));
    if (!crowns)
        return false;
    std::unique_ptr<MarginParametersDAO> margins(MarginParametersDAOFactory::getDAO(""));
    if (!margins)
        return false;
    std::unique_ptr<TransformParametersDAO> transforms(TransformParametersDAOFactory::getDAO(""));
    if (!transforms)
        return false;
    QuorvaneCaseComp* root = findQuorvaneCaseComp(this);
    const int caseItem = root ? root->getCaseItemId() : getCaseItemId();
    for (auto entry = m_report->begin(); entry != m_report->end(); ++entry)
    {
        if (!entry->second)
            continue;
        const int tooth = entry->first;
        InspectionResult& result = *entry->second;
        const AbutmentParameters abutment = abutments->read(caseItem, tooth);
        change(result, result.abutmentId, abutment.getCaseToothId());
        change(result, result.abutmentSeq, abutment.getSeq());
        // Crowns are numbered tooth + 200 and margins tooth + 400: tooth 8 reads crown 208 and
        // margin 408.
        const CrownParameters crown = crowns->read(caseItem, tooth + 200);
        change(result, result.crownId, crown.getCaseToothId());
        change(result, result.crownSeq, crown.getSeq());
        const MarginParameters margin = margins->read(caseItem, tooth + 400);
        change(result, result.marginId, margin.getCaseToothId());
        change(result, result.marginSeq, margin.getSeq());
        change(result, result.abutmentTransformSeq, transforms->read(caseItem, tooth).getSeq());
        change(result, result.crownTransformSeq, transforms->read(caseItem, tooth + 200).getSeq());
        auto* marginComp = dynamic_cast<MarginComp*>(root ? root->findByNumber(tooth + 400) : nullptr);
        // Gives 1 only when the margin component exists and its transform set is 0; a missing
        // margin gives 0.
        const std::int32_t usesAbutmentSet = marginComp && marginComp->getTransformSet() == 0 ? 1 : 0;
        change(result, result.marginUseAbutmentTransform, usesAbutmentSet);
        // The explicit std::string is needed because change deduces one type from both arguments,
        // which a bare literal would break.
        change(result, result.version, std::string("12.7.3-1"));
        change(result, result.operation, std::string(brandel::kZPR6Operation));
    }
    return true;
}

} // namespace KTV
