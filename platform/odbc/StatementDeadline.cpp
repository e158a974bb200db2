/*
 * Ends calls that block on a silent server by shutting down sockets from one background thread.
 * Deadline objects put an entry with a due time and a token into a shared Watch, and their
 * destructors take it out again; the thread sleeps until the earliest due time and then acts. A
 * statement's entry names its descriptor; an opening's has only a port and the sockets that
 * existed before, so new sockets must be matched to it. claimSocket marks a connection's socket as
 * owned, which keeps it out of that search until releaseSocket. One mutex guards the shared state.
 */
#include "odbc/StatementDeadline_p.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <thread>

#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>

namespace odbc::detail
{

namespace
{
using Clock = std::chrono::steady_clock;
using Socket = std::pair<int, ino_t>;

// The process's sockets as (descriptor, inode) pairs.
std::set<Socket> openSockets()
{
    std::set<Socket> sockets;
    std::error_code error;
    // With an error_code, a directory that cannot be read does not throw; the set then holds what
    // was read so far, possibly nothing.
    for (std::filesystem::directory_iterator it("/proc/self/fd", error);
         !error && it != std::filesystem::directory_iterator(); it.increment(error))
    {
        const std::string name = it->path().filename().string();
        if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos)
            continue;
        const int fd = std::stoi(name);
        struct stat status;
        // The inode tells a new socket from an older one that had the same descriptor number.
        if (::fstat(fd, &status) == 0 && S_ISSOCK(status.st_mode))
            sockets.emplace(fd, status.st_ino);
    }
    return sockets;
}

// The port in host byte order, or -1 for an address that is neither IPv4 nor IPv6, such as a Unix
// socket's.
int portOf(const sockaddr_storage& address)
{
    if (address.ss_family == AF_INET)
        return ntohs(reinterpret_cast<const sockaddr_in&>(address).sin_port);
    if (address.ss_family == AF_INET6)
        return ntohs(reinterpret_cast<const sockaddr_in6&>(address).sin6_port);
    return -1;
}

// The local and the peer port of a connected TCP socket; -1 and -1 for any other descriptor.
std::pair<int, int> tcpPorts(int fd)
{
    int type = 0;
    socklen_t length = sizeof type;
    sockaddr_storage local{}, peer{};
    socklen_t localLength = sizeof local, peerLength = sizeof peer;
    if (::getsockopt(fd, SOL_SOCKET, SO_TYPE, &type, &length) != 0 || type != SOCK_STREAM ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&local), &localLength) != 0 ||
        ::getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &peerLength) != 0)
        return {-1, -1};
    const int localPort = portOf(local), peerPort = portOf(peer);
    if (localPort < 0 || peerPort < 0)
        return {-1, -1};
    return {localPort, peerPort};
}

struct Opening
{
    Clock::time_point due;
    int port = 0;
    const std::set<Socket>* before = nullptr;
};

// One thread watches every armed deadline; it lives as long as the process.
struct Watch
{
    std::mutex mutex;
    std::condition_variable changed;
    // Statement deadlines by token, each with its due time and descriptor. A token moves from here
    // to passed when its socket is shut down.
    std::map<unsigned long, std::pair<Clock::time_point, int>> armed;
    std::set<unsigned long> passed;
    std::map<unsigned long, Opening> openings;
    // Sockets of established connections, which the search for late openings leaves alone.
    std::set<Socket> owned;
    unsigned long next = 0;
    bool started = false;

    void start()
    {
        if (!started)
        {
            // The new thread first waits for the mutex that the caller holds, so its first round
            // already sees the caller's entry.
            std::thread([this] { run(); }).detach();
            started = true;
        }
    }

    // A token for a new entry due then; the caller holds the lock and adds the entry.
    unsigned long enter(Clock::time_point due)
    {
        start();
        armedAt(due);
        // Tokens start at 1, which leaves 0 to mean that nothing is watched.
        return ++next;
    }

    // Wakes the thread when due comes before everything it waits for.
    void armedAt(Clock::time_point due)
    {
        // An entry due earlier wakes the thread anyway, and each round works out the next wake-up
        // from all entries.
        for (const auto& entry : armed)
            if (entry.second.first < due)
                return;
        for (const auto& entry : openings)
            if (entry.second.due < due)
                return;
        changed.notify_all();
    }

    // Shuts down the sockets that only openings past their deadline may have made.
    void shutDownLateOpenings(Clock::time_point now)
    {
        for (const Socket& socket : openSockets())
        {
            if (owned.count(socket))
                continue;
            const int port = tcpPorts(socket.first).second;
            if (port < 0)
                continue;
            bool mayBelong = false, allLate = true;
            for (const auto& entry : openings)
            {
                const Opening& opening = entry.second;
                if (opening.port != port || opening.before->count(socket))
                    continue;
                mayBelong = true;
                // One opening still in time is enough to spare the socket. Say A is due at 10 s
                // and B at 20 s, both to port 5432, and a socket is in neither's before set: at 12
                // s it may be B's and stays open; at 20 s, or once B has ended, it is shut down.
                allLate = allLate && now >= opening.due;
            }
            if (mayBelong && allLate)
                ::shutdown(socket.first, SHUT_RDWR);
        }
    }

    void run()
    {
        std::unique_lock<std::mutex> lock(mutex);
        for (;;)
        {
            const Clock::time_point now = Clock::now();
            // A copy: the entries may go while the wait below has released the lock.
            Clock::time_point wake = Clock::time_point::max();
            for (auto it = armed.begin(); it != armed.end();)
            {
                // The shutdown happens with the mutex held. A StatementDeadline's destructor needs
                // the same mutex, so after it has run the thread cannot hit a descriptor that was
                // closed and given to something else.
                if (now >= it->second.first)
                {
                    ::shutdown(it->second.second, SHUT_RDWR);
                    passed.insert(it->first);
                    it = armed.erase(it);
                    continue;
                }
                wake = std::min(wake, it->second.first);
                ++it;
            }
            bool late = false;
            for (const auto& entry : openings)
            {
                if (now >= entry.second.due)
                    late = true;
                else
                    wake = std::min(wake, entry.second.due);
            }
            if (late)
            {
                // Late openings are looked at again until they end: their sockets may come later.
                shutDownLateOpenings(now);
                wake = std::min(wake, now + std::chrono::milliseconds(100));
            }
            // No entry is left to wait for, so the sleep has no limit; the next armedAt finds both
            // maps empty and notifies. Waking for no reason does no harm, as each round starts
            // again from the clock.
            if (wake == Clock::time_point::max())
                changed.wait(lock);
            else
                changed.wait_until(lock, wake);
        }
    }
};

Watch& watch()
{
    static Watch* instance = new Watch; // never destroyed: its thread may outlive static objects
    return *instance;
}

} // namespace

StatementDeadline::StatementDeadline(int socket, unsigned seconds)
{
    if (socket < 0 || seconds == 0)
        return;
    Watch& w = watch();
    const Clock::time_point due = Clock::now() + std::chrono::seconds(seconds);
    std::lock_guard<std::mutex> lock(w.mutex);
    // enter may notify before the entry exists, but the thread cannot go on until the lock is
    // released, and by then the entry is there.
    m_token = w.enter(due);
    w.armed[m_token] = {due, socket};
}

// Takes the token out of both containers, since it is in armed before the deadline and in passed
// after it.
StatementDeadline::~StatementDeadline()
{
    if (m_token == 0)
        return;
    Watch& w = watch();
    std::lock_guard<std::mutex> lock(w.mutex);
    w.armed.erase(m_token);
    w.passed.erase(m_token);
}

// Asks whether the thread has really shut the socket down, not what the clock says: a deadline
// that is due but not yet handled still reads as false.
bool StatementDeadline::passed() const
{
    if (m_token == 0)
        return false;
    Watch& w = watch();
    std::lock_guard<std::mutex> lock(w.mutex);
    return w.passed.count(m_token) > 0;
}

OpeningDeadline::OpeningDeadline(unsigned seconds, int serverPort)
{
    if (seconds == 0 || serverPort <= 0)
        return;
    // The snapshot must be taken before the connection attempt starts, or the new socket would
    // count as an old one. The watch keeps a pointer to it, so this object must stay where it is
    // until its destructor has removed the entry.
    m_before = openSockets();
    Watch& w = watch();
    const Clock::time_point due = Clock::now() + std::chrono::seconds(seconds);
    std::lock_guard<std::mutex> lock(w.mutex);
    m_token = w.enter(due);
    w.openings[m_token] = Opening{due, serverPort, &m_before};
}

OpeningDeadline::~OpeningDeadline()
{
    if (m_token == 0)
        return;
    Watch& w = watch();
    std::lock_guard<std::mutex> lock(w.mutex);
    w.openings.erase(m_token);
}

// Goes by the clock alone, so it is true after the due time even if no socket was found to shut
// down.
bool OpeningDeadline::passed() const
{
    if (m_token == 0)
        return false;
    Watch& w = watch();
    std::lock_guard<std::mutex> lock(w.mutex);
    return Clock::now() >= w.openings.at(m_token).due;
}

int OpeningDeadline::claimSocket(int localPort, int serverPort)
{
    // Unwatched, m_before is empty: every socket of the process is looked at.
    Socket found{-1, 0};
    for (const Socket& socket : openSockets())
    {
        if (m_before.count(socket) || tcpPorts(socket.first) != std::make_pair(localPort, serverPort))
            continue;
        // A second match makes the answer ambiguous. A duplicated descriptor counts too: it has
        // the same inode but another number, so it is a separate pair.
        if (found.first >= 0)
            return -1;
        found = socket;
    }
    if (found.first < 0)
        return -1;
    Watch& w = watch();
    std::lock_guard<std::mutex> lock(w.mutex);
    w.owned.insert(found);
    return found.first;
}

// Matches by descriptor number alone, whatever the inode. A number left in the set would keep its
// old pair marked as owned after the close.
void releaseSocket(int socket)
{
    if (socket < 0)
        return;
    Watch& w = watch();
    std::lock_guard<std::mutex> lock(w.mutex);
    for (auto it = w.owned.begin(); it != w.owned.end();)
        it = it->first == socket ? w.owned.erase(it) : std::next(it);
}

} // namespace odbc::detail
