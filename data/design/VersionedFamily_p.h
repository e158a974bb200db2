#pragma once
// The operations shared by the versioned design-record families whose rows are addressed by seq
// and case-tooth id (conus abutments, crown offsets, crown bottoms, arches): create, read, update
// and delete on SQL Server and on the case files, the back-end classes made of them and their
// registration. Only those families' back ends and their tests include this header.

#include "data/access/DAO.h"
#include "data/access/DAOFactoryRule.h"
#include "data/design/DesignRecordStore_p.h"
#include "data/files/XmlCaseDAO.h"
#include "data/files/XmlCaseMixin.h"
#include "data/orders/CaseToothIndexDAOs.h"

#include <initializer_list>
#include <memory>
#include <sstream>
#include <string>
#include <type_traits>

namespace KTV::detail
{

// One family: the catalogue owner of its statements ("<owner>.create", ".latest", ".oneSequence",
// ".exists", ".update", ".delete"), the table (also the RECORD name), the words of its log lines,
// the loggers of its back ends, the label of its case-file back end in the log and its columns in
// table order (Uf_seq and Uf_case_tooth_id first).
template <class Record> struct VersionedTable
{
    const char* owner;
    const char* table;
    const char* what; // "conus abutment parameters"
    const char* sqlLogger;
    const char* fileLogger;
    const char* fileLabel; // "XmlConusAbutmentParametersDAO"
    const RecordColumns<Record>& (*columns)();
    // The columns the case files hold, when they are fewer than the table's.
    const RecordColumns<Record>& (*fileColumns)() = nullptr;

    const RecordColumns<Record>& inFile() const { return fileColumns ? fileColumns() : columns(); }
};

// The columns every family starts with: Uf_seq and Uf_case_tooth_id.
template <class Record> RecordColumns<Record> keyColumns()
{
    return {intColumn<Record>(
                "Uf_seq", [](const Record& r) { return r.getSeq(); }, [](Record& r, int v) { r.setSeq(v); }),
            intColumn<Record>(
                "Uf_case_tooth_id", [](const Record& r) { return r.getCaseToothId(); },
                [](Record& r, int v) { r.setCaseToothId(v); })};
}

// Uf_version and Uf_operation.
template <class Record> RecordColumns<Record> versionColumns()
{
    return {textColumn<Record>(
                "Uf_version", [](const Record& r) { return r.getVersion(); },
                [](Record& r, const std::string& v) { r.setVersion(v); }),
            textColumn<Record>(
                "Uf_operation", [](const Record& r) { return r.getOperation(); },
                [](Record& r, const std::string& v) { r.setOperation(v); })};
}

// Uf_site and Uf_operator_type.
template <class Record> RecordColumns<Record> siteColumns()
{
    return {textColumn<Record>(
                "Uf_site", [](const Record& r) { return r.getSite(); },
                [](Record& r, const std::string& v) { r.setSite(v); }),
            textColumn<Record>(
                "Uf_operator_type", [](const Record& r) { return r.getOperatorType(); },
                [](Record& r, const std::string& v) { r.setOperatorType(v); })};
}

// The text of control-point list `index` of the record.
template <class Record> RecordColumn<Record> controlPointsColumn(std::string name, int index)
{
    return textColumn<Record>(
        std::move(name), [index](const Record& r) { return r.getControlPointsText(index); },
        [index](Record& r, const std::string& v) { r.setControlPointsText(v, index); });
}

// The parts one after the other.
template <class Record> RecordColumns<Record> joinColumns(std::initializer_list<RecordColumns<Record>> parts)
{
    RecordColumns<Record> all;
    for (const RecordColumns<Record>& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// The columns in their order without the named ones.
template <class Record>
RecordColumns<Record> withoutColumns(const RecordColumns<Record>& columns,
                                     std::initializer_list<const char*> names)
{
    RecordColumns<Record> kept;
    for (const RecordColumn<Record>& column : columns)
    {
        bool dropped = false;
        for (const char* name : names)
            dropped = dropped || column.name == name;
        if (!dropped)
            kept.push_back(column);
    }
    return kept;
}

// The SQL Server side. A new row's seq is one above the highest seq of the case tooth over every
// version, taken and inserted in one transaction. Database errors leave as Exception.
template <class Record, class Exception> class VersionedSqlStore
{
public:
    VersionedSqlStore(const VersionedTable<Record>& table, ConnectionPool* pool, const Logger& logger)
        : m_table(table), m_pool(pool), m_logger(logger)
    {
    }

    Record create(int caseNumber, int tooth, const Record& record) const
    {
        const int caseToothId = MsSqlCaseToothIndexDAO(poolName()).getCaseToothId(caseNumber, tooth, true);
        PooledConnection connection(m_pool, m_logger);
        if (!connection.get())
            return Record();
        if (caseToothId == -1)
        {
            failed("create", -1);
            return Record();
        }
        std::ostringstream valueList;
        try
        {
            odbc::Connection& c = *connection.get();
            SqlTransaction transaction(c);
            const int seq = highestSeq(c, caseToothId) + 1;
            auto insert = prepare(c, name("create"));
            int position = 1;
            valueList << "(" << seq << "," << caseToothId;
            for (const RecordColumn<Record>& column : m_table.columns())
            {
                if (column.name == "Uf_seq")
                    insert->setInt(position++, seq);
                else if (column.name == "Uf_case_tooth_id")
                    insert->setInt(position++, caseToothId);
                else
                {
                    column.bind(*insert, position++, record);
                    valueList << "," << column.text(record);
                }
            }
            valueList << ")";
            if (insert->executeUpdate() != 1)
            {
                failed("create", caseToothId);
                return Record();
            }
            transaction.commit();
            Record result(record);
            result.setCaseToothId(caseToothId);
            result.setSeq(seq);
            return result;
        }
        catch (const odbc::SQLException& e)
        {
            throw Exception(std::string("SQLException: ") + e.what() +
                            "\n+++ Trying to insert the following values to " + m_table.table +
                            " table: " + valueList.str());
        }
    }

    // The row of the seq, or the newest when seq is null; the default record when there is none.
    Record read(int caseNumber, int tooth, const int* seq) const
    {
        Record result;
        const int caseToothId = MsSqlCaseToothIndexDAO(poolName()).getCaseToothId(caseNumber, tooth, false);
        PooledConnection connection(m_pool, m_logger);
        if (!connection.get() || caseToothId == -1)
            return result;
        return convertSqlErrors<Exception>(
            [&]
            {
                auto query = prepareVersioned(*connection.get(), name(seq ? "oneSequence" : "latest"));
                query->setInt(1, caseToothId);
                if (seq)
                    query->setInt(2, *seq);
                auto rows = query->executeQuery();
                if (rows->next())
                    for (const RecordColumn<Record>& column : m_table.columns())
                        column.read(*rows, result);
                return Record(result);
            });
    }

    bool update(const Record& record) const
    {
        PooledConnection connection(m_pool, m_logger);
        if (!connection.get())
            return false;
        return convertSqlErrors<Exception>(
            [&]
            {
                auto statement = prepare(*connection.get(), name("update"));
                int position = 1;
                for (const RecordColumn<Record>& column : m_table.columns())
                    if (column.name != "Uf_seq" && column.name != "Uf_case_tooth_id")
                        column.bind(*statement, position++, record);
                statement->setInt(position, record.getSeq());
                statement->setInt(position + 1, record.getCaseToothId());
                if (statement->executeUpdate() == 1)
                    return true;
                failed("update", record.getCaseToothId());
                return false;
            });
    }

    // True when no row of the record's seq and case-tooth id is left.
    bool destroy(const Record& record) const
    {
        PooledConnection connection(m_pool, m_logger);
        if (!connection.get())
            return false;
        return convertSqlErrors<Exception>(
            [&]
            {
                auto remove = prepare(*connection.get(), name("delete"));
                remove->setInt(1, record.getSeq());
                remove->setInt(2, record.getCaseToothId());
                remove->executeUpdate();
                remove.reset();
                auto check = prepare(*connection.get(), name("exists"));
                check->setInt(1, record.getSeq());
                check->setInt(2, record.getCaseToothId());
                return !check->executeQuery()->next();
            });
    }

private:
    std::string name(const char* use) const { return std::string(m_table.owner) + "." + use; }
    std::string poolName() const { return m_pool ? m_pool->getName() : std::string(); }
    void failed(const char* operation, int caseToothId) const
    {
        m_logger.error(std::string("failed to ") + operation + " " + m_table.what +
                       " for case tooth id: " + intToString(caseToothId));
    }
    int highestSeq(odbc::Connection& connection, int caseToothId) const
    {
        std::string text = SqlCatalogue::get(name("latest")).text;
        detail::applyVersionCondition(text, std::string());
        auto query = connection.prepareStatement(text);
        query->setInt(1, caseToothId);
        auto rows = query->executeQuery();
        return rows->next() ? rows->getInt("Uf_seq") : -1;
    }

    const VersionedTable<Record>& m_table;
    ConnectionPool* m_pool;
    const Logger& m_logger;
};

// The case-file side: the rows are RECORDs named by the table under the tooth. A brand-new case
// file is started by the first create; a create or update whose file is not saved fails. Errors
// inside an operation leave as Exception ("XmlCase exception: ..."); anything else is logged with
// the label ("<label>::create") and gives the failure value.
template <class Record, class Exception> class VersionedFileStore
{
public:
    VersionedFileStore(const VersionedTable<Record>& table, const XmlCaseMixin& mixin,
                       const std::string& poolName, const Logger& logger, const char* label)
        : m_table(table), m_mixin(mixin), m_poolName(poolName), m_logger(logger), m_label(label)
    {
    }

    Record create(int caseNumber, int tooth, const Record& record) const
    {
        return convertFileErrors<Exception>(
            m_logger, label("create").c_str(), Record(),
            [&]
            {
                const int caseToothId = m_mixin.getCaseToothId(m_poolName, caseNumber, tooth, false);
                if (caseToothId == -1)
                {
                    m_logger.error(std::string("failed to create ") + m_table.what +
                                   " for case tooth id: -1");
                    return Record();
                }
                XmlCaseDAO* file = caseFile(caseNumber);
                if (!loadOrStart(*file, m_logger))
                    return Record();
                const int seq = file->getMaxSeq(tooth, m_table.table) + 1;
                const XmlValueMap values = recordValues(m_table.inFile(), record, seq, caseToothId);
                bool complete = true;
                if (file->insertRecord(tooth, m_table.table, values) != int(values.size()))
                {
                    m_logger.error(std::string("Not all parameters created for: ") + m_table.table + " " +
                                   intToString(caseNumber) + " " + intToString(tooth));
                    complete = false;
                }
                if (!saveLogged(*file, m_logger) || !complete)
                    return Record();
                Record result(record);
                result.setCaseToothId(caseToothId);
                result.setSeq(seq);
                return result;
            });
    }

    // Several records of the case tooth sharing the seq throw "more than one record found".
    Record read(int caseNumber, int tooth, const int* seq) const
    {
        return convertFileErrors<Exception>(
            m_logger, label("read").c_str(), Record(),
            [&]
            {
                Record result;
                const int caseToothId = m_mixin.getCaseToothId(m_poolName, caseNumber, tooth, true);
                if (caseToothId == -1)
                    return result;
                XmlCaseDAO* file = caseFile(caseNumber);
                if (!loadExisting(*file, m_logger))
                    return result;
                const std::vector<XmlRecord> records =
                    recordsOfCaseTooth(*file, tooth, m_table.table, seq ? *seq : -1, caseToothId);
                if (records.size() > 1)
                    throw Exception("XmlCase exception: more than one record found");
                if (records.size() == 1)
                    for (const RecordColumn<Record>& column : m_table.inFile())
                        column.fromText(result, parameter(records.front(), column.name));
                return Record(result);
            });
    }

    bool update(const Record& record) const
    {
        return changeCaseFile(
            "update", record,
            [&](XmlCaseDAO& file, int tooth)
            {
                const int updated = file.updateRecords(
                    tooth, m_table.table,
                    recordValues(m_table.inFile(), record, record.getSeq(), record.getCaseToothId()),
                    record.getSeq());
                if (updated != 1)
                    m_logger.error(std::string("Not all parameters updated for: ") + m_table.table + " " +
                                   intToString(record.getCaseToothId()));
                const bool saved = saveLogged(file, m_logger);
                return updated == 1 && saved;
            });
    }

    // True when no record of the seq is left under the tooth and the file was saved.
    bool destroy(const Record& record) const
    {
        return changeCaseFile(
            "delete", record,
            [&](XmlCaseDAO& file, int tooth)
            {
                if (file.deleteRecords(tooth, m_table.table, record.getSeq()) == 0)
                    m_logger.error(std::string("Not all parameters deleted for: ") + m_table.table + " " +
                                   intToString(record.getCaseToothId()));
                const bool saved = saveLogged(file, m_logger);
                return saved && file.getRecordsBySeq(tooth, m_table.table, record.getSeq()).empty();
            });
    }

private:
    XmlCaseDAO* caseFile(int caseNumber) const { return m_mixin.caseFile(caseNumber); }
    std::string label(const char* operation) const { return std::string(m_label) + "::" + operation; }
    // change(file, tooth number) on the loaded (or newly started) case file of the record's case
    // tooth; false when the case tooth is unknown or the file cannot be loaded.
    template <class Change>
    bool changeCaseFile(const char* operation, const Record& record, Change&& change) const
    {
        const auto onFile = [&]
        {
            const CaseToothIndex entry = m_mixin.getCaseToothIndex(m_poolName, record.getCaseToothId());
            if (entry.getCaseToothId() == -1)
                return false;
            XmlCaseDAO* file = caseFile(entry.getCoNum());
            if (!loadOrStart(*file, m_logger))
                return false;
            return bool(change(*file, entry.getToothNum()));
        };
        return convertFileErrors<Exception>(m_logger, label(operation).c_str(), false, onFile);
    }

    const VersionedTable<Record>& m_table;
    const XmlCaseMixin& m_mixin;
    std::string m_poolName;
    const Logger& m_logger;
    const char* m_label;
};

// The record operations of a family's back-end class, each on a store that Backend makes
// (store()). Traits names the interface (Interface), the record (Record), the family's exception
// (Exception) and the table (static table).
template <class Traits, class Backend> class VersionedOperations : public Traits::Interface
{
public:
    using Family = Traits;
    using Record = typename Traits::Record;

    explicit VersionedOperations(const std::string& poolName) : Traits::Interface(poolName) {}

    // A copy of the record with the stored seq and case-tooth id; the default record when nothing
    // was stored.
    Record create(int caseNumber, int toothNumber, const Record& record) override
    {
        return backend().store().create(caseNumber, toothNumber, record);
    }
    // The record of the seq, or the newest when seq is null; the default record when there is none.
    Record read(int caseNumber, int toothNumber, const int* seq) override
    {
        return backend().store().read(caseNumber, toothNumber, seq);
    }
    Record read(int caseNumber, int toothNumber, int seq) override
    {
        return read(caseNumber, toothNumber, &seq);
    }
    // Rewrites the row of the record's seq and case-tooth id; true when exactly one row changed.
    bool update(const Record& record) override { return backend().store().update(record); }
    // True when nothing of the record's seq and case-tooth id is left.
    bool destroy(const Record& record) override { return backend().store().destroy(record); }

private:
    const Backend& backend() const { return static_cast<const Backend&>(*this); }
};

// The SQL Server back end of a family.
template <class Traits> class VersionedSqlDAO : public VersionedOperations<Traits, VersionedSqlDAO<Traits>>
{
public:
    explicit VersionedSqlDAO(const std::string& poolName)
        : VersionedOperations<Traits, VersionedSqlDAO>(poolName),
          m_logger(std::make_shared<Logger>(Traits::table.sqlLogger))
    {
    }

    VersionedSqlStore<typename Traits::Record, typename Traits::Exception> store() const
    {
        return {Traits::table, this->m_pool, *m_logger};
    }

private:
    std::shared_ptr<Logger> m_logger;
};

// The case-file back end of a family (the plain files unless made enciphered).
template <class Traits>
class VersionedFileDAO : public VersionedOperations<Traits, VersionedFileDAO<Traits>>, public XmlCaseMixin
{
public:
    explicit VersionedFileDAO(const std::string& poolName)
        : VersionedOperations<Traits, VersionedFileDAO>(poolName), m_poolName(poolName),
          m_logger(std::make_shared<Logger>(Traits::table.fileLogger))
    {
        setDirectory(designPoolDirectory(poolName));
    }

    VersionedFileStore<typename Traits::Record, typename Traits::Exception> store() const
    {
        return {Traits::table, *this, m_poolName, *m_logger, Traits::table.fileLabel};
    }

private:
    std::string m_poolName;
    std::shared_ptr<Logger> m_logger;
};

// The enciphered case-file back end of a family.
template <class File> class EncipheredFileDAO : public File
{
public:
    explicit EncipheredFileDAO(const std::string& poolName) : File(poolName) { this->setEnciphered(true); }
};

// Enters the family's back ends in its factory: SQL Server, the plain case files and, unless
// Enciphered is void, the enciphered ones.
template <class Factory, class Sql, class File, class Enciphered = void> bool registerVersionedBackEnds()
{
    using Interface = typename Sql::Family::Interface;
    auto& backEnds = Factory::backEnds();
    backEnds
        .add(DAOBackEnd::MsSql,
             [](const std::string& pool, ConnectionManager&) -> Interface* { return new Sql(pool); })
        .add(DAOBackEnd::Xml,
             [](const std::string& pool, ConnectionManager&) -> Interface* { return new File(pool); });
    if constexpr (!std::is_void_v<Enciphered>)
        backEnds.add(DAOBackEnd::Qmf,
                     [](const std::string& pool, ConnectionManager&) -> Interface*
                     { return new Enciphered(pool); });
    return true;
}

} // namespace KTV::detail
