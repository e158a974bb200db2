#pragma once
// A client-side bound for openings and statements: a server that stops answering (a frozen process
// keeps the TCP link open, so neither the driver's timeouts nor the kernel end the wait) gets the
// connection's socket shut down once the deadline has passed; the blocked call then fails as on a
// lost link. Private to this folder.

#include <set>
#include <utility>

#include <sys/types.h>

namespace odbc::detail
{

// While it lives, the socket is shut down for reading and writing if the deadline (seconds from
// now) passes first. A socket of -1 or no seconds: nothing is watched.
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

// Bounds the opening of one connection to a server on serverPort, made on this thread while the
// watch lives. Once the deadline (seconds from now) has passed, each TCP socket to that port that
// came into being during an opening is shut down, provided every opening it may belong to (those
// that began before it) has passed its deadline too and no connection owns it. No seconds or port:
// nothing is watched.
class OpeningDeadline
{
public:
    OpeningDeadline(unsigned seconds, int serverPort);
    ~OpeningDeadline();
    OpeningDeadline(const OpeningDeadline&) = delete;
    OpeningDeadline& operator=(const OpeningDeadline&) = delete;

    bool passed() const;
    // The one TCP socket that came into being since the watch began, bound to localPort and connected
    // to the server's port; it is marked as the connection's own (see releaseSocket). -1 when there
    // is not exactly one.
    int claimSocket(int localPort, int serverPort);

private:
    unsigned long m_token = 0;
    std::set<std::pair<int, ino_t>> m_before;
};

// A socket that claimSocket returned is the connection's again no longer (call before closing it).
void releaseSocket(int socket);

} // namespace odbc::detail
