/*
 * Turns a pool name into a back end, by the pool's kind or, for database pools, by the product
 * name the server reports. ManagerReference keeps the side's manager referenced while a factory
 * chooses and makes its object.
 */
#include "data/access/DAOFactoryRule.h"

#include "data/access/ConnectionManager.h"
#include "odbc/SQLException.h"

namespace KTV
{

std::optional<DAOBackEnd> DAOFactoryRule::chooseBackEnd(const std::string& poolName,
                                                        ConnectionManager& manager) const
{
    ConnectionPool* pool = manager.getPool(poolName);
    if (!pool)
        return std::nullopt;
    int kind = pool->getKind();
    // Changing the kind before the switch sends service and mock pools down the database path,
    // where a connection must open.
    if (odbcForServiceKinds && (kind == HTTP_POOL || kind == MOCK_POOL))
        kind = ODBC_POOL;
    switch (kind)
    {
    case XML_POOL:
        return DAOBackEnd::Xml;
    case QMF_POOL:
        return DAOBackEnd::Qmf;
    case HTTP_POOL:
        return DAOBackEnd::Tqd;
    case MOCK_POOL:
        return DAOBackEnd::Mock;
    case ODBC_POOL:
        break;
    default:
        return std::nullopt;
    }
    odbc::Connection* connection = pool->getConnection();
    // A null connection took no slot, so nothing is given back.
    if (!connection)
        return std::nullopt;
    std::string product;
    try
    {
        product = connection->getMetaData()->getDatabaseProductName();
    }
    catch (const odbc::SQLException&)
    {
        // The database cannot tell its product: no back end (a broken link is discarded).
        pool->releaseConnection(connection);
        return std::nullopt;
    }
    // Given back before the name is compared, so that each result below leaves the pool's count as
    // it was.
    pool->releaseConnection(connection);
    // The comparison is exact, including case; another spelling gives no back end.
    if (product == "Microsoft SQL Server")
        return DAOBackEnd::MsSql;
    if (product == "DB2/400 SQL" || product == "DB2/NT")
        return DAOBackEnd::Db2;
    return std::nullopt;
}

ManagerReference::ManagerReference(DAOFactoryRule::Side side) : m_side(side)
{
    if (side == DAOFactoryRule::Side::Business)
        m_manager = BusinessConnectionManager::getInstance();
    else
        m_manager = DesignConnectionManager::getInstance(false);
}

ManagerReference::~ManagerReference()
{
    // The stored side picks the same singleton the constructor referenced, keeping each count
    // balanced.
    if (m_side == DAOFactoryRule::Side::Business)
        BusinessConnectionManager::releaseInstance();
    else
        DesignConnectionManager::releaseInstance();
}

} // namespace KTV
