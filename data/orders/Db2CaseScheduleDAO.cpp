/*
 * Looks up a job's machining date on DB2 and returns it as a case schedule. The constructor takes
 * a reference on the business connection manager and the destructor gives it back, so the pool's
 * manager is held for the object's lifetime.
 */
#include "data/orders/CaseScheduleDAOs.h"

#include "data/access/ConnectionManager.h"
#include "data/access/DAOSysException.h"
#include "data/access/PooledConnection.h"
#include "data/orders/OrderNumberText.h"
#include "data/sql/SqlCatalogue.h"
#include "services/Conversions.h"
#include "services/Environment.h"
#include "services/Logger.h"

#include "odbc/SQLException.h"

namespace KTV
{

namespace detail
{
std::string machineDateText(const std::string& date)
{
    // The length check keeps the cuts below in range; "20240305" becomes "2024-03-05 00:00:00".
    if (date.size() != 8)
        return date;
    return date.substr(0, 4) + "-" + date.substr(4, 2) + "-" + date.substr(6, 2) + " 00:00:00";
}
} // namespace detail

Db2CaseScheduleDAO::Db2CaseScheduleDAO(const std::string& poolName)
    : CaseScheduleDAO(poolName, BusinessConnectionManager::getInstance()),
      m_logger(std::make_shared<Logger>("morvane.data.db2casescheduledao"))
{
}

Db2CaseScheduleDAO::~Db2CaseScheduleDAO()
{
    BusinessConnectionManager::releaseInstance();
}

CaseSchedule Db2CaseScheduleDAO::read(const std::string&, const std::string& job)
{
    CaseSchedule schedule;
    PooledConnection connection(getPool(), *m_logger);
    // A missing connection gives the same default record as a job without rows, so callers cannot
    // tell the two apart by the result.
    if (!connection)
        return schedule;
    const SqlStatement statement = SqlCatalogue::getDb2("Db2CaseScheduleDAO.readMachineDate");
    try
    {
        // Statement and rows live inside the try block, so they are destroyed before the
        // connection declared above it.
        auto prepared = connection->prepareStatement(statement.text);
        prepared->setString(1, getFacility());
        prepared->setString(2, "39210");
        // The job passes through an integer, so leading zeros in the text make no difference to
        // the reference.
        prepared->setString(3, toOrderReference(toInt(job)));
        auto rows = prepared->executeQuery();
        // Each row overwrites the one before, so the last row decides the date.
        while (rows->next())
        {
            schedule.job = toInt(job);
            schedule.workCentre.clear();
            schedule.endDate = detail::machineDateText(rows->getString("machine_date"));
            schedule.operationComplete = false;
            schedule.onHold = false;
        }
    }
    catch (const odbc::SQLException& e)
    {
        throw CaseScheduleDAOSysException(std::string("SQLException: ") + e.what());
    }
    return schedule;
}

CaseSchedule Db2CaseScheduleDAO::update(const std::string&, const std::string&, bool)
{
    return CaseSchedule();
}

} // namespace KTV
