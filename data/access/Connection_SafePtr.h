#pragma once
// Scoped holder of one connection of a data access object's pool: taken on the first get and
// given back when the holder ends.

namespace odbc
{
class Connection;
}

namespace KTV
{

class ConnectionPool;

class Connection_SafePtr
{
public:
    explicit Connection_SafePtr(ConnectionPool* pool);
    // Gives a taken connection back to the pool.
    ~Connection_SafePtr();
    Connection_SafePtr(const Connection_SafePtr&) = delete;
    Connection_SafePtr& operator=(const Connection_SafePtr&) = delete;

    // The pool's connection, taken the first time; null (with an error line on standard error and
    // standard output) when taking it fails.
    odbc::Connection* get();

private:
    ConnectionPool* m_pool = nullptr;
    odbc::Connection* m_connection = nullptr;
};

} // namespace KTV
