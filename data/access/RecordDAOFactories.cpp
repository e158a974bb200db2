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

const DAOFactoryRule& PreferenceDAOFactory::rule()
{
    static const DAOFactoryRule rule{DAOFactoryRule::Side::Business, false, false};
    return rule;
}

DAOBackEnds<PreferenceDAO>& PreferenceDAOFactory::backEnds()
{
    static DAOBackEnds<PreferenceDAO> table = []
    {
        DAOBackEnds<PreferenceDAO> t;
        t.add(DAOBackEnd::Mock,
              [](const std::string& pool, ConnectionManager&) { return new MockPreferenceDAO(pool); });
        return t;
    }();
    return table;
}

PreferenceDAO* PreferenceDAOFactory::getDAO(const std::string& poolName)
{
    return backEnds().getDAO(rule(), poolName);
}

CaseScheduleDAO::~CaseScheduleDAO() = default;

const DAOFactoryRule& CaseScheduleDAOFactory::rule()
{
    static const DAOFactoryRule rule{DAOFactoryRule::Side::Business, false, false};
    return rule;
}

DAOBackEnds<CaseScheduleDAO>& CaseScheduleDAOFactory::backEnds()
{
    static DAOBackEnds<CaseScheduleDAO> table;
    return table;
}

CaseScheduleDAO* CaseScheduleDAOFactory::getDAO(const std::string& poolName)
{
    return backEnds().getDAO(rule(), poolName);
}

InspectionReportDAO::~InspectionReportDAO() = default;

const DAOFactoryRule& InspectionReportDAOFactory::rule()
{
    static const DAOFactoryRule rule{DAOFactoryRule::Side::Design, true, true};
    return rule;
}

DAOBackEnds<InspectionReportDAO>& InspectionReportDAOFactory::backEnds()
{
    static DAOBackEnds<InspectionReportDAO> table;
    return table;
}

InspectionReportDAO* InspectionReportDAOFactory::getDAO(const std::string& poolName)
{
    return backEnds().getDAO(rule(), poolName);
}

ExportValueDAO::~ExportValueDAO() = default;

const DAOFactoryRule& ExportValueDAOFactory::rule()
{
    static const DAOFactoryRule rule{DAOFactoryRule::Side::Design, false, true};
    return rule;
}

DAOBackEnds<ExportValueDAO>& ExportValueDAOFactory::backEnds()
{
    static DAOBackEnds<ExportValueDAO> table;
    return table;
}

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

const DAOFactoryRule& InterfaceParametersDAOFactory::rule()
{
    static const DAOFactoryRule rule{DAOFactoryRule::Side::Design, true, true};
    return rule;
}

DAOBackEnds<InterfaceParametersDAO>& InterfaceParametersDAOFactory::backEnds()
{
    static DAOBackEnds<InterfaceParametersDAO> table = []
    {
        DAOBackEnds<InterfaceParametersDAO> t;
        t.addMockByName([](const std::string&, ConnectionManager&)
                        { return new MockInterfaceParametersDAO(); });
        return t;
    }();
    return table;
}

InterfaceParametersDAO* InterfaceParametersDAOFactory::getDAO(const std::string& poolName)
{
    return backEnds().getDAO(rule(), poolName);
}

TransformParametersDAO::~TransformParametersDAO() = default;

const DAOFactoryRule& TransformParametersDAOFactory::rule()
{
    static const DAOFactoryRule rule{DAOFactoryRule::Side::Design, false, true};
    return rule;
}

DAOBackEnds<TransformParametersDAO>& TransformParametersDAOFactory::backEnds()
{
    static DAOBackEnds<TransformParametersDAO> table;
    return table;
}

TransformParametersDAO* TransformParametersDAOFactory::getDAO(const std::string& poolName)
{
    return backEnds().getDAO(rule(), poolName);
}

RestorationDAO::~RestorationDAO() = default;

const DAOFactoryRule& RestorationDAOFactory::rule()
{
    static const DAOFactoryRule rule{DAOFactoryRule::Side::Design, false, true};
    return rule;
}

DAOBackEnds<RestorationDAO>& RestorationDAOFactory::backEnds()
{
    static DAOBackEnds<RestorationDAO> table;
    return table;
}

RestorationDAO* RestorationDAOFactory::getDAO(const std::string& poolName)
{
    return backEnds().getDAO(rule(), poolName);
}

CrownParametersDAO::~CrownParametersDAO() = default;

const DAOFactoryRule& CrownParametersDAOFactory::rule()
{
    static const DAOFactoryRule rule{DAOFactoryRule::Side::Design, false, true};
    return rule;
}

DAOBackEnds<CrownParametersDAO>& CrownParametersDAOFactory::backEnds()
{
    static DAOBackEnds<CrownParametersDAO> table;
    return table;
}

CrownParametersDAO* CrownParametersDAOFactory::getDAO(const std::string& poolName)
{
    return backEnds().getDAO(rule(), poolName);
}

MarginParametersDAO::~MarginParametersDAO() = default;

const DAOFactoryRule& MarginParametersDAOFactory::rule()
{
    static const DAOFactoryRule rule{DAOFactoryRule::Side::Design, false, true};
    return rule;
}

DAOBackEnds<MarginParametersDAO>& MarginParametersDAOFactory::backEnds()
{
    static DAOBackEnds<MarginParametersDAO> table;
    return table;
}

MarginParametersDAO* MarginParametersDAOFactory::getDAO(const std::string& poolName)
{
    return backEnds().getDAO(rule(), poolName);
}

CrownOffsetParametersDAO::~CrownOffsetParametersDAO() = default;

const DAOFactoryRule& CrownOffsetParametersDAOFactory::rule()
{
    static const DAOFactoryRule rule{DAOFactoryRule::Side::Design, false, true};
    return rule;
}

DAOBackEnds<CrownOffsetParametersDAO>& CrownOffsetParametersDAOFactory::backEnds()
{
    static DAOBackEnds<CrownOffsetParametersDAO> table;
    return table;
}

CrownOffsetParametersDAO* CrownOffsetParametersDAOFactory::getDAO(const std::string& poolName)
{
    return backEnds().getDAO(rule(), poolName);
}

CrownBottomParametersDAO::~CrownBottomParametersDAO() = default;

const DAOFactoryRule& CrownBottomParametersDAOFactory::rule()
{
    static const DAOFactoryRule rule{DAOFactoryRule::Side::Design, false, true};
    return rule;
}

DAOBackEnds<CrownBottomParametersDAO>& CrownBottomParametersDAOFactory::backEnds()
{
    static DAOBackEnds<CrownBottomParametersDAO> table;
    return table;
}

CrownBottomParametersDAO* CrownBottomParametersDAOFactory::getDAO(const std::string& poolName)
{
    return backEnds().getDAO(rule(), poolName);
}

AbutmentParametersDAO::~AbutmentParametersDAO() = default;

const DAOFactoryRule& AbutmentParametersDAOFactory::rule()
{
    static const DAOFactoryRule rule{DAOFactoryRule::Side::Design, false, true};
    return rule;
}

DAOBackEnds<AbutmentParametersDAO>& AbutmentParametersDAOFactory::backEnds()
{
    static DAOBackEnds<AbutmentParametersDAO> table;
    return table;
}

AbutmentParametersDAO* AbutmentParametersDAOFactory::getDAO(const std::string& poolName)
{
    return backEnds().getDAO(rule(), poolName);
}

AutomationCPPDAO::~AutomationCPPDAO() = default;

const DAOFactoryRule& AutomationCPPDAOFactory::rule()
{
    static const DAOFactoryRule rule{DAOFactoryRule::Side::Design, false, true};
    return rule;
}

DAOBackEnds<AutomationCPPDAO>& AutomationCPPDAOFactory::backEnds()
{
    static DAOBackEnds<AutomationCPPDAO> table;
    return table;
}

AutomationCPPDAO* AutomationCPPDAOFactory::getDAO(const std::string& poolName)
{
    return backEnds().getDAO(rule(), poolName);
}

ModelValuesDAO::~ModelValuesDAO() = default;

const DAOFactoryRule& ModelValuesDAOFactory::rule()
{
    static const DAOFactoryRule rule{DAOFactoryRule::Side::Design, false, true};
    return rule;
}

DAOBackEnds<ModelValuesDAO>& ModelValuesDAOFactory::backEnds()
{
    static DAOBackEnds<ModelValuesDAO> table;
    return table;
}

ModelValuesDAO* ModelValuesDAOFactory::getDAO(const std::string& poolName)
{
    return backEnds().getDAO(rule(), poolName);
}

ConusAbutmentParametersDAO::~ConusAbutmentParametersDAO() = default;

const DAOFactoryRule& ConusAbutmentParametersDAOFactory::rule()
{
    static const DAOFactoryRule rule{DAOFactoryRule::Side::Design, false, true};
    return rule;
}

DAOBackEnds<ConusAbutmentParametersDAO>& ConusAbutmentParametersDAOFactory::backEnds()
{
    static DAOBackEnds<ConusAbutmentParametersDAO> table;
    return table;
}

ConusAbutmentParametersDAO* ConusAbutmentParametersDAOFactory::getDAO(const std::string& poolName)
{
    return backEnds().getDAO(rule(), poolName);
}

ToothDataDAO::~ToothDataDAO() = default;

const DAOFactoryRule& ToothDataDAOFactory::rule()
{
    static const DAOFactoryRule rule{DAOFactoryRule::Side::Design, false, true};
    return rule;
}

DAOBackEnds<ToothDataDAO>& ToothDataDAOFactory::backEnds()
{
    static DAOBackEnds<ToothDataDAO> table;
    return table;
}

ToothDataDAO* ToothDataDAOFactory::getDAO(const std::string& poolName)
{
    return backEnds().getDAO(rule(), poolName);
}

SettingDAO::~SettingDAO() = default;

const DAOFactoryRule& SettingDAOFactory::rule()
{
    static const DAOFactoryRule rule{DAOFactoryRule::Side::Design, false, true};
    return rule;
}

DAOBackEnds<SettingDAO>& SettingDAOFactory::backEnds()
{
    static DAOBackEnds<SettingDAO> table;
    return table;
}

SettingDAO* SettingDAOFactory::getDAO(const std::string& poolName)
{
    return backEnds().getDAO(rule(), poolName);
}

} // namespace KTV
