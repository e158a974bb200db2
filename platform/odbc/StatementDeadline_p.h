#pragma once
// A client-side bound for statements: a server that stops answering (a frozen process keeps the
// TCP link open, so neither the driver's query timeout nor the kernel ends the wait) gets its
// connection's socket shut down once the statement's deadline has passed. Private to this folder.

#include <functional>
#include <memory>

namespace odbc::detail
{

// Runs open, which opens one connection, and finds the stream socket it connected: the one
// connected stream socket that exists afterwards and did not before. -1 when there is not
// exactly one.
int openAndFindSocket(const std::function<void()>& open);

// While it lives, the socket is shut down for reading and writing if the deadline (seconds from
// now) passes first; the blocked call then fails as on a lost link. A socket of -1 or no seconds:
// nothing is watched.
class StatementDeadline
{
public:
    StatementDeadline(int socket, unsigned seconds);
    ~StatementDeadline();
    StatementDeadline(const StatementDeadline&) = delete;
    // True once the deadline has passed and the socket was shut down.
    bool passed() const;
    StatementDeadline& operator=(const StatementDeadline&) = delete;

private:
    unsigned long m_token = 0;
};

} // namespace odbc::detail
