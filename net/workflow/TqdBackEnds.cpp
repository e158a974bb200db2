/*
 * Fills the Workflow facade's registry and the factory table of each data access family with
 * functions that create the workflow-server classes. Registration itself builds none of these
 * objects; a creating function makes a new one each time it is called. The table entries are all
 * filed under DAOBackEnd::Tqd, while the facade is found by its text name.
 */
#include "workflow/TqdBackEnds.h"

#include "data/options/BusinessOptionsCaseItemDAOFactory.h"
#include "data/options/BusinessOptionsCoOptionDAOFactory.h"
#include "data/options/CaseItemDAOs.h"
#include "data/options/CoOptionDAOs.h"
#include "data/orders/CaseScheduleDAOFactory.h"
#include "data/orders/CaseScheduleDAOs.h"
#include "data/orders/CoDAO.h"
#include "data/orders/CoDAOs.h"
#include "data/orders/CoItemDAOs.h"
#include "data/production/Workflow.h"
#include "data/settings/PreferenceDAOFactory.h"
#include "data/settings/PreferenceDAOs.h"
#include "workflow/TqdWorkflowImp.h"

namespace KTV
{

void registerTqdBackEnds()
{
    // The facade implementation is handed over as a unique_ptr, unlike the DAO entries below,
    // which return raw pointers.
    Workflow::registerImplementation("TQD", [] { return std::make_unique<TqdWorkflowImp>(); });
    // The lambda captures nothing and keeps no hold on the object it creates, so whoever calls it
    // receives the only pointer. The manager is passed on by address and is not copied here.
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
    BusinessOptionsCoItemDAOFactory::backEnds().add(
        DAOBackEnd::Tqd,
        [](const std::string& poolName, ConnectionManager& manager) -> CoItemDAO*
        { return new TqdBusinessOptionsCoItemDAO(poolName, &manager); });
    BusinessOptionsCaseItemDAOFactory::backEnds().add(
        DAOBackEnd::Tqd,
        [](const std::string& poolName, ConnectionManager& manager) -> CaseItemDAO*
        { return new TqdBusinessOptionsCaseItemDAO(poolName, &manager); });
    PreferenceDAOFactory::backEnds().add(
        DAOBackEnd::Tqd,
        [](const std::string& poolName, ConnectionManager& manager) -> PreferenceDAO*
        { return new TqdPreferenceDAO(poolName, &manager); });
}

} // namespace KTV
