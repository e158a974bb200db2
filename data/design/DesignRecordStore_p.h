#pragma once
// Shared steps of the SQL Server and case-file back ends of the data layer: borrowed connections, statements
// of the catalogue, transactions, the column tables that move a record to and from rows and case-file
// records. Only back ends of the data layer include this header.

#include "data/access/ConnectionPool.h"
#include "data/access/PooledConnection.h"
#include "data/files/XmlCaseDAO.h"
#include "data/files/XmlCaseMixin.h"
#include "data/files/XmlFileProxy.h"
#include "data/sql/SqlCatalogue.h"
#include "odbc/Connection.h"
#include "odbc/SQLException.h"
#include "services/Conversions.h"
#include "services/Logger.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace KTV::detail
{

// The statement of the catalogue prepared on the connection.
std::unique_ptr<odbc::PreparedStatement> prepare(odbc::Connection& connection, const std::string& name);
// The same for a statement whose version marker is completed once per process.
std::unique_ptr<odbc::PreparedStatement> prepareVersioned(odbc::Connection& connection,
                                                          const std::string& name);

// Sequence numbers are computed and rows written inside one transaction; the destructor rolls
// back what was not committed (errors of the rollback are swallowed).
class SqlTransaction
{
public:
    explicit SqlTransaction(odbc::Connection& connection);
    ~SqlTransaction();
    SqlTransaction(const SqlTransaction&) = delete;
    SqlTransaction& operator=(const SqlTransaction&) = delete;
    void commit();

private:
    odbc::Connection& m_connection;
    bool m_open = true;
};

// Runs a database operation; an odbc::SQLException leaves as the family's exception with
// "SQLException: " and the driver's text.
template <class Exception, class Operation> auto convertSqlErrors(Operation&& operation)
{
    try
    {
        return operation();
    }
    catch (const odbc::SQLException& e)
    {
        throw Exception(std::string("SQLException: ") + e.what());
    }
}

// Runs a case-file operation: the family's own exception passes, another std::exception becomes
// the family's with "XmlCase exception: " and its text, anything else is logged as "Unexpected
// Exception <label>" and gives the fallback.
template <class Exception, class Result, class Operation>
Result convertFileErrors(const Logger& logger, const char* label, Result fallback, Operation&& operation)
{
    try
    {
        return operation();
    }
    catch (const Exception&)
    {
        throw;
    }
    catch (const std::exception& e)
    {
        throw Exception(std::string("XmlCase exception: ") + e.what());
    }
    catch (...)
    {
        logger.error(std::string("Unexpected Exception ") + label);
        return fallback;
    }
}

// One column of a record family: its name, how it is bound and read in SQL, and its text form
// in the case file.
template <class Record> struct RecordColumn
{
    std::string name;
    std::function<void(odbc::PreparedStatement&, int, const Record&)> bind;
    std::function<void(const odbc::ResultSet&, Record&)> read;
    std::function<std::string(const Record&)> text;
    std::function<void(Record&, const std::string&)> fromText;
    char type; // 'I' int, 'D' double, 'T' text
};

template <class Record> using RecordColumns = std::vector<RecordColumn<Record>>;

template <class Record, class Get, class Set>
RecordColumn<Record> intColumn(std::string name, Get get, Set set)
{
    return {name,
            [get](odbc::PreparedStatement& s, int i, const Record& r) { s.setInt(i, get(r)); },
            [name, set](const odbc::ResultSet& rs, Record& r) { set(r, rs.getInt(name)); },
            [get](const Record& r) { return intToString(get(r)); },
            [set](Record& r, const std::string& t) { set(r, toInt(t)); },
            'I'};
}

template <class Record, class Get, class Set>
RecordColumn<Record> doubleColumn(std::string name, Get get, Set set)
{
    return {name,
            [get](odbc::PreparedStatement& s, int i, const Record& r) { s.setDouble(i, get(r)); },
            [name, set](const odbc::ResultSet& rs, Record& r) { set(r, rs.getDouble(name)); },
            [get](const Record& r) { return toString(get(r)); },
            [set](Record& r, const std::string& t) { set(r, toDouble(t)); },
            'D'};
}

template <class Record, class Get, class Set>
RecordColumn<Record> textColumn(std::string name, Get get, Set set)
{
    return {name,
            [get](odbc::PreparedStatement& s, int i, const Record& r) { s.setString(i, get(r)); },
            [name, set](const odbc::ResultSet& rs, Record& r) { set(r, rs.getString(name)); },
            [get](const Record& r) { return get(r); },
            [set](Record& r, const std::string& t) { set(r, t); },
            'T'};
}

// The columns of the table whose names are listed, in the order listed.
template <class Record>
const RecordColumn<Record>& columnNamed(const RecordColumns<Record>& columns, const std::string& name)
{
    for (const RecordColumn<Record>& column : columns)
        if (column.name == name)
            return column;
    throw std::logic_error("no column " + name);
}

// Binds the record's columns at 1, 2, ... in the order of the names; returns the next position.
template <class Record>
int bindColumns(odbc::PreparedStatement& statement, const RecordColumns<Record>& columns,
                const std::vector<std::string>& names, const Record& record, int first = 1)
{
    int position = first;
    for (const std::string& name : names)
        columnNamed(columns, name).bind(statement, position++, record);
    return position;
}

// The seq of the last row the versioned statement gives for the case-tooth id; -1 when none.
int newestSeq(odbc::Connection& connection, const std::string& latestStatement, int caseToothId);

// operation(connection) on a borrowed connection for a known case-tooth id; fallback when there is
// no connection or the id is -1. Database errors leave as Exception (see convertSqlErrors).
template <class Exception, class Result, class Operation>
Result onCaseTooth(ConnectionPool* pool, const Logger& logger, int caseToothId, Result fallback,
                   Operation&& operation)
{
    PooledConnection connection(pool, logger);
    if (!connection.get() || caseToothId == -1)
        return fallback;
    return convertSqlErrors<Exception>([&] { return operation(*connection.get()); });
}

// The rows the versioned statement gives for the case-tooth id (bound at 1, bind adds the rest),
// each read into the record. No connection or no case-tooth id (-1): an empty record.
template <class Exception, class Record, class Bind, class ReadRow>
Record readCaseToothRows(ConnectionPool* pool, const Logger& logger, int caseToothId, const std::string& name,
                         Bind&& bind, ReadRow&& readRow)
{
    return onCaseTooth<Exception>(pool, logger, caseToothId, Record(),
                                  [&](odbc::Connection& connection)
                                  {
                                      Record result;
                                      auto query = prepareVersioned(connection, name);
                                      query->setInt(1, caseToothId);
                                      bind(*query);
                                      auto rows = query->executeQuery();
                                      while (rows->next())
                                          readRow(*rows, result);
                                      return Record(result);
                                  });
}

// Sets the named columns of the record's row (seq and case-tooth id bound last); logs failure
// and the case-tooth id unless exactly one row changed.
template <class Exception, class Record>
bool updateRow(ConnectionPool* pool, const Logger& logger, const std::string& name,
               const RecordColumns<Record>& columns, const std::vector<std::string>& names,
               const Record& record, const std::string& failure)
{
    PooledConnection connection(pool, logger);
    if (!connection.get())
        return false;
    return convertSqlErrors<Exception>(
        [&]
        {
            auto update = prepare(*connection.get(), name);
            const int next = bindColumns(*update, columns, names, record);
            update->setInt(next, record.getSeq());
            update->setInt(next + 1, record.getCaseToothId());
            if (update->executeUpdate() == 1)
                return true;
            logger.error(failure + intToString(record.getCaseToothId()));
            return false;
        });
}

// Deletes the row of the seq and case-tooth id; true when the check statement finds it no more.
template <class Exception>
bool deleteRow(ConnectionPool* pool, const Logger& logger, const std::string& deleteName,
               const std::string& existsName, int seq, int caseToothId)
{
    PooledConnection connection(pool, logger);
    if (!connection.get())
        return false;
    return convertSqlErrors<Exception>(
        [&]
        {
            auto remove = prepare(*connection.get(), deleteName);
            remove->setInt(1, seq);
            remove->setInt(2, caseToothId);
            remove->executeUpdate();
            remove.reset();
            auto check = prepare(*connection.get(), existsName);
            check->setInt(1, seq);
            check->setInt(2, caseToothId);
            return !check->executeQuery()->next();
        });
}

// Every column of the table as case-file parameters; seq and case-tooth id from the arguments.
template <class Record>
XmlValueMap recordValues(const RecordColumns<Record>& columns, const Record& record, int seq, int caseToothId)
{
    XmlValueMap values;
    for (const RecordColumn<Record>& column : columns)
        values[column.name] = column.text(record);
    values["Uf_seq"] = intToString(seq);
    values["Uf_case_tooth_id"] = intToString(caseToothId);
    return values;
}

inline bool hasParameter(const XmlRecord& record, const std::string& name)
{
    return record.getParameters().count(name) != 0;
}

// The records of a tooth's table of one case-tooth id, of the seq (-1: the highest).
std::vector<XmlRecord> recordsOfCaseTooth(const XmlFileProxy& file, int tooth, const std::string& table,
                                          int seq, int caseToothId);

// Inserts the values as a new record of the tooth's table and saves; false (logged "Not all
// parameters created for: <table> <case> <tooth>") when not every value went in or the save fails.
bool insertAndSave(XmlFileProxy& file, const Logger& logger, int caseNumber, int tooth,
                   const std::string& table, const XmlValueMap& values);

// Saves after an update that changed `updated` records; complain logs "Not all parameters updated
// for: <table> <case-tooth id>". True when one record changed and the save worked.
bool saveUpdate(XmlFileProxy& file, const Logger& logger, const std::string& table, int caseToothId,
                int updated, bool complain);

// Deletes the tooth's records of the seq; logs "Not all parameters deleted for: <table>
// <case-tooth id>" when none went.
void deleteLogged(XmlFileProxy& file, const Logger& logger, int tooth, const std::string& table, int seq,
                  int caseToothId);

// A create on the case file of the case: the case-tooth id is made when missing, the file loaded
// or started, then insert(file, caseToothId) gives the stored record. Errors as convertFileErrors
// with the label; an empty record when there is no id or no file.
template <class Exception, class Record, class Insert>
Record createInCaseFile(const XmlCaseMixin& dao, const std::string& poolName, const Logger& logger,
                        const char* label, int caseNumber, int tooth, Insert&& insert)
{
    return convertFileErrors<Exception>(logger, label, Record(),
                                        [&]
                                        {
                                            const int caseToothId =
                                                dao.getCaseToothId(poolName, caseNumber, tooth, false);
                                            if (caseToothId == -1)
                                                return Record();
                                            XmlCaseDAO* file = XmlCaseDAO::getInstance(
                                                dao.isEnciphered(), dao.caseFilePath(caseNumber).c_str());
                                            if (!loadOrStart(*file, logger))
                                                return Record();
                                            return insert(*file, caseToothId);
                                        });
}

// A read from the existing case file of the case: read(file, caseToothId) gives the record once
// the case tooth is known and the file loaded; an empty record otherwise.
template <class Exception, class Record, class Read>
Record readFromCaseFile(const XmlCaseMixin& dao, const std::string& poolName, const Logger& logger,
                        const char* label, int caseNumber, int tooth, Read&& read)
{
    return convertFileErrors<Exception>(logger, label, Record(),
                                        [&]
                                        {
                                            const int caseToothId =
                                                dao.getCaseToothId(poolName, caseNumber, tooth, true);
                                            if (caseToothId == -1)
                                                return Record();
                                            XmlCaseDAO* file = XmlCaseDAO::getInstance(
                                                dao.isEnciphered(), dao.caseFilePath(caseNumber).c_str());
                                            if (!loadExisting(*file, logger))
                                                return Record();
                                            return read(*file, caseToothId);
                                        });
}

// A change to the case file holding the case-tooth id: change(file, tooth) gives the answer once
// the file is loaded or started; unknownEntry when no case file holds the id, false when the file
// cannot be loaded, fallback after an unexpected error.
template <class Exception, class Change>
bool changeCaseFile(const XmlCaseMixin& dao, const std::string& poolName, const Logger& logger,
                    const char* label, bool fallback, bool unknownEntry, int caseToothId, Change&& change)
{
    return convertFileErrors<Exception>(
        logger, label, fallback,
        [&]
        {
            const CaseToothIndex entry = dao.getCaseToothIndex(poolName, caseToothId);
            if (entry.getCoNum() < 0 || entry.getToothNum() < 0)
                return unknownEntry;
            XmlCaseDAO* file =
                XmlCaseDAO::getInstance(dao.isEnciphered(), dao.caseFilePath(entry.getCoNum()).c_str());
            if (!loadOrStart(*file, logger))
                return false;
            return bool(change(*file, entry.getToothNum()));
        });
}

// The record with the case-tooth id and seq it was stored under.
template <class Record> Record storedRecord(const Record& record, int seq, int caseToothId)
{
    Record result;
    result.assign(record);
    result.setCaseToothId(caseToothId);
    result.setSeq(seq);
    return result;
}

// Appends the record to the tooth's table in the case file with the next seq: values(seq,
// caseToothId) are its parameters. The stored record, or an empty one when it is not saved.
template <class Exception, class Record, class Values>
Record appendToCaseFile(const XmlCaseMixin& dao, const std::string& poolName, const Logger& logger,
                        const char* label, int caseNumber, int tooth, const std::string& table,
                        const Record& record, Values&& values)
{
    return createInCaseFile<Exception, Record>(
        dao, poolName, logger, label, caseNumber, tooth,
        [&](XmlCaseDAO& file, int caseToothId)
        {
            const int seq = file.getMaxSeq(tooth, table) + 1;
            const XmlValueMap parameters = values(seq, caseToothId);
            if (!insertAndSave(file, logger, caseNumber, tooth, table, parameters))
                return Record();
            return storedRecord(record, seq, caseToothId);
        });
}

// Reads the case tooth's record of the seq (-1: the highest) from the case file with
// readRecord(stored, record). With atMostOne a second match is an error ("XmlCase exception: more
// than one record found"); otherwise the first match is read.
template <class Exception, class Record, class ReadRecord>
Record readCaseToothRecord(const XmlCaseMixin& dao, const std::string& poolName, const Logger& logger,
                           const char* label, int caseNumber, int tooth, const std::string& table, int seq,
                           bool atMostOne, ReadRecord&& readRecord)
{
    return readFromCaseFile<Exception, Record>(
        dao, poolName, logger, label, caseNumber, tooth,
        [&](XmlCaseDAO& file, int caseToothId)
        {
            Record result;
            const auto records = recordsOfCaseTooth(file, tooth, table, seq, caseToothId);
            if (atMostOne && records.size() > 1)
                throw Exception("XmlCase exception: more than one record found");
            if (!records.empty())
                readRecord(records.front(), result);
            return Record(result);
        });
}

// In one transaction: the record inserted with the next seq of the case tooth (one above the
// newest under the version in force), seq and case-tooth id at 1 and 2 and the named columns after
// them. The record with the seq read back; an empty record (failure and the id logged) when no row
// went in.
template <class Record>
Record insertNextRow(odbc::Connection& connection, const Logger& logger, const std::string& createName,
                     const std::string& latestName, const RecordColumns<Record>& columns,
                     const std::vector<std::string>& names, const Record& record, int caseToothId,
                     const std::string& failure)
{
    SqlTransaction transaction(connection);
    const int seq = newestSeq(connection, latestName, caseToothId) + 1;
    auto insert = prepare(connection, createName);
    insert->setInt(1, seq);
    insert->setInt(2, caseToothId);
    bindColumns(*insert, columns, names, record, 3);
    if (insert->executeUpdate() != 1)
    {
        logger.error(failure + intToString(caseToothId));
        return Record();
    }
    insert.reset();
    Record result = storedRecord(record, newestSeq(connection, latestName, caseToothId), caseToothId);
    transaction.commit();
    return result;
}

} // namespace KTV::detail
