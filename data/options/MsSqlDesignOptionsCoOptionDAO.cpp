/*
 * Keeps order options in SQL Server, with the statement texts looked up by name in the SQL
 * catalogue. Option rows hang on a case-tooth id, so writes first turn order number and tooth into
 * that id through the case-tooth index, while reads hand order number and tooth straight to the
 * query. The whole-order read fills the option cache, the narrower reads only use it, and writes
 * empty it before they touch the database. Without a connection the methods give an empty,
 * default, false or zero answer; a failed statement raises an exception.
 */
#include "data/options/CoOptionDAOs.h"

#include "data/access/DAOSysException.h"
#include "data/access/PooledConnection.h"
#include "data/options/MsSqlCoOption.h"
#include "data/orders/CaseToothIndexDAOs.h"
#include "data/sql/SqlCatalogue.h"
#include "odbc/SQLException.h"
#include "services/Logger.h"

namespace KTV
{

namespace
{
// The name is completed with the class prefix: "update" fetches the text stored as
// "MsSqlDesignOptionsCoOptionDAO.update".
std::unique_ptr<odbc::PreparedStatement> prepare(PooledConnection& connection, const char* name)
{
    return connection->prepareStatement(
        SqlCatalogue::get(std::string("MsSqlDesignOptionsCoOptionDAO.") + name).text);
}

// Columns are fetched by name, so each of the three read statements must return all five under
// these names, in whatever order.
void fill(CoOption& option, const odbc::ResultSet& row)
{
    option.setCoNum(row.getString("co_num"));
    option.setToothNum(row.getInt("tooth_num"));
    option.setCaseToothId(row.getInt("case_tooth_id"));
    option.setOptCode(row.getString("opt_code"));
    option.setOptValue(row.getString("opt_value"));
}

CoOptionList recordsOf(odbc::PreparedStatement& statement)
{
    CoOptionList options;
    auto rows = statement.executeQuery();
    while (rows->next())
    {
        auto option = std::make_shared<MsSqlCoOption>();
        fill(*option, *rows);
        options.push_back(option);
    }
    return options;
}

// Marked noreturn so that methods with a result can end in the catch block without a return after
// it.
[[noreturn]] void rethrow(const odbc::SQLException& e)
{
    throw CoOptionDAOSysException(std::string("SQLException: ") + e.what());
}

// ODBC can report -1 when the row count is unknown. Counting that as 0 keeps the sum right: 3, -1
// and 2 add up to 5.
int changed(int count)
{
    return count < 0 ? 0 : count;
}
} // namespace

MsSqlDesignOptionsCoOptionDAO::MsSqlDesignOptionsCoOptionDAO(const std::string& poolName)
    : CoOptionDAO(poolName), m_poolName(poolName),
      m_logger(std::make_shared<Logger>("morvane.data.mssqldesignoptionscooptiondao"))
{
}

MsSqlDesignOptionsCoOptionDAO::~MsSqlDesignOptionsCoOptionDAO() = default;

// The number is ignored. Entries are keyed by the exact text, so emptying everything also drops
// the same order kept under a differently padded number.
void MsSqlDesignOptionsCoOptionDAO::clearCache(const std::string&)
{
    cache().clear();
}

bool MsSqlDesignOptionsCoOptionDAO::create(const CoOptionList& options)
{
    cache().clear();
    return CoOptionDAO::create(options);
}

bool MsSqlDesignOptionsCoOptionDAO::create(CoOptionPtr option)
{
    cache().clear();
    MsSqlCaseToothIndexDAO index(m_poolName);
    // The new row needs the id of its case tooth, so a missing one (-1) is created first. If that
    // fails too, id stays -1 and nothing is inserted.
    int id = index.find(option->getCoNum(), option->getToothNum());
    if (id == -1)
        id = index.create(option->getCoNum(), option->getToothNum());
    PooledConnection connection(m_pool, *m_logger);
    if (!connection)
        return false;
    if (id == -1)
        return false;
    try
    {
        auto insert = prepare(connection, "create");
        insert->setInt(1, id);
        insert->setString(2, option->getOptCode());
        insert->setString(3, option->getOptValue());
        return insert->executeUpdate() == 1;
    }
    catch (const odbc::SQLException& e)
    {
        rethrow(e);
    }
}

CoOptionList MsSqlDesignOptionsCoOptionDAO::read(const std::string& orderNumber)
{
    // Looked up before a connection is taken, so a cached order is answered without the database.
    auto cached = cache().find(orderNumber);
    if (cached != cache().end())
        return cached->second;
    PooledConnection connection(m_pool, *m_logger);
    if (!connection)
        return {};
    CoOptionList options;
    try
    {
        auto statement = prepare(connection, "readOrder");
        statement->setString(1, orderNumber);
        options = recordsOf(*statement);
    }
    catch (const odbc::SQLException& e)
    {
        rethrow(e);
    }
    // Reached only after a successful query. A failed or connectionless read is therefore tried
    // again next time, while an order without options is remembered as an empty list.
    cache()[orderNumber] = options;
    return options;
}

CoOptionList MsSqlDesignOptionsCoOptionDAO::read(const std::string& orderNumber, int tooth)
{
    auto cached = cache().find(orderNumber);
    if (cached != cache().end())
    {
        CoOptionList options;
        // The list holds shared pointers to the cached records, so a caller that changes a record
        // also changes what later cached reads return.
        for (const CoOptionPtr& option : cached->second)
            if (option->getToothNum() == tooth)
                options.push_back(option);
        return options;
    }
    PooledConnection connection(m_pool, *m_logger);
    if (!connection)
        return {};
    try
    {
        auto statement = prepare(connection, "readTooth");
        statement->setString(1, orderNumber);
        statement->setInt(2, tooth);
        // Not cached: under the order number, these options of one tooth would pass for the whole
        // order.
        return recordsOf(*statement);
    }
    catch (const odbc::SQLException& e)
    {
        rethrow(e);
    }
}

CoOptionPtr MsSqlDesignOptionsCoOptionDAO::read(const std::string& orderNumber, int tooth,
                                                const std::string& code)
{
    // Returned unfilled when nothing matches, so callers must look at its contents and not test
    // for null.
    auto option = std::make_shared<MsSqlCoOption>();
    auto cached = cache().find(orderNumber);
    if (cached != cache().end())
    {
        for (const CoOptionPtr& stored : cached->second)
            if (stored->getToothNum() == tooth && stored->getOptCode() == code)
                return stored;
        // A cached order is taken as complete, so a code it lacks is not looked for in the
        // database.
        return option;
    }
    PooledConnection connection(m_pool, *m_logger);
    if (!connection)
        return option;
    try
    {
        auto statement = prepare(connection, "readOption");
        statement->setString(1, orderNumber);
        statement->setInt(2, tooth);
        statement->setString(3, code);
        auto rows = statement->executeQuery();
        if (rows->next())
            fill(*option, *rows);
    }
    catch (const odbc::SQLException& e)
    {
        rethrow(e);
    }
    return option;
}

bool MsSqlDesignOptionsCoOptionDAO::update(CoOptionPtr option)
{
    cache().clear();
    // Unlike create, this makes no case tooth: an order and tooth without an index entry answer
    // false.
    int id = MsSqlCaseToothIndexDAO(m_poolName).find(option->getCoNum(), option->getToothNum());
    PooledConnection connection(m_pool, *m_logger);
    if (!connection)
        return false;
    if (id == -1)
        return false;
    try
    {
        auto statement = prepare(connection, "update");
        statement->setString(1, option->getOptValue());
        statement->setInt(2, id);
        statement->setString(3, option->getOptCode());
        // An option that does not exist changes 0 rows and gives false; it is not inserted
        // instead.
        return statement->executeUpdate() == 1;
    }
    catch (const odbc::SQLException& e)
    {
        rethrow(e);
    }
}

int MsSqlDesignOptionsCoOptionDAO::destroy(const std::string& orderNumber)
{
    // Tooth 0 takes the branch below 1, which collects every case tooth of the order.
    return destroy(orderNumber, 0, std::string());
}

int MsSqlDesignOptionsCoOptionDAO::destroy(const std::string& orderNumber, int tooth, const std::string& code)
{
    clearCache(orderNumber);
    MsSqlCaseToothIndexDAO index(m_poolName);
    std::vector<int> ids;
    if (tooth < 1)
    {
        for (const CaseToothIndex& entry : index.read(orderNumber))
            ids.push_back(entry.getCaseToothId());
    }
    else
    {
        int id = index.find(orderNumber, tooth);
        if (id == -1)
            return 0;
        ids.push_back(id);
    }
    PooledConnection connection(m_pool, *m_logger);
    if (!connection)
        return 0;
    int total = 0;
    try
    {
        for (int id : ids)
        {
            // The code is the second parameter of destroyOption only, so the choice of statement
            // and the binding below must test the same condition. With tooth 0, a code and an
            // order of three case teeth, destroyOption runs three times and the counts are added.
            auto statement = prepare(connection, code.empty() ? "destroyCaseTooth" : "destroyOption");
            statement->setInt(1, id);
            if (!code.empty())
                statement->setString(2, code);
            total += changed(statement->executeUpdate());
        }
    }
    catch (const odbc::SQLException& e)
    {
        rethrow(e);
    }
    return total;
}

} // namespace KTV
