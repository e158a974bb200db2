#include "components/outputs/InspectionReportComp.h"

#include "components/outputs/QuorvaneCaseComp.h"
#include "data/inspection/InspectionItem.h"
#include "data/inspection/InspectionReport.h"
#include "data/production/InspectionReportDAOFactory.h"
#include "design/crowninit/NeighborLoader.h"
#include "editor/TypeIds.h"
#include "services/Config.h"
#include "services/Pending.h"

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
    int caseItemId = getCaseItemId();
    for (brandel::Component* node = getParent(); node; node = node->getParent())
        if (auto* root = dynamic_cast<QuorvaneCaseComp*>(node))
        {
            caseItemId = root->getCaseItemId();
            break;
        }
    std::unique_ptr<InspectionReportDAO> dao(InspectionReportDAOFactory::getDAO(""));
    if (dao)
    {
        StoredResults stored;
        if (dao->read(caseItemId, stored.report))
            mergeStoredResults(stored.report);
    }
    InspectionItem::s_inspectionTolerance = Config::getDouble("Constants", "InspectionTolerance");
}

bool InspectionReportComp::isA(int typeId) const
{
    return typeId == TypeIds::InspectionReportComp;
}

void InspectionReportComp::mergeStoredResults(InspectionReport&)
{
    KTV_PENDING();
}

void InspectionReportComp::loadNeighbors(QuorvaneCaseComp*)
{
    KTV_PENDING();
}

void InspectionReportComp::runPreInspection(QuorvaneCaseComp* caseRoot)
{
    m_preInspector.caseNumber = caseRoot->getCaseItemId();
    m_preInspector.load();
}

bool InspectionReportComp::collectResult(int)
{
    return KTV_PENDING();
}

bool InspectionReportComp::collectAllResults()
{
    return KTV_PENDING();
}

bool InspectionReportComp::snapshotModelParameters()
{
    return KTV_PENDING();
}

} // namespace KTV
