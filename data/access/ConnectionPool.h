#pragma once
// One named pool of a connection manager; for database pools, the open connections it lends.

#include "odbc/Connection.h"
#include "odbc/DriverManager.h"

#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace KTV
{

class Logger;

// Carries a pool's name, URL, kind and (file kinds) folder. For database pools it opens
// connections lazily with the URL as ODBC connection string and lends them first-in first-out:
// a data access object borrows one per operation and gives it back. At most `maximum` are lent at
// once (0: no limit; negative: none). A connection given back after its link broke is closed, not
// lent again. Every connection waits at most the login timeout for the server when it opens and
// each of its statements at most the query timeout ("Database" / "LoginTimeout" and
// "QueryTimeout" in seconds, 15 and 60 when not set); a server that stops answering altogether
// loses the link 5 seconds after either. Owned by its manager for the rest of the
// process. Thread-safe: one lock guards lending, giving back and closing; a connection is opened
// outside it.
class ConnectionPool
{
public:
    ConnectionPool(const std::string& name, const std::string& url, int maximum);
    virtual ~ConnectionPool();

    ConnectionPool(const ConnectionPool&) = delete;
    ConnectionPool& operator=(const ConnectionPool&) = delete;

    // A connection lent to the caller until releaseConnection, or null (logged) when none can be
    // opened or the maximum is reached. Never waits for a connection to come back.
    odbc::Connection* getConnection();
    static constexpr unsigned defaultLoginTimeout = 15;
    static constexpr unsigned defaultQueryTimeout = 60;
    // Replaces the timeouts (seconds, 0: no limit) of the connections opened from now on.
    void setTimeouts(unsigned loginSeconds, unsigned querySeconds);

    // Gives back a connection that getConnection returned.
    void releaseConnection(odbc::Connection* connection);
    // Closes every free connection; lent ones come back to the free list when given back.
    void close();

    std::string getName() const { return m_name; }
    std::string getUrl() const { return m_url; }
    std::string getPath() const { return m_path; }
    std::string getServer() const { return m_server; }
    std::string getDatabase() const { return m_database; }
    std::string getUser() const { return m_user; }
    std::string getPassword() const { return m_password; }
    int getMaximum() const { return m_maximum; }
    int getKind() const { return m_kind; }

    void setKind(int kind) { m_kind = kind; }
    void setPath(const std::string& path) { m_path = path; }
    void setUser(const std::string& user) { m_user = user; }
    void setPassword(const std::string& password) { m_password = password; }

    int getConnectionsInUse() const;
    int getFreeConnectionCount() const;

    // The URL with the value of every PWD / PASSWORD entry replaced by asterisks, for logs.
    static std::string maskPassword(const std::string& url);
    // The text after the first key (case-sensitive) up to the next ";" or the end; "" without key.
    static std::string urlValue(const std::string& url, const std::string& key);

private:
    std::unique_ptr<odbc::Connection> openConnection(const odbc::DriverManager::Timeouts& timeouts);

    std::shared_ptr<Logger> m_logger;
    int m_inUse = 0;
    std::list<std::unique_ptr<odbc::Connection>> m_free;
    std::map<odbc::Connection*, std::unique_ptr<odbc::Connection>> m_lent;
    int m_maximum;
    std::string m_name;
    std::string m_url;
    std::string m_server;
    std::string m_database;
    std::string m_user;
    std::string m_password;
    int m_kind = 0;
    std::string m_path;
    odbc::DriverManager::Timeouts m_timeouts;
    mutable std::mutex m_mutex;
};

} // namespace KTV
