#include "workflow/TqdBackEnds.h"

#include "data/options/BusinessOptionsCoOptionDAOFactory.h"
#include "data/options/CoOptionDAOs.h"
#include "data/orders/CaseScheduleDAOFactory.h"
#include "data/orders/CaseScheduleDAOs.h"
#include "data/orders/CoDAO.h"
#include "data/orders/CoDAOs.h"
#include "data/production/Workflow.h"
#include "workflow/TqdWorkflowImp.h"

namespace KTV
{

void registerTqdBackEnds()
{
    Workflow::registerImplementation("TQD", [] { return std::make_unique<TqdWorkflowImp>(); });
    BusinessOptionsCoOptionDAOFactory::backEnds().add(
        DAOBackEnd::Tqd,
        [](const std::string& poolName, ConnectionManager& manager) -> CoOptionDAO*
        { return new TqdBusinessOptionsCoOptionDAO(poolName, &manager); });
    CoDAOFactory::backEnds().add(DAOBackEnd::Tqd,
                                 [](const std::string& poolName, ConnectionManager& manager) -> CoDAO*
                                 { return new TqdCoDAO(poolName, &manager); });
    CaseScheduleDAOFactory::backEnds().add(
        DAOBackEnd::Tqd,
        [](const std::string& poolName, ConnectionManager& manager) -> CaseScheduleDAO*
        { return new TqdCaseScheduleDAO(poolName, &manager); });
}

} // namespace KTV
