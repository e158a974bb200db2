// The preference, setting, case schedule and production check classes of each back end,
// registered in their families' factories.
#include "data/orders/CaseScheduleDAOFactory.h"
#include "data/orders/CaseScheduleDAOs.h"
#include "data/production/TavishDAOs.h"
#include "data/settings/PreferenceDAOFactory.h"
#include "data/settings/PreferenceDAOs.h"
#include "data/settings/SettingDAOFactory.h"
#include "data/settings/SettingDAOs.h"

namespace KTV
{

namespace
{
// Builds the maker that a factory stores for one back end. The lambda captures nothing and ignores
// the connection manager, so Class must be constructible from the pool name alone and convert to
// Interface. Each call allocates a new object that the receiver must delete.
template <class Class, class Interface> typename DAOBackEnds<Interface>::Maker madeByPoolName()
{
    return [](const std::string& poolName, ConnectionManager&) -> Interface* { return new Class(poolName); };
}

// The families do not cover the same back ends: settings have no Db2 class, preferences have no
// MsSql class, and the last family has MsSql only. A new access class has to be added to its
// family's chain here.
bool registerBusinessRecordBackEnds()
{
    PreferenceDAOFactory::backEnds()
        .add(DAOBackEnd::Db2, madeByPoolName<Db2PreferenceDAO, PreferenceDAO>())
        .add(DAOBackEnd::Xml, madeByPoolName<XmlPreferenceDAO, PreferenceDAO>())
        .add(DAOBackEnd::Qmf, madeByPoolName<QmfPreferenceDAO, PreferenceDAO>());
    SettingDAOFactory::backEnds()
        .add(DAOBackEnd::MsSql, madeByPoolName<MsSqlSettingDAO, SettingDAO>())
        .add(DAOBackEnd::Xml, madeByPoolName<XmlSettingDAO, SettingDAO>())
        .add(DAOBackEnd::Qmf, madeByPoolName<QmfSettingDAO, SettingDAO>());
    CaseScheduleDAOFactory::backEnds()
        .add(DAOBackEnd::MsSql, madeByPoolName<MsSqlCaseScheduleDAO, CaseScheduleDAO>())
        .add(DAOBackEnd::Db2, madeByPoolName<Db2CaseScheduleDAO, CaseScheduleDAO>())
        .add(DAOBackEnd::Xml, madeByPoolName<XmlCaseScheduleDAO, CaseScheduleDAO>())
        .add(DAOBackEnd::Qmf, madeByPoolName<QmfCaseScheduleDAO, CaseScheduleDAO>());
    TavishDAOFactory::backEnds().add(DAOBackEnd::MsSql, madeByPoolName<MsSqlTavishDAO, TavishDAO>());
    return true;
}

// Initialising this constant is what runs the registration, during static initialisation; nothing
// reads its value.
const bool registered = registerBusinessRecordBackEnds();
} // namespace

} // namespace KTV
