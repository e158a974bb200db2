// The preference, setting, case schedule and production check classes of each back end,
// registered in their families' factories.
#include "data/CaseScheduleDAOFactory.h"
#include "data/Db2CaseScheduleDAO.h"
#include "data/Db2PreferenceDAO.h"
#include "data/MsSqlCaseScheduleDAO.h"
#include "data/MsSqlSettingDAO.h"
#include "data/MsSqlTavishDAO.h"
#include "data/PreferenceDAOFactory.h"
#include "data/SettingDAOFactory.h"
#include "data/XmlCaseScheduleDAO.h"
#include "data/XmlPreferenceDAO.h"
#include "data/XmlSettingDAO.h"

namespace KTV
{

namespace
{
template <class Class, class Interface> typename DAOBackEnds<Interface>::Maker madeByPoolName()
{
    return [](const std::string& poolName, ConnectionManager&) -> Interface* { return new Class(poolName); };
}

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

const bool registered = registerBusinessRecordBackEnds();
} // namespace

} // namespace KTV
