/*
 * Finds the operation of a job at a work centre and reads or changes its schedule row in SQL
 * Server. Both public calls go through findRouting first, because the schedule statements are
 * keyed by job, suffix and operation number while callers know only the job and a work centre
 * pattern. update writes the hold and then returns what read finds, so its result is the stored
 * state. SQL errors leave as CaseScheduleDAOSysException, while a pool without a connection gives
 * a blank schedule.
 */
#include "data/orders/CaseScheduleDAOs.h"

#include "data/access/ConnectionManager.h"
#include "data/access/DAOSysException.h"
#include "data/access/PooledConnection.h"
#include "data/sql/SqlCatalogue.h"
#include "services/Config.h"
#include "services/Conversions.h"
#include "services/Logger.h"

#include "odbc/SQLException.h"

namespace KTV
{

// getInstance here is paired with releaseInstance in the destructor; the two calls must stay
// balanced.
MsSqlCaseScheduleDAO::MsSqlCaseScheduleDAO(const std::string& poolName)
    : CaseScheduleDAO(poolName, BusinessConnectionManager::getInstance()),
      m_logger(std::make_shared<Logger>("morvane.data.mssqlcasescheduledao"))
{
}

MsSqlCaseScheduleDAO::~MsSqlCaseScheduleDAO()
{
    BusinessConnectionManager::releaseInstance();
}

// Fills the three output arguments from the matching operation. They stay as the caller set them
// when there is no connection or no row, so callers must initialise them. With several rows the
// last one wins.
void MsSqlCaseScheduleDAO::findRouting(const std::string& workCentrePattern, const std::string& job,
                                       int& suffix, int& operationNumber, std::string& workCentre)
{
    PooledConnection connection(getPool(), *m_logger);
    if (!connection)
        return;
    try
    {
        auto statement =
            connection->prepareStatement(SqlCatalogue::get("MsSqlCaseScheduleDAO.findOperation").text);
        statement->setString(1, job);
        statement->setString(2, workCentrePattern);
        auto rows = statement->executeQuery();
        while (rows->next())
        {
            workCentre = rows->getString("wc");
            suffix = rows->getInt("suffix");
            operationNumber = rows->getInt("oper_num");
        }
    }
    catch (const odbc::SQLException& e)
    {
        throw CaseScheduleDAOSysException(std::string("SQLException: ") + e.what());
    }
}

// Runs two queries: the first turns the pattern into suffix and operation number, the second
// fetches the schedule of that operation. Without a matching schedule row the result is a blank
// CaseSchedule, not an error.
CaseSchedule MsSqlCaseScheduleDAO::read(const std::string& workCentrePattern, const std::string& job)
{
    // These starting values are what the second query binds when findRouting finds nothing: suffix
    // 0 and operation 0.
    int suffix = 0;
    int operationNumber = 0;
    std::string workCentre;
    findRouting(workCentrePattern, job, suffix, operationNumber, workCentre);

    CaseSchedule schedule;
    PooledConnection connection(getPool(), *m_logger);
    if (!connection)
        return schedule;
    try
    {
        auto statement = connection->prepareStatement(SqlCatalogue::get("MsSqlCaseScheduleDAO.read").text);
        statement->setString(1, job);
        statement->setInt(2, suffix);
        statement->setInt(3, operationNumber);
        auto rows = statement->executeQuery();
        while (rows->next())
        {
            schedule.job = toInt(rows->getString("job"));
            // The work centre comes from the routing query, so the caller gets the centre that was
            // found, not the pattern that was passed in.
            schedule.workCentre = workCentre;
            schedule.endDate = rows->getString("Uf_EndDate");
            // The flag columns count as set only when they hold exactly 1.
            schedule.operationComplete = rows->getInt("Uf_OpComplete") == 1;
            schedule.onHold = rows->getInt("Uf_HoldOp") == 1;
            schedule.createdBy = rows->getString("CreatedBy");
        }
    }
    catch (const odbc::SQLException& e)
    {
        throw CaseScheduleDAOSysException(std::string("SQLException: ") + e.what());
    }
    return schedule;
}

CaseSchedule MsSqlCaseScheduleDAO::update(const std::string& workCentrePattern, const std::string& job,
                                          bool hold)
{
    // The account is looked up before any database work, so a missing setting raises the exception
    // while the row is still unchanged.
    std::string account;
    try
    {
        account = Config::getString("CaseScheduleDAO", hold ? "HoldAccount" : "ReleaseAccount");
    }
    catch (const ConfigItemNotFound& e)
    {
        throw CaseScheduleDAOSysException(std::string("No account name configured for the hold: ") +
                                          e.what());
    }

    int suffix = 0;
    int operationNumber = 0;
    std::string workCentre;
    // The statement below needs only suffix and operation number; workCentre is just there to
    // satisfy the call.
    findRouting(workCentrePattern, job, suffix, operationNumber, workCentre);
    {
        // The inner block ends this connection object's life before read takes connections of its
        // own, so one call does not hold two at once.
        PooledConnection connection(getPool(), *m_logger);
        if (!connection)
            return CaseSchedule();
        try
        {
            auto statement =
                connection->prepareStatement(SqlCatalogue::get("MsSqlCaseScheduleDAO.hold").text);
            // For hold = true this binds 1 with the HoldAccount name, for false 0 with the
            // ReleaseAccount name.
            statement->setInt(1, hold ? 1 : 0);
            statement->setString(2, account);
            statement->setString(3, job);
            statement->setInt(4, suffix);
            statement->setInt(5, operationNumber);
            statement->executeUpdate();
        }
        catch (const odbc::SQLException& e)
        {
            throw CaseScheduleDAOSysException(std::string("SQLException: ") + e.what());
        }
    }
    return read(workCentrePattern, job);
}

} // namespace KTV
