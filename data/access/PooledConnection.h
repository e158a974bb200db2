#pragma once
// One connection borrowed from a pool for the duration of a database operation.

#include "data/access/ConnectionPool.h"

namespace KTV
{

class Logger;

// Gives the connection back when it goes out of scope, on every path. Null when the pool is
// missing or lends none (the pool logs why).
class PooledConnection
{
public:
    explicit PooledConnection(ConnectionPool* pool)
        : m_pool(pool), m_connection(pool ? pool->getConnection() : nullptr)
    {
    }
    // The same; without a connection the logger gets "Could not get connection.".
    PooledConnection(ConnectionPool* pool, const Logger& logger);
    ~PooledConnection()
    {
        if (m_connection)
            m_pool->releaseConnection(m_connection);
    }
    PooledConnection(const PooledConnection&) = delete;
    PooledConnection& operator=(const PooledConnection&) = delete;

    explicit operator bool() const { return m_connection != nullptr; }
    odbc::Connection* operator->() const { return m_connection; }
    odbc::Connection* get() const { return m_connection; }

private:
    ConnectionPool* m_pool;
    odbc::Connection* m_connection;
};

} // namespace KTV
