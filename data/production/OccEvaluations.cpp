// Occlusal evaluation records: their back ends and the helper that reads an order's history.
#include "data/access/DAOFactoryRule.h"
#include "data/access/PooledConnection.h"
#include "data/orders/OrderNumberText.h"
#include "data/production/OccEvalDAOs.h"
#include "data/production/OccEvalHelper.h"
#include "data/production/ProcessTimingDAO.h"
#include "data/production/UserClock.h"
#include "data/sql/SqlCatalogue.h"
#include "odbc/SQLException.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <stdexcept>

namespace KTV
{

// Stores and reads occlusal evaluations through one interface with a SQL Server form and with mock
// and file forms that keep nothing, and answers questions about an order's history. The factory
// picks the form from the pool, and the helper owns the object it gets for the length of one call.
// load must run first: it fills the list that the getters search and sets the order number that
// hasApprovedAdjustment uses. That last check ignores the loaded list and reads the process
// timings afresh. The getters rely on the list being newest first, an order that comes from the
// SQL statement, since nothing here sorts it.
OccEvalDAO::~OccEvalDAO() = default;

// Accepts each call and keeps nothing: create reports success, while the reads leave the caller's
// record or list as it was.
MockOccEvalDAO::MockOccEvalDAO() : OccEvalDAO("mock", nullptr) {}
void MockOccEvalDAO::readAll(int, std::vector<OccEvalRecord>&) {}
bool MockOccEvalDAO::create(const OccEvalRecord&)
{
    return true;
}
void MockOccEvalDAO::update(int, int, const std::string&) {}
void MockOccEvalDAO::read(int, OccEvalRecord&) {}

// The pool name serves as the directory here. The read and write methods of this form do nothing,
// and create still returns true, so a caller cannot tell from the result that the evaluation was
// not kept.
XmlOccEvalDAO::XmlOccEvalDAO(const std::string& poolName) : OccEvalDAO("xml", nullptr)
{
    setDirectory(poolName);
    setEnciphered(false);
}
void XmlOccEvalDAO::readAll(int, std::vector<OccEvalRecord>&) {}
bool XmlOccEvalDAO::create(const OccEvalRecord&)
{
    return true;
}
void XmlOccEvalDAO::update(int, int, const std::string&) {}
void XmlOccEvalDAO::read(int, OccEvalRecord&) {}

QmfOccEvalDAO::QmfOccEvalDAO(const std::string& poolName) : XmlOccEvalDAO(poolName)
{
    // Must run after the base constructor, which has just set the flag to false.
    setEnciphered(true);
}

// SQL Server.

namespace
{
// Turns the driver's exception into a std::runtime_error, so callers of the read and update
// methods need not know the odbc types. create does its own conversion with a slightly different
// prefix.
[[noreturn]] void throwDatabaseError(const odbc::SQLException& e)
{
    throw std::runtime_error(std::string("SQLException ") + e.what());
}

// Fills a record from one row of the evaluation selects, with the override reason's text.
void fillFromRow(odbc::Connection& connection, const odbc::ResultSet& row, OccEvalRecord& record)
{
    // The single timestamp column is split into the two texts of the record, for example
    // "2024-03-07" and "09:05:00". create joins them again with a blank, so both formats must stay
    // parseable as one timestamp.
    const odbc::Timestamp scan = row.getTimestamp("Uf_scan_date");
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", scan.year, scan.month, scan.day);
    record.scanDate = text;
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", scan.hour, scan.minute, scan.second);
    record.scanTime = text;
    record.scanSite = row.getString("Uf_scan_site");
    record.decision = row.getInt("Uf_decision");
    record.comments = row.getString("Uf_comments");
    record.overrideReason = row.getString("Uf_override_reason");
    record.scannerComments = row.getString("Uf_scanner_comments");
    record.roll = row.getDouble("Uf_roll");
    record.pitch = row.getDouble("Uf_pitch");
    record.moveFB = row.getDouble("Uf_move_FB");
    record.moveUD = row.getDouble("Uf_move_UD");
    record.status = row.getString("Uf_status");
    record.result = row.getString("Uf_result");
    record.login = row.getString("Uf_login");
    record.errorMsg = row.getString("Uf_error_msg");
    // An empty reason has no description to look up, so the extra query is skipped. Otherwise it
    // runs on the caller's connection while the caller's own result set is still open, in readAll
    // once per row with a reason, so the connection has to allow two open statements. The measured
    // contacts are not filled here and keep the values the record came with.
    if (!record.overrideReason.empty())
    {
        auto statement =
            connection.prepareStatement(SqlCatalogue::get("MsSqlOccEvalDAO.readOverrideDescription").text);
        statement->setString(1, record.overrideReason);
        auto rows = statement->executeQuery();
        if (rows->next())
            record.overrideDescription = rows->getString("Uf_override_description");
    }
}

// The connection behind a pooled one, for the helpers above.
odbc::Connection& connectionOf(const PooledConnection& pooled)
{
    // Dereferences without a test, so the pooled connection must already have been checked. The
    // reference is meant for use only while the pooled object lives.
    return *pooled.operator->();
}
} // namespace

MsSqlOccEvalDAO::MsSqlOccEvalDAO(const std::string& poolName) : OccEvalDAO(poolName) {}

// Walks all rows and keeps the last id, so the result is the newest only as long as the statement
// lists the ids in ascending order. Returns 0 both when the order has no evaluation and when no
// connection is available.
int MsSqlOccEvalDAO::newestId(int orderNumber)
{
    PooledConnection connection(getPool(), m_logger);
    if (!connection)
        return 0;
    int id = 0;
    try
    {
        auto statement = connection->prepareStatement(SqlCatalogue::get("MsSqlOccEvalDAO.readIds").text);
        statement->setString(1, std::to_string(orderNumber));
        auto rows = statement->executeQuery();
        while (rows->next())
            id = rows->getInt("Uf_occ_id");
    }
    catch (const odbc::SQLException& e)
    {
        throwDatabaseError(e);
    }
    return id;
}

void MsSqlOccEvalDAO::read(int orderNumber, OccEvalRecord& record)
{
    // Looked up before this method takes its own connection, so the two are not held at the same
    // time.
    const int id = newestId(orderNumber);
    PooledConnection connection(getPool(), m_logger);
    if (!connection)
        return;
    try
    {
        auto statement = connection->prepareStatement(SqlCatalogue::get("MsSqlOccEvalDAO.read").text);
        statement->setInt(1, id);
        // Set before the query runs, so the record carries the order number even when no row is
        // found.
        record.coNum = orderNumber;
        auto rows = statement->executeQuery();
        if (rows->next())
            fillFromRow(connectionOf(connection), *rows, record);
        else
        {
            // Without a row only the two comment texts are emptied; the other fields keep what the
            // caller passed in. A caller reusing a record should start from a fresh one.
            record.comments.clear();
            record.scannerComments.clear();
        }
    }
    catch (const odbc::SQLException& e)
    {
        throwDatabaseError(e);
    }
}

void MsSqlOccEvalDAO::readAll(int orderNumber, std::vector<OccEvalRecord>& records)
{
    PooledConnection connection(getPool(), m_logger);
    if (!connection)
        return;
    try
    {
        auto statement = connection->prepareStatement(SqlCatalogue::get("MsSqlOccEvalDAO.readAll").text);
        statement->setString(1, std::to_string(orderNumber));
        auto rows = statement->executeQuery();
        while (rows->next())
        {
            // A fresh record for each row, so a description or contact value from one evaluation
            // cannot carry over to the next.
            OccEvalRecord record;
            record.coNum = orderNumber;
            fillFromRow(connectionOf(connection), *rows, record);
            records.push_back(record);
        }
    }
    catch (const odbc::SQLException& e)
    {
        throwDatabaseError(e);
    }
}

// Writes one of two row shapes, depending on whether the record has an error text. False means
// that no connection was available; a database error is thrown instead. The reviewer's decision
// and comments are not written here but later through update.
bool MsSqlOccEvalDAO::create(const OccEvalRecord& record)
{
    PooledConnection connection(getPool(), m_logger);
    if (!connection)
        return false;
    odbc::Timestamp scan;
    // A date or time that cannot be parsed does not stop the insert: the row gets the fixed date
    // 1900-01-01 at midnight instead.
    if (!odbc::Timestamp::parse(record.scanDate + " " + record.scanTime, scan))
        odbc::Timestamp::parse("1900-01-01 00:00:00", scan);
    try
    {
        // A failed evaluation has no usable measurements, so contacts, adjustment and result are
        // left out and the error text is stored. The parameter numbers differ between the two
        // branches and must follow the statement each one names.
        if (!record.errorMsg.empty())
        {
            auto statement =
                connection->prepareStatement(SqlCatalogue::get("MsSqlOccEvalDAO.createError").text);
            statement->setString(1, std::to_string(record.coNum));
            statement->setTimestamp(2, scan);
            statement->setString(3, record.status);
            statement->setString(4, record.errorMsg);
            statement->setString(5, record.scanSite);
            statement->setString(6, record.login);
            statement->executeUpdate();
        }
        else
        {
            auto statement = connection->prepareStatement(SqlCatalogue::get("MsSqlOccEvalDAO.create").text);
            statement->setString(1, std::to_string(record.coNum));
            statement->setTimestamp(2, scan);
            statement->setDouble(3, record.occMinDist);
            statement->setInt(4, record.numContactPoints);
            statement->setInt(5, record.numContactArea);
            statement->setString(6, record.contactRegions);
            statement->setDouble(7, record.roll);
            statement->setDouble(8, record.pitch);
            statement->setDouble(9, record.moveFB);
            statement->setDouble(10, record.moveUD);
            statement->setString(11, record.result);
            statement->setString(12, record.status);
            statement->setString(13, record.scanSite);
            statement->setString(14, record.login);
            statement->executeUpdate();
        }
    }
    catch (const odbc::SQLException& e)
    {
        throw std::runtime_error(std::string("SQL Exception: ") + e.what());
    }
    return true;
}

void MsSqlOccEvalDAO::update(int orderNumber, int decision, const std::string& comments)
{
    const int id = newestId(orderNumber);
    // Covers an order without evaluations as well as a missing connection, since newestId gives 0
    // for both. The decision is then dropped with a log entry and no exception, so the caller is
    // not told.
    if (id <= 0)
    {
        m_logger.error("Could not find a record.");
        return;
    }
    PooledConnection connection(getPool(), m_logger);
    if (!connection)
        return;
    try
    {
        auto statement = connection->prepareStatement(SqlCatalogue::get("MsSqlOccEvalDAO.update").text);
        statement->setInt(1, decision);
        statement->setString(2, comments);
        statement->setInt(3, id);
        statement->executeUpdate();
    }
    catch (const odbc::SQLException& e)
    {
        throwDatabaseError(e);
    }
}

DAOBackEnds<OccEvalDAO> OccEvalDAOFactory::initialBackEnds()
{
    DAOBackEnds<OccEvalDAO> t;
    // The mock is registered by name, the others by the kind of back end. Each maker returns a new
    // object that the caller must delete; load does so with a unique_ptr.
    t.addMockByName([](const std::string&, ConnectionManager&) { return new MockOccEvalDAO(); });
    t.add(DAOBackEnd::MsSql,
          [](const std::string& pool, ConnectionManager&) { return new MsSqlOccEvalDAO(pool); });
    t.add(DAOBackEnd::Xml,
          [](const std::string& pool, ConnectionManager&) { return new XmlOccEvalDAO(pool); });
    t.add(DAOBackEnd::Qmf,
          [](const std::string& pool, ConnectionManager&) { return new QmfOccEvalDAO(pool); });
    return t;
}

// The helper.

OccEvalHelper::OccEvalHelper() : m_logger(std::make_shared<Logger>("morvane.data.occevalhelper")) {}

void OccEvalHelper::load(int orderNumber)
{
    // The number is kept even when no evaluations are found, because hasApprovedAdjustment needs
    // it. The list is cleared before the read, so evaluations of an earlier order are gone even
    // when there is no DAO or the read throws.
    m_orderNumber = orderNumber;
    m_evaluations.clear();
    std::unique_ptr<OccEvalDAO> dao(OccEvalDAOFactory::getDAO(""));
    if (dao)
        dao->readAll(orderNumber, m_evaluations);
}

bool OccEvalHelper::getLatest(OccEvalRecord& record) const
{
    if (m_evaluations.empty())
        return false;
    record = m_evaluations.front();
    return true;
}

bool OccEvalHelper::findStatus(const std::string& status, OccEvalRecord& record) const
{
    // The comparison is exact, including case and the hyphen. The first match is the newest one
    // because of the list's order; without a match the caller's record stays untouched.
    for (const OccEvalRecord& evaluation : m_evaluations)
        if (evaluation.status == status)
        {
            record = evaluation;
            return true;
        }
    return false;
}

bool OccEvalHelper::getAutoCorrected(OccEvalRecord& record) const
{
    return findStatus("Auto-Corrected", record);
}

bool OccEvalHelper::getManuallyAdjusted(OccEvalRecord& record) const
{
    return findStatus("Manually Adjusted", record);
}

bool OccEvalHelper::hasApprovedAdjustment() const
{
    std::unique_ptr<ProcessTimingDAO> dao(ProcessTimingDAOFactory::getDAO(""));
    if (!dao)
        return false;
    // The clock writes the job as its 10-character order text, other production steps may
    // write the plain decimal number: both belong to the order, newest transaction first.
    std::vector<ProcessTiming> timings = dao->readByJob(toCoNum(m_orderNumber));
    // Skipped when both texts are equal, as the same timings would then be listed twice.
    if (toCoNum(m_orderNumber) != std::to_string(m_orderNumber))
    {
        const std::vector<ProcessTiming> plain = dao->readByJob(std::to_string(m_orderNumber));
        timings.insert(timings.end(), plain.begin(), plain.end());
        // Each list is newest first on its own, but joined they are not: transactions 9, 4 and
        // then 7 become 9, 7, 4. Without this an old scan could hide a later evaluation, or the
        // reverse.
        std::stable_sort(timings.begin(), timings.end(),
                         [](const ProcessTiming& a, const ProcessTiming& b)
                         { return a.transaction > b.transaction; });
    }
    dao.reset();
    const std::string scanning = UserClock::getStepName(1);
    const std::string evaluationUi = UserClock::getStepName(13);
    const std::string evaluation = UserClock::getStepName(8);
    // The first scan or evaluation met decides, and other steps are passed over. With OCCEVALUI as
    // transaction 15 and SCANNING as 12 the answer is true; a new scan as 18 makes it false, since
    // the earlier approval does not cover the new scan.
    for (const ProcessTiming& timing : timings)
    {
        if (timing.operation == scanning)
        {
            m_logger->info("No approved adjustment exists for occlusal evaluation.");
            return false;
        }
        if (timing.operation == evaluationUi || timing.operation == evaluation)
        {
            m_logger->info("Approved adjustment exists for occlusal evaluation.");
            return true;
        }
    }
    // Reached when the order has neither a scan nor an evaluation step, which counts as not
    // approved.
    return false;
}

} // namespace KTV
