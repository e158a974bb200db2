// Process timings, their back ends, and the process-step clock that writes them.
#include "data/access/DAOFactoryRule.h"
#include "data/access/DAOSysException.h"
#include "data/access/PooledConnection.h"
#include "data/catalogues/CatalogueDAO_p.h"
#include "data/files/XmlDAO.h"
#include "data/orders/OrderNumberText.h"
#include "data/production/ProcessTimingDAOs.h"
#include "data/production/UserClock.h"
#include "data/production/Workflow.h"
#include "data/sql/SqlCatalogue.h"
#include "services/Config.h"
#include "services/Conversions.h"
#include "services/DataPaths.h"
#include "services/Environment.h"
#include "services/Trim.h"

#include <cstdio>
#include <ctime>
#include <map>
#include <memory>
#include <stdexcept>

namespace KTV
{

// Records which production step was done on which job, in a SQL Server table or in one file per
// job, and gives the steps their names. A UserClock builds a timing, start stores it and keeps the
// stored copy, and stop closes that copy, so start has to come before stop. SQL Server finds the
// row to close by its transaction number, while the file form replaces the job's record. Step
// names are the text stored as the operation, and later searches compare that text, so both sides
// must take it from the same table. A new timing takes its login and site from the current user
// and machine.
ProcessTiming::ProcessTiming() : login(getUserName()), site(getComputerName()) {}

ProcessTimingDAO::~ProcessTimingDAO() = default;

namespace
{
const char* const timingTable = "process_timing";

// Asked again at each create and close, so a changed setting takes effect without a new DAO.
bool readOnlyDatabase()
{
    return Config::getBool("MLData", "UseReadOnlyDB");
}

ProcessTiming timingFromRow(const odbc::ResultSet& row)
{
    ProcessTiming timing;
    timing.transaction = row.getInt("Uf_transaction");
    timing.start = row.getInt("Uf_start");
    timing.end = row.getInt("Uf_end");
    // Any value other than 0 counts as closed.
    timing.closed = row.getInt("Uf_close") != 0;
    timing.employee = row.getString("Uf_employee");
    timing.postDate = row.getString("Uf_postdate");
    timing.job = row.getString("Uf_job");
    timing.operation = row.getString("Uf_operation");
    timing.login = row.getString("Uf_login");
    timing.site = row.getString("Uf_site");
    timing.version = row.getString("Uf_version");
    return timing;
}

// Takes a non-const map because operator[] adds an empty text for a missing key. Login and site
// are not in the file, so they keep the constructor's values: the user and machine doing the
// reading, not those that did the step.
ProcessTiming timingFromRecord(XmlValueMap& record)
{
    ProcessTiming timing;
    timing.closed = toInt(record["close"]) != 0;
    timing.employee = record["employee"];
    timing.end = toInt(record["end"]);
    timing.job = record["job"];
    timing.operation = record["operation"];
    timing.postDate = record["postdate"];
    timing.start = toInt(record["start"]);
    timing.transaction = toInt(record["transaction"]);
    timing.version = record["version"];
    return timing;
}

XmlValueMap recordOf(const ProcessTiming& timing)
{
    // The keys must match those timingFromRecord reads, or a field would be lost on the way
    // through the file. The closed flag is written as "1" or "0" because it is read back as a
    // number.
    return {{"close", timing.closed ? "1" : "0"},
            {"employee", timing.employee},
            {"end", std::to_string(timing.end)},
            {"job", timing.job},
            {"operation", timing.operation},
            {"postdate", timing.postDate},
            {"start", std::to_string(timing.start)},
            {"transaction", std::to_string(timing.transaction)},
            {"version", timing.version}};
}

int secondsSinceEpoch()
{
    return int(std::time(nullptr));
}

// Today's date on the server compared as US date text on a date column.
std::string today(const std::string& column)
{
    // Both sides are cut to a ten-character date such as 03/07/2024, which drops the time of day,
    // so a row from any hour of the day matches. The column name is pasted into the SQL as it is,
    // so it must come from the code and not from input.
    return "CONVERT(VARCHAR(10), " + column + ", 101) = CONVERT(VARCHAR(10), getdate(), 101)";
}

std::string postingColumn()
{
    // The facility decides which column tells the day: in the US the time the row was recorded,
    // elsewhere the posting date. The employee and marked-case counts both use it.
    return getFacility() == "US" ? "RecordDate" : "Uf_postdate";
}
} // namespace

// SQL Server.

MsSqlProcessTimingDAO::MsSqlProcessTimingDAO(const std::string& poolName) : ProcessTimingDAO(poolName) {}

// Shared by the reads that return whole timings. The values are bound as text to the parameters 1,
// 2 and so on in the order given, so their number and order must fit the named statement, which
// also fixes the order of the rows. A missing connection gives an empty list, just like a job
// without timings.
std::vector<ProcessTiming> MsSqlProcessTimingDAO::readTimings(const std::string& statementName,
                                                              const std::vector<std::string>& values)
{
    std::vector<ProcessTiming> timings;
    PooledConnection connection(getPool(), m_logger);
    if (!connection)
        return timings;
    try
    {
        auto statement = connection->prepareStatement(SqlCatalogue::get(statementName).text);
        for (std::size_t i = 0; i < values.size(); ++i)
            statement->setString(int(i + 1), values[i]);
        auto rows = statement->executeQuery();
        while (rows->next())
            timings.push_back(timingFromRow(*rows));
    }
    catch (const odbc::SQLException& e)
    {
        detail::throwSqlError<ProcessTimingDAOSysException>(e);
    }
    return timings;
}

ProcessTiming MsSqlProcessTimingDAO::create(const ProcessTiming& timing)
{
    // The answer whenever nothing was stored: its transaction is -1, which UserClock::start
    // reports as 0.
    const ProcessTiming fresh;
    int inserted = 0;
    {
        // Lives in a block of its own so that it is gone before readByJobOperation below takes a
        // connection; otherwise one create would hold two at once.
        PooledConnection connection(getPool(), m_logger);
        if (!connection)
            return fresh;
        if (readOnlyDatabase())
            return fresh;
        try
        {
            auto statement =
                connection->prepareStatement(SqlCatalogue::get("MsSqlProcessTimingDAO.create").text);
            // Start, end and the closed flag are not sent, so values the caller set for them have
            // no effect here.
            statement->setString(1, timing.version);
            statement->setString(2, timing.employee);
            statement->setString(3, timing.job);
            statement->setString(4, timing.operation);
            statement->setString(5, timing.login);
            statement->setString(6, timing.site);
            inserted = statement->executeUpdate();
        }
        catch (const odbc::SQLException& e)
        {
            detail::throwSqlError<ProcessTimingDAOSysException>(e);
        }
    }
    if (inserted != 1)
        return fresh;
    // The insert does not hand back the number the server assigned, so the timing is read again.
    // The first entry is taken because this read lists the newest first.
    const std::vector<ProcessTiming> stored = readByJobOperation(timing.job, timing.operation);
    return stored.empty() ? fresh : stored.front();
}

bool MsSqlProcessTimingDAO::close(const ProcessTiming& timing)
{
    PooledConnection connection(getPool(), m_logger);
    if (!connection)
        return false;
    // In read-only mode closing counts as done, so callers go on as if the row had been updated.
    if (readOnlyDatabase())
        return true;
    try
    {
        auto statement = connection->prepareStatement(SqlCatalogue::get("MsSqlProcessTimingDAO.close").text);
        // Only the flag and the transaction number are used, so the timing must be the one create
        // returned. A number that matches no row, such as the -1 of a timing never stored, gives
        // false.
        statement->setInt(1, timing.closed ? 1 : 0);
        statement->setInt(2, timing.transaction);
        return statement->executeUpdate() == 1;
    }
    catch (const odbc::SQLException& e)
    {
        detail::throwSqlError<ProcessTimingDAOSysException>(e);
    }
}

std::vector<ProcessTiming> MsSqlProcessTimingDAO::readByJob(const std::string& job)
{
    return readTimings("MsSqlProcessTimingDAO.readByJob", {job});
}

std::vector<ProcessTiming> MsSqlProcessTimingDAO::readByLoginDay(const std::string& login, int year,
                                                                 int month, int day,
                                                                 const std::string& operation)
{
    // Tests the ranges only, not the length of the month. It runs before a connection is taken, so
    // a bad value costs no query.
    if (month < 1 || month > 12 || day < 1 || day > 31)
        throw ProcessTimingDAOSysException("SQLException: invalid date " + std::to_string(year) + "-" +
                                           std::to_string(month) + "-" + std::to_string(day));
    char date[32];
    // The precision pads with zeros: year 2024, month 3, day 7 gives "2024-03-07", and the query
    // then runs from "2024-03-07T00:00:00" to "2024-03-07T23:59:59". The padding matters because
    // the texts are read as ISO dates.
    std::snprintf(date, sizeof date, "%.4d-%.2d-%.2d", year, month, day);
    return readTimings("MsSqlProcessTimingDAO.readByLoginDay",
                       {login, operation, std::string(date) + "T00:00:00", std::string(date) + "T23:59:59"});
}

std::vector<ProcessTiming> MsSqlProcessTimingDAO::readByJobOperation(const std::string& job,
                                                                     const std::string& operation)
{
    return readTimings("MsSqlProcessTimingDAO.readByJobOperation", {job, operation});
}

// Reads just the date column instead of whole timings. Equal dates are not merged, so several
// timings on one day give the same text several times.
std::vector<std::string> MsSqlProcessTimingDAO::readPostDates(const std::string& job)
{
    std::vector<std::string> dates;
    PooledConnection connection(getPool(), m_logger);
    if (!connection)
        return dates;
    try
    {
        auto statement =
            connection->prepareStatement(SqlCatalogue::get("MsSqlProcessTimingDAO.readPostDates").text);
        statement->setString(1, job);
        auto rows = statement->executeQuery();
        while (rows->next())
            dates.push_back(rows->getString("Uf_postdate"));
    }
    catch (const odbc::SQLException& e)
    {
        detail::throwSqlError<ProcessTimingDAOSysException>(e);
    }
    return dates;
}

// Runs a finished COUNT statement for the three counting methods. A missing connection gives 0,
// the same as no match.
int MsSqlProcessTimingDAO::count(const std::string& text, const std::vector<std::string>& texts,
                                 const std::vector<int>& integers, const std::string& logPrefix)
{
    PooledConnection connection(getPool(), m_logger);
    if (!connection)
        return 0;
    // An empty prefix means that the statement is not logged.
    if (!logPrefix.empty())
        m_logger.debug(logPrefix + text);
    try
    {
        auto statement = connection->prepareStatement(text);
        // One running index covers both lists, texts first and then integers, so in the SQL each
        // integer marker must stand after all text markers. For countEmployeeCases the employee is
        // 1, the operation 2 and the closed flag 3.
        int index = 1;
        for (const std::string& value : texts)
            statement->setString(index++, value);
        for (int value : integers)
            statement->setInt(index++, value);
        auto rows = statement->executeQuery();
        return rows->next() ? rows->getInt(1) : 0;
    }
    catch (const odbc::SQLException& e)
    {
        detail::throwSqlError<ProcessTimingDAOSysException>(e);
    }
}

int MsSqlProcessTimingDAO::countEmployeeCases(const std::string& employee, const std::string& operation,
                                              bool closed)
{
    const std::string text =
        "SELECT COUNT(*) FROM ozt_process_timing WITH (NOLOCK) WHERE Uf_employee = ? AND "
        "Uf_operation = ? AND Uf_close = ? AND " +
        today(postingColumn());
    return count(text, {employee, operation}, {closed ? 1 : 0}, "SQL to count employee cases: ");
}

int MsSqlProcessTimingDAO::countMarkedCases(const std::string& value, bool byEmployee)
{
    // The one parameter is either an exact employee or the start of an operation name. The value
    // "OCCEVAL" becomes "OCCEVAL%" and so counts OCCEVALASM and OCCEVALUI as well.
    const std::string text = std::string("SELECT COUNT(*) FROM ozt_process_timing WITH (NOLOCK) WHERE ") +
                             (byEmployee ? "Uf_employee = ?" : "Uf_operation LIKE ?") + " AND " +
                             today(postingColumn());
    return count(text, {byEmployee ? value : value + "%"}, {}, "SQL to count marked cases: ");
}

int MsSqlProcessTimingDAO::countUninspectedCases(const std::string& operation)
{
    // Counts timings, not jobs: two timings of the same job today count twice. An INSPECTION
    // timing excludes the job whatever its date and whether it is open or closed.
    const std::string text =
        "SELECT COUNT(*) FROM ozt_process_timing t WITH (NOLOCK) WHERE t.Uf_operation = ? AND " +
        today("t.RecordDate") +
        " AND NOT EXISTS (SELECT 1 FROM ozt_process_timing i WITH (NOLOCK) WHERE "
        "i.Uf_job = t.Uf_job AND i.Uf_operation = ?)";
    return count(text, {operation, "INSPECTION"}, {}, std::string());
}

void MsSqlProcessTimingDAO::releaseCases(const std::string& operation)
{
    PooledConnection connection(getPool(), m_logger);
    if (!connection)
        return;
    // Doubles as the marker for success: if the text is still exactly this at the end, nothing
    // failed.
    std::string errors = "ERROR:";
    try
    {
        auto select = connection->prepareStatement(
            "SELECT t.Uf_transaction, t.Uf_job FROM ozt_process_timing t WITH (NOLOCK) WHERE t.Uf_operation "
            "= ? "
            "AND t.Uf_close <> 0 AND NOT EXISTS (SELECT 1 FROM ozt_process_timing i WITH (NOLOCK) WHERE "
            "i.Uf_job = t.Uf_job AND i.Uf_operation = ?)");
        select->setString(1, operation);
        select->setString(2, "INSPECTION");
        // Two parallel lists, where the same index means the same row. The select is read to its
        // end before the first update, so reopening rows cannot change which ones it returns.
        std::vector<int> transactions;
        std::vector<std::string> jobs;
        auto rows = select->executeQuery();
        while (rows->next())
        {
            transactions.push_back(rows->getInt("Uf_transaction"));
            jobs.push_back(rows->getString("Uf_job"));
        }
        if (transactions.empty())
            m_logger.info("There are no cases of type " + operation + " to release.");
        for (std::size_t i = 0; i < transactions.size(); ++i)
        {
            auto update = connection->prepareStatement("UPDATE ozt_process_timing SET Uf_close = 0 WHERE "
                                                       "Uf_transaction = ?");
            update->setInt(1, transactions[i]);
            // An update that touches no row is noted and the loop goes on with the next case. An
            // SQLException, in contrast, ends the loop at once.
            if (update->executeUpdate() > 0)
                m_logger.info("Released " + operation + " case: " + jobs[i]);
            else
                errors += "\nFailed to release " + operation + " case: " + jobs[i];
        }
    }
    catch (const odbc::SQLException& e)
    {
        detail::throwSqlError<ProcessTimingDAOSysException>(e);
    }
    // Thrown after all cases were tried, so the cases that could be released stay released.
    if (errors != "ERROR:")
        throw std::runtime_error(errors);
}

void MsSqlProcessTimingDAO::releaseSimpleSihCases()
{
    // The id stands for "SIMPLESIH" in the step table below; changing that entry changes which
    // rows are reopened.
    releaseCases(UserClock::getStepName(17));
}

void MsSqlProcessTimingDAO::releaseSimplePwiCases()
{
    releaseCases(UserClock::getStepName(18));
}

// Files.

XmlProcessTimingDAO::XmlProcessTimingDAO(const std::string& folder)
    : ProcessTimingDAO("xml", nullptr), m_folder(detail::withTrailingSeparator(folder))
{
}

// Only the file name uses the trimmed text; the records inside keep the job as passed. The job "
// 12345" gives "pt12345.xml" in the folder, or "pt12345.qmf" in the enciphered form.
std::string XmlProcessTimingDAO::jobFilePath(const std::string& job) const
{
    const std::string name = trim(job, " ");
    // A NUL is refused as well, because callers pass the path on as a C string, which would end
    // there and name another file. Two dots are refused anywhere in the text, not just as a path
    // part.
    if (name.find('/') != std::string::npos || name.find('\\') != std::string::npos ||
        name.find("..") != std::string::npos || name.find('\0') != std::string::npos)
        throw std::invalid_argument("The job text '" + name +
                                    "' cannot name a process timing file: it holds '/', '\\' or '..'.");
    return m_folder + "pt" + name + (isEnciphered() ? ".qmf" : ".xml");
}

namespace
{
// Runs the whole body of a file method and gives any standard exception the common prefix. The
// path must be built inside the passed function, as the methods below do, so that a refused job
// text is reported in the same way. The return type follows the function passed in.
template <class Operation> auto fileOperation(Operation operation) -> decltype(operation())
{
    try
    {
        return operation();
    }
    catch (const std::exception& e)
    {
        throw std::runtime_error(std::string("Xml Exception: ") + e.what());
    }
}
} // namespace

ProcessTiming XmlProcessTimingDAO::create(const ProcessTiming& timing)
{
    return fileOperation(
        [&]
        {
            XmlDAO* file = XmlDAO::getInstance(isEnciphered(), jobFilePath(timing.job).c_str());
            file->LoadFile();
            ProcessTiming copy = timing;
            // A timing that was never started has start 0 and gets the current time; a start the
            // caller set is kept.
            if (copy.start < 1)
                copy.start = secondsSinceEpoch();
            // Removes the job's earlier record first, so that the new timing takes its place
            // instead of standing beside it.
            file->deleteTableRecordsByValue(timingTable, "job", copy.job);
            // Saved only when the insert succeeded, so a failed insert leaves the file on disk as
            // it was. The copy is returned in either case, and no transaction number is assigned:
            // a new timing keeps -1.
            if (file->insertTableRecord(timingTable, recordOf(copy)))
                file->SaveFile();
            return copy;
        });
}

bool XmlProcessTimingDAO::close(const ProcessTiming& timing)
{
    return fileOperation(
        [&]
        {
            XmlDAO* file = XmlDAO::getInstance(isEnciphered(), jobFilePath(timing.job).c_str());
            file->LoadFile();
            // The record is replaced as a whole, not updated, so the timing passed in must be
            // complete. Anything left out of it, such as the start, would be lost from the file.
            file->deleteTableRecordsByValue(timingTable, "job", timing.job);
            ProcessTiming copy = timing;
            copy.end = secondsSinceEpoch();
            if (!file->insertTableRecord(timingTable, recordOf(copy)))
                return false;
            return file->SaveFile();
        });
}

std::vector<ProcessTiming> XmlProcessTimingDAO::readByJob(const std::string& job)
{
    return fileOperation(
        [&]
        {
            XmlDAO* file = XmlDAO::getInstance(isEnciphered(), jobFilePath(job).c_str());
            file->LoadFile();
            std::vector<XmlValueMap> records;
            // Compares with the job text as passed, not the trimmed one used for the file name.
            // The timings come in the order the file object returns them, with no sorting here.
            file->getTableRecordsByValue(records, timingTable, "job", job);
            std::vector<ProcessTiming> timings;
            for (XmlValueMap& record : records)
                timings.push_back(timingFromRecord(record));
            return timings;
        });
}

std::vector<ProcessTiming> XmlProcessTimingDAO::readByLoginDay(const std::string&, int, int, int,
                                                               const std::string&)
{
    return {};
}

std::vector<ProcessTiming> XmlProcessTimingDAO::readByJobOperation(const std::string& job,
                                                                   const std::string& operation)
{
    return fileOperation(
        [&]
        {
            XmlDAO* file = XmlDAO::getInstance(isEnciphered(), jobFilePath(job).c_str());
            file->LoadFile();
            std::vector<XmlValueMap> records;
            // The file already belongs to the job, so only the operation is used to select the
            // records.
            file->getTableRecordsByValue(records, timingTable, "operation", operation);
            std::vector<ProcessTiming> timings;
            for (XmlValueMap& record : records)
                timings.push_back(timingFromRecord(record));
            return timings;
        });
}

std::vector<std::string> XmlProcessTimingDAO::readPostDates(const std::string& job)
{
    std::vector<std::string> dates;
    // Needs no wrapper of its own, since readByJob already gives errors the common prefix.
    for (const ProcessTiming& timing : readByJob(job))
        dates.push_back(timing.postDate);
    return dates;
}

QmfProcessTimingDAO::QmfProcessTimingDAO(const std::string& folder) : XmlProcessTimingDAO(folder)
{
    // Set once the base part is built and before any path is made, because the flag decides both
    // the file's ending and how it is opened.
    setEnciphered(true);
}

// Factory.

DAOBackEnds<ProcessTimingDAO> ProcessTimingDAOFactory::initialBackEnds()
{
    return detail::catalogueBackEnds<ProcessTimingDAO, void, MsSqlProcessTimingDAO, XmlProcessTimingDAO,
                                     QmfProcessTimingDAO>();
}

// The process-step clock.

namespace
{
const std::map<int, std::string>& stepNames()
{
    // Built once, at the first call, and constant from then on, so the reference returned stays
    // valid for the rest of the program.
    static const std::map<int, std::string> names = []
    {
        // Other code asks for steps by number, for example 1, 8 and 13 for the approval check, and
        // the names end up in stored rows. Changing a number or a name breaks the match with
        // timings already written. The id 4 has no entry and so yields an empty name.
        std::map<int, std::string> table = {
            {1, "SCANNING"},        {2, "REGISTRATION"},      {3, "FLODETECT"},
            {5, "INITCROWNS"},      {6, "DFDPrepTool.exe"},   {7, "DFD2"},
            {8, "OCCEVAL"},         {9, "DFDCONVERT"},        {10, "CROWNCONVERT"},
            {11, "INVALIDCONVERT"}, {12, "OCCEVALASM"},       {13, "OCCEVALUI"},
            {14, "OCCMARKVIS"},     {15, "casetransfer_ACM"}, {16, "casetransfer_PONTIC"},
            {17, "SIMPLESIH"},      {18, "SIMPLEPWI"},        {19, "INSPECTION"},
            {20, "PLANNING"},       {21, "INITABUTMENTS"},    {22, "DESIGN"},
            {23, "OPENING"},        {24, "MODELING"},         {25, "PREP2SHIP"},
            {26, "EXPORTING"},      {27, "SENDIMAGES"},       {28, "FINALIZE"},
            {29, "CHANGEDTOSIH"},   {30, "CASETRANSFER.exe"}, {31, "EXPORT.exe"},
            {32, "LabExport"},      {33, "UPLOAD_3D_EDITOR"}, {34, "DOWNLOAD_3D_EDITOR"},
            {35, "CFWRAPPER"},      {36, "CFUPLOADER"},
        };
        const char* const kinds[] = {"abutment", "crown", "temp", "heal_abut"};
        // Adds 32 numbered steps for each of the four kinds, in blocks that begin at 37, 69, 101
        // and 133. The first is 37, "POSTING_1_abutment"; with k = 3 and n = 32 the last is 37 +
        // 96 + 31 = 164, "POSTING_32_heal_abut". A new fixed step must therefore not use an id
        // from 37 to 164, or this loop overwrites it.
        for (int k = 0; k < 4; ++k)
            for (int n = 1; n <= 32; ++n)
                table[37 + 32 * k + (n - 1)] = "POSTING_" + std::to_string(n) + "_" + kinds[k];
        return table;
    }();
    return names;
}
} // namespace

// Prepares the timing but stores nothing; that is left to start. The job is written in its toCoNum
// form, so readers must search with the same text.
UserClock::UserClock(const int& jobNumber, int stepId, const std::string& operation)
    : m_job(toCoNum(jobNumber)), m_stepId(stepId), m_userName(getUserName())
{
    Workflow workflow("", 0, true);
    m_timing.employee = workflow.getUser(m_userName).getFullName();
    m_timing.job = m_job;
    // A step id other than 0 wins over the operation text, which is then ignored. An id without an
    // entry in the table leaves the operation empty.
    m_timing.operation = stepId != 0 ? getStepName(stepId) : operation;
}

UserClock::~UserClock() = default;

int UserClock::start()
{
    std::unique_ptr<ProcessTimingDAO> dao(ProcessTimingDAOFactory::getDAO(""));
    // Replaces the prepared timing with the stored one, because stop needs the transaction number
    // it carries.
    if (dao)
        m_timing = dao->create(m_timing);
    // A result of 0 means that there is no transaction number. That is so without a DAO or after a
    // failed insert, but also for a timing written to a file, which keeps -1.
    return m_timing.transaction < 0 ? 0 : m_timing.transaction;
}

bool UserClock::stop(bool closed)
{
    std::unique_ptr<ProcessTimingDAO> dao(ProcessTimingDAOFactory::getDAO(""));
    if (!dao)
        return true;
    // The flag goes into the timing kept since start, whose number or job tells the store which
    // entry to close. Errors reach the caller as exceptions, while a missing DAO still gives true.
    m_timing.closed = closed;
    dao->close(m_timing);
    return true;
}

// An unknown id gives an empty text and no exception, so a caller comparing with the result has to
// use an id that is in the table.
std::string UserClock::getStepName(int stepId)
{
    const auto& names = stepNames();
    auto it = names.find(stepId);
    return it == names.end() ? std::string() : it->second;
}

} // namespace KTV
