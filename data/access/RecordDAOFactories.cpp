// The factories of the record families: their rules; the back ends register their classes.
#include "data/access/ConnectionManager.h"
#include "data/catalogues/InterfaceParametersDAOFactory.h"
#include "data/catalogues/InterfaceParametersDAOs.h"
#include "data/catalogues/ToothDataDAOFactory.h"
#include "data/design/AbutmentParametersDAOFactory.h"
#include "data/design/AutomationCPPDAOFactory.h"
#include "data/design/ConusAbutmentParametersDAOFactory.h"
#include "data/design/CrownBottomParametersDAOFactory.h"
#include "data/design/CrownOffsetParametersDAOFactory.h"
#include "data/design/CrownParametersDAOFactory.h"
#include "data/design/MarginParametersDAOFactory.h"
#include "data/design/ModelValuesDAOFactory.h"
#include "data/design/RestorationDAOFactory.h"
#include "data/design/TransformParametersDAOFactory.h"
#include "data/orders/CaseScheduleDAOFactory.h"
#include "data/production/ExportValueDAOFactory.h"
#include "data/production/InspectionReportDAOFactory.h"
#include "data/settings/PreferenceDAOFactory.h"
#include "data/settings/PreferenceDAOs.h"
#include "data/settings/SettingDAOFactory.h"

#include <mutex>

namespace KTV
{

DAOBackEnds<PreferenceDAO> PreferenceDAOFactory::initialBackEnds()
{
    DAOBackEnds<PreferenceDAO> t;
    t.add(DAOBackEnd::Mock,
          [](const std::string& pool, ConnectionManager&) { return new MockPreferenceDAO(pool); });
    return t;
}

CaseScheduleDAO::~CaseScheduleDAO() = default;

InspectionReportDAO::~InspectionReportDAO() = default;

ExportValueDAO::~ExportValueDAO() = default;

namespace
{
struct EnvironmentMock
{
    std::mutex mutex;
    DAOBackEnds<ExportValueDAO>::Maker maker;
};

EnvironmentMock& environmentMock()
{
    static EnvironmentMock instance;
    return instance;
}
} // namespace

void ExportValueDAOFactory::setEnvironmentMock(DAOBackEnds<ExportValueDAO>::Maker maker)
{
    std::lock_guard<std::mutex> lock(environmentMock().mutex);
    environmentMock().maker = std::move(maker);
}

ExportValueDAO* ExportValueDAOFactory::getDAO(const std::string& poolName)
{
    {
        ManagerReference reference(DAOFactoryRule::Side::Design);
        // The environment is the default pool name's first part ("mock" or "mock.<facility>").
        const std::string& defaultPool = reference.get().getDefaultPoolName();
        if (defaultPool == "mock" || defaultPool.compare(0, 5, "mock.") == 0)
        {
            DAOBackEnds<ExportValueDAO>::Maker maker;
            {
                std::lock_guard<std::mutex> lock(environmentMock().mutex);
                maker = environmentMock().maker;
            }
            return maker ? maker(poolName, reference.get()) : nullptr;
        }
    }
    return backEnds().getDAO(rule(), poolName);
}

DAOBackEnds<InterfaceParametersDAO> InterfaceParametersDAOFactory::initialBackEnds()
{
    DAOBackEnds<InterfaceParametersDAO> t;
    t.addMockByName([](const std::string&, ConnectionManager&) { return new MockInterfaceParametersDAO(); });
    return t;
}

TransformParametersDAO::~TransformParametersDAO() = default;

RestorationDAO::~RestorationDAO() = default;

CrownParametersDAO::~CrownParametersDAO() = default;

MarginParametersDAO::~MarginParametersDAO() = default;

CrownOffsetParametersDAO::~CrownOffsetParametersDAO() = default;

CrownBottomParametersDAO::~CrownBottomParametersDAO() = default;

AbutmentParametersDAO::~AbutmentParametersDAO() = default;

AutomationCPPDAO::~AutomationCPPDAO() = default;

ModelValuesDAO::~ModelValuesDAO() = default;

ConusAbutmentParametersDAO::~ConusAbutmentParametersDAO() = default;

ToothDataDAO::~ToothDataDAO() = default;

SettingDAO::~SettingDAO() = default;

} // namespace KTV
