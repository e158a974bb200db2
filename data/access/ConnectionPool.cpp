/*
 * Lends the ODBC connections of one named pool and takes them back. A connection comes from the
 * free list or from openConnection, is owned by m_lent while a caller holds its raw pointer, and
 * returns through releaseConnection to the end of the free list, unless its link broke. m_inUse
 * counts the slots taken, including those of connections still being opened; m_mutex guards it
 * together with both containers. An SQLException while opening ends as log entries and a null
 * pointer, so callers must test the result.
 */
#include "data/access/ConnectionPool.h"

#include "data/access/PooledConnection.h"

#include "odbc/DriverManager.h"
#include "odbc/SQLException.h"
#include "services/Config.h"
#include "services/Logger.h"

#include <cctype>

namespace KTV
{

namespace
{
// A whole number of seconds from the settings; the default when the item is missing or not
// positive.
unsigned secondsSetting(const char* name, unsigned fallback)
{
    try
    {
        const int value = Config::getInt("Database", name);
        // A setting of 0 or less counts as not set, so "no limit" (0) can be had only through
        // setTimeouts.
        return value > 0 ? unsigned(value) : fallback;
    }
    catch (const std::exception&)
    {
        return fallback;
    }
}
} // namespace

// The parts cut from the URL serve the getters and the error text. Connections are opened with
// m_url itself, so setUser and setPassword do not change how the pool logs in.
ConnectionPool::ConnectionPool(const std::string& name, const std::string& url, int maximum)
    : m_logger(std::make_shared<Logger>("morvane.data.connectionpool")), m_maximum(maximum), m_name(name),
      m_url(url), m_server(urlValue(url, "SERVER=")), m_database(urlValue(url, "DATABASE=")),
      m_user(urlValue(url, "UID=")), m_password(urlValue(url, "PWD="))
{
    m_timeouts.login = secondsSetting("LoginTimeout", defaultLoginTimeout);
    m_timeouts.query = secondsSetting("QueryTimeout", defaultQueryTimeout);
}

void ConnectionPool::setTimeouts(unsigned loginSeconds, unsigned querySeconds)
{
    // getConnection copies both values under this lock, so it sees the old pair or the new one,
    // never a mixture.
    std::lock_guard<std::mutex> lock(m_mutex);
    m_timeouts.login = loginSeconds;
    m_timeouts.query = querySeconds;
}

// Connections still lent are destroyed with the pool: a borrower's pointer must not outlive it.
ConnectionPool::~ConnectionPool() = default;

std::string ConnectionPool::urlValue(const std::string& url, const std::string& key)
{
    // With "SERVER=a;UID=b" and the key "UID=", the match is at 9 and the value starts at 13; no
    // ";" follows, so the rest, "b", is returned.
    size_t start = url.find(key);
    if (start == std::string::npos)
        return {};
    start += key.size();
    size_t end = url.find(';', start);
    return url.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

std::string ConnectionPool::maskPassword(const std::string& url)
{
    std::string lower = url;
    for (char& c : lower)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    std::string masked = url;
    for (const std::string key : {"pwd=", "password="})
    {
        for (size_t pos = lower.find(key); pos != std::string::npos; pos = lower.find(key, pos + 1))
        {
            // A key counts only at the start or after ";", a blank or "{"; the tail of a longer
            // key is passed over.
            if (pos > 0 && lower[pos - 1] != ';' && lower[pos - 1] != ' ' && lower[pos - 1] != '{')
                continue;
            size_t start = pos + key.size();
            size_t end = start;
            if (start < masked.size() && masked[start] == '{')
            {
                // A braced value may hold ";": it ends at the closing "}".
                end = masked.find('}', start);
                // In "PWD={a;b};X=1" the value runs from 4 up to 9, giving "PWD=********;X=1".
                // Without a closing "}" everything to the end is masked.
                end = end == std::string::npos ? masked.size() : end + 1;
            }
            else
            {
                end = masked.find(';', start);
                if (end == std::string::npos)
                    end = masked.size();
            }
            if (end > start)
            {
                // Both strings get the same replacement, so a position found in the lower-case
                // copy stays valid in the masked text.
                masked.replace(start, end - start, "********");
                lower.replace(start, end - start, "********");
            }
        }
    }
    return masked;
}

std::unique_ptr<odbc::Connection>
ConnectionPool::openConnection(const odbc::DriverManager::Timeouts& timeouts)
{
    m_logger->debug(maskPassword(m_url));
    try
    {
        std::unique_ptr<odbc::Connection> connection = odbc::DriverManager::getConnection(m_url, timeouts);
        m_logger->debug("Created a new connection in pool: " + m_name);
        return connection;
    }
    catch (const odbc::SQLException& e)
    {
        m_logger->error(e.what());
        m_logger->error("Can't create a new connection for " + m_name + "\nServer: " + m_server +
                        "\nDatabase: " + m_database + "\nReason: " + e.what());
        return nullptr;
    }
}

odbc::Connection* ConnectionPool::getConnection()
{
    std::unique_ptr<odbc::Connection> connection;
    bool opening = false;
    odbc::DriverManager::Timeouts timeouts;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // No check of the maximum is needed here: a connection is opened only when none is free,
        // so lent and free ones together stay within a positive maximum.
        if (!m_free.empty())
        {
            connection = std::move(m_free.front());
            m_free.pop_front();
            ++m_inUse;
        }
        else if (m_maximum == 0 || m_inUse < m_maximum)
        {
            // The slot is taken now; the connection is opened without the lock, so that a server
            // that answers slowly holds up no other thread.
            opening = true;
            timeouts = m_timeouts;
            ++m_inUse;
        }
    }
    if (opening)
        connection = openConnection(timeouts);
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!connection)
    {
        // Only a failed opening gives its slot back. A call refused at the maximum took none: with
        // 2 of 2 in use, the count must stay 2.
        if (opening)
            --m_inUse;
        m_logger->error("Problem creating connection for " + m_name);
        m_logger->error("Connection is NULL");
        return nullptr;
    }
    // The raw pointer is read before the move empties the owner; it is also the key by which
    // releaseConnection finds the connection.
    odbc::Connection* lent = connection.get();
    m_lent[lent] = std::move(connection);
    return lent;
}

void ConnectionPool::releaseConnection(odbc::Connection* connection)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Null, or a connection already back in the free list, is not found here, so the count is not
    // lowered for it.
    auto it = m_lent.find(connection);
    if (it == m_lent.end())
    {
        m_logger->error("A connection that pool " + m_name + " did not lend was given back; ignored");
        return;
    }
    // Ownership is taken out before the erase, which would otherwise destroy the connection. A
    // broken one frees its slot too and is destroyed on return.
    std::unique_ptr<odbc::Connection> owned = std::move(it->second);
    m_lent.erase(it);
    --m_inUse;
    if (owned->isBroken())
    {
        m_logger->debug("Closed a broken connection of pool " + m_name);
        return;
    }
    m_free.push_back(std::move(owned));
}

void ConnectionPool::close()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    while (!m_free.empty())
    {
        // Closing never throws: a failed disconnect only leaves the session to the server.
        m_free.pop_front();
        m_logger->debug("Closed connection for pool " + m_name);
    }
}

int ConnectionPool::getConnectionsInUse() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_inUse;
}

int ConnectionPool::getFreeConnectionCount() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return int(m_free.size());
}

PooledConnection::PooledConnection(ConnectionPool* pool, const Logger& logger) : PooledConnection(pool)
{
    // The delegated constructor has finished by now, so its result can be tested.
    if (!m_connection)
        logger.error("Could not get connection.");
}

} // namespace KTV
