/*
 * Borrows a connection at the first get, keeps it for later calls, and returns it in the
 * destructor. The pool must outlive the holder.
 */
#include "data/access/Connection_SafePtr.h"

#include "data/access/ConnectionPool.h"

#include <exception>
#include <iostream>
#include <string>

namespace KTV
{

Connection_SafePtr::Connection_SafePtr(ConnectionPool* pool) : m_pool(pool) {}

Connection_SafePtr::~Connection_SafePtr()
{
    if (m_connection)
        m_pool->releaseConnection(m_connection);
}

odbc::Connection* Connection_SafePtr::get()
{
    // A null pool gives null without an error line. After a failure m_connection is still null, so
    // the next get tries again.
    if (m_connection || !m_pool)
        return m_connection;
    try
    {
        m_connection = m_pool->getConnection();
    }
    catch (const std::exception& e)
    {
        // The driver's text may carry the connection string: its password is masked.
        const std::string line =
            std::string("ERROR: Connection_SafePtr caught: ") + ConnectionPool::maskPassword(e.what());
        std::cerr << line << std::endl;
        std::cout << line << std::endl;
        m_connection = nullptr;
    }
    return m_connection;
}

} // namespace KTV
