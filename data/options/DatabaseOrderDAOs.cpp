// The DB2 business-options readers and the SQL Server design-options case items.
#include "data/options/CaseItemDAOs.h"
#include "data/options/CoOptionDAOs.h"
#include "data/orders/CoItemDAOs.h"

#include "data/access/ConnectionManager.h"
#include "data/access/DAOSysException.h"
#include "data/access/PooledConnection.h"
#include "data/options/Db2CoOption.h"
#include "data/orders/CoItem.h"
#include "data/orders/IsoToothNumbers.h"
#include "data/sql/SqlCatalogue.h"
#include "odbc/SQLException.h"
#include "services/Logger.h"
#include "services/Padding.h"

namespace KTV
{

namespace
{
using P = CoOptionPredicate;
} // namespace

// getInstance() here is paired with releaseInstance() in the destructor; keep the two in step, or
// the manager's reference count goes wrong.
Db2BusinessOptionsCoOptionDAO::Db2BusinessOptionsCoOptionDAO(const std::string& poolName)
    : CoOptionDAO(poolName, BusinessConnectionManager::getInstance()),
      m_logger(std::make_shared<Logger>("morvane.data.db2businessoptionscooptiondao"))
{
}

Db2BusinessOptionsCoOptionDAO::~Db2BusinessOptionsCoOptionDAO()
{
    BusinessConnectionManager::releaseInstance();
}

// Nothing is written to the ERP through this class: create and update report false and destroy
// reports 0. They still empty the cache, so the next read goes to the database again.
bool Db2BusinessOptionsCoOptionDAO::create(const CoOptionList&)
{
    cache().clear();
    return false;
}

bool Db2BusinessOptionsCoOptionDAO::create(CoOptionPtr)
{
    cache().clear();
    return false;
}

bool Db2BusinessOptionsCoOptionDAO::update(CoOptionPtr)
{
    cache().clear();
    return false;
}

// Drops the cached options of this one order, where create and update clear the entire cache.
int Db2BusinessOptionsCoOptionDAO::destroy(const std::string& orderNumber)
{
    clearCache(orderNumber);
    return 0;
}

// Tooth and code are ignored, because the cache holds whole orders and cannot give up a part of
// one.
int Db2BusinessOptionsCoOptionDAO::destroy(const std::string& orderNumber, int, const std::string&)
{
    clearCache(orderNumber);
    return 0;
}

// The int overloads pad the number first, so that they share cache entries with string callers who
// pass the padded form.
CoOptionList Db2BusinessOptionsCoOptionDAO::read(int orderNumber, int tooth)
{
    return read(zeroPadded(orderNumber), tooth);
}

CoOptionList Db2BusinessOptionsCoOptionDAO::read(int orderNumber)
{
    return read(zeroPadded(orderNumber));
}

// Filters the list of the whole order, so asking for several teeth in turn costs one query as long
// as the order stays cached. Teeth are compared after conversion from ISO numbers.
CoOptionList Db2BusinessOptionsCoOptionDAO::read(const std::string& orderNumber, int tooth)
{
    CoOptionList options;
    for (const CoOptionPtr& option : read(orderNumber))
        if (option->getToothNum() == tooth)
            options.push_back(option);
    return options;
}

// Returns the first option of the tooth with this code, or null when there is none. The comparison
// is exact, so blanks that pad a stored code count.
CoOptionPtr Db2BusinessOptionsCoOptionDAO::read(const std::string& orderNumber, int tooth,
                                                const std::string& code)
{
    for (const CoOptionPtr& option : read(orderNumber, tooth))
        if (option->getOptCode() == code)
            return option;
    return nullptr;
}

// The other read overloads all end here. The string serves unchanged as cache key and as query
// parameter, so a number with and without leading zeros makes two entries.
CoOptionList Db2BusinessOptionsCoOptionDAO::read(const std::string& orderNumber)
{
    auto cached = cache().find(orderNumber);
    // The list is copied but the options in it are shared with the cache, so changing an option
    // through the result also changes what later reads return.
    if (cached != cache().end())
        return cached->second;
    PooledConnection connection(m_pool, *m_logger);
    // Returns an empty list without caching it, so the next call tries for a connection again.
    if (!connection)
        return {};
    CoOptionList options;
    try
    {
        auto statement =
            connection->prepareStatement(SqlCatalogue::getDb2("Db2BusinessOptionsCoOptionDAO.read").text);
        statement->setString(1, orderNumber);
        auto rows = statement->executeQuery();
        while (rows->next())
        {
            auto option = std::make_shared<Db2CoOption>();
            option->setCoNum(rows->getString("conum"));
            // The ERP stores the location as an ISO tooth number; it is converted here so that
            // callers can compare it with their own numbering.
            option->setToothNum(isoToTooth(rows->getInt("location")));
            option->setOptCode(rows->getString("attribute"));
            // The type column tells which column holds the value: 1 the alphanumeric one, 2 the
            // numeric one, fetched as text too. With another type the option is still listed, but
            // no value is set.
            if (rows->getInt("type") == 1)
                option->setOptValue(rows->getString("alphanumeric"));
            else if (rows->getInt("type") == 2)
                option->setOptValue(rows->getString("numeric"));
            options.push_back(option);
        }
    }
    catch (const odbc::SQLException& e)
    {
        throw CoOptionDAOSysException(std::string("SQLException: ") + e.what());
    }
    // Reached only after all rows were read, so a failed query leaves no partial list behind. An
    // order without rows is cached as an empty list and is not queried again until its entry is
    // cleared.
    cache()[orderNumber] = options;
    return options;
}

Db2BusinessOptionsCoItemDAO::Db2BusinessOptionsCoItemDAO(const std::string& poolName)
    : CoItemDAO(poolName, BusinessConnectionManager::getInstance()),
      m_logger(std::make_shared<Logger>("morvane.data.db2businessoptionscoitemdao"))
{
}

Db2BusinessOptionsCoItemDAO::~Db2BusinessOptionsCoItemDAO()
{
    BusinessConnectionManager::releaseInstance();
}

// Reads the order items of one tooth, without a cache. A missing connection gives an empty list,
// whereas a database error is thrown as CoItemDAOSysException, so an empty result does not prove
// that there are no items.
std::vector<CoItem> Db2BusinessOptionsCoItemDAO::read(int caseNumber, int tooth)
{
    std::vector<CoItem> items;
    int iso = toothToIso(tooth);
    PooledConnection connection(m_pool, *m_logger);
    if (!connection)
        return items;
    try
    {
        auto statement =
            connection->prepareStatement(SqlCatalogue::getDb2("Db2BusinessOptionsCoItemDAO.read").text);
        statement->setString(1, CoOptionDAO::zeroPadded(caseNumber));
        // The query expects the ISO number, the reverse of the conversion made when options are
        // read.
        statement->setInt(2, iso);
        auto rows = statement->executeQuery();
        while (rows->next())
        {
            CoItem item;
            item.setCoNum(rows->getString("co_num"));
            item.setItem(rows->getString("item"));
            items.push_back(std::move(item));
        }
    }
    catch (const odbc::SQLException& e)
    {
        throw CoItemDAOSysException(std::string("SQLException: ") + e.what());
    }
    return items;
}

// Reading the items of a whole case is not supported; callers must give a tooth, as readOrderItems
// below does.
std::vector<CoItem> Db2BusinessOptionsCoItemDAO::read(int)
{
    throw CoItemDAOSysException("SQLException: Db2BusinessOptionsCoItemDAO::read NOT IMPLEMENTED");
}

// The family lists the predicates that matter for this source. Options read here are Db2CoOption
// objects, so a listed predicate without a rule in the ERP vocabulary, such as Neighbor2, is
// answered with false.
Db2BusinessOptionsCaseItemDAO::Db2BusinessOptionsCaseItemDAO(const std::string& poolName)
    : OptionCaseItemDAO(poolName, BusinessConnectionManager::getInstance(),
                        Family{{P::OnImplant, P::Interface, P::Zirconia, P::Parallel, P::Parvex,
                                P::HealingAbutmentDiameter, P::Neighbor2, P::Neighbor3},
                               "Db2BusinessOptionsCaseItemDAO::read(&pCoNum, int pTooth) - dynamic code; "
                               "(*iter)->GetValue() could be int/float/string",
                               true,
                               true,
                               false,
                               true},
                        "morvane.data.db2businessoptionscaseitemdao")
{
}

Db2BusinessOptionsCaseItemDAO::~Db2BusinessOptionsCaseItemDAO()
{
    BusinessConnectionManager::releaseInstance();
}

// Creates a reader on the same pool for this one call. The reader takes and releases its own
// manager reference, independent of the one this object holds.
std::vector<std::shared_ptr<CoOption>>
Db2BusinessOptionsCaseItemDAO::readOptions(const std::string& caseNumber, int tooth)
{
    return Db2BusinessOptionsCoOptionDAO(m_poolName).read(caseNumber, tooth);
}

std::vector<CoItem> Db2BusinessOptionsCaseItemDAO::readOrderItems(int caseNumber, int tooth)
{
    return Db2BusinessOptionsCoItemDAO(m_poolName).read(caseNumber, tooth);
}

// Unlike the option and item readers, this one logs a database error instead of throwing, so
// callers cannot tell a short list from a complete one except by the log.
std::vector<int> Db2BusinessOptionsCaseItemDAO::teethOf(const std::string& caseNumber)
{
    std::vector<int> teeth;
    PooledConnection connection(m_pool);
    if (!connection)
    {
        m_logger->error("Could not get connection");
        return teeth;
    }
    try
    {
        auto statement = connection->prepareStatement(
            SqlCatalogue::getDb2("Db2BusinessOptionsCaseItemDAO.readTeeth").text);
        // The case number comes as text and may lack its zeros; "4711" is sent as "0000004711".
        statement->setString(1, padLeft(caseNumber, 10, '0'));
        auto rows = statement->executeQuery();
        while (rows->next())
            teeth.push_back(rows->getInt("tooth_number"));
    }
    catch (const odbc::SQLException& e)
    {
        m_logger->error(e.what());
    }
    return teeth;
}

// No connection manager is handed to the base class here, which is why the destructor has no
// reference to release. The family adds RemoteScan, RemoteScanType and OstrelOrder to the
// predicates of the DB2 side.
MsSqlDesignOptionsCaseItemDAO::MsSqlDesignOptionsCaseItemDAO(const std::string& poolName)
    : OptionCaseItemDAO(
          poolName,
          Family{{P::OnImplant, P::Interface, P::Parallel, P::Parvex, P::HealingAbutmentDiameter,
                  P::Neighbor2, P::Neighbor3, P::Zirconia, P::RemoteScan, P::RemoteScanType, P::OstrelOrder},
                 nullptr,
                 false,
                 false,
                 false,
                 false},
          nullptr)
{
}

MsSqlDesignOptionsCaseItemDAO::~MsSqlDesignOptionsCaseItemDAO() = default;

// Delegates to the design reader on the same pool, passing the case number on as it was given.
std::vector<std::shared_ptr<CoOption>>
MsSqlDesignOptionsCaseItemDAO::readOptions(const std::string& caseNumber, int tooth)
{
    return MsSqlDesignOptionsCoOptionDAO(m_poolName).read(caseNumber, tooth);
}

} // namespace KTV
