#pragma once
// Base of every data access object: the pool it works on and the manager that holds the pool.

#include <string>

namespace KTV
{

class ConnectionManager;
class ConnectionPool;

// A data access object holds its pool and manager, never an open connection: each database
// operation borrows a connection for its own duration. Made by the factory of its family and
// deleted by the caller through its interface.
class DAO
{
public:
    // Takes one reference on the design manager and looks the pool up (null when there is none).
    explicit DAO(const std::string& poolName);
    // Uses the given manager without taking a reference.
    DAO(const std::string& poolName, ConnectionManager* manager);
    virtual ~DAO();

    DAO(const DAO&) = delete;
    DAO& operator=(const DAO&) = delete;

    // Replaces the first "$VER_COND$" of the statement by "and Uf_version = '<version>'" with the
    // setting "dbselect" / "version", or removes it when the setting is missing or empty. A
    // version holding a quote, a backslash or a control character cannot be put into a statement:
    // std::invalid_argument is thrown.
    static void applyVersionCondition(std::string& statement);

    ConnectionManager* getManager() const { return m_manager; }
    ConnectionPool* getPool() const { return m_pool; }

protected:
    ConnectionManager* m_manager;
    ConnectionPool* m_pool;

private:
    bool m_holdsDesignReference;
};

namespace detail
{
// applyVersionCondition with the version given.
void applyVersionCondition(std::string& statement, const std::string& version);
} // namespace detail

} // namespace KTV
