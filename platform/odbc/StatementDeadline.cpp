#include "odbc/StatementDeadline_p.h"

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <utility>

#include <sys/socket.h>
#include <sys/stat.h>

namespace odbc::detail
{

namespace
{
using Clock = std::chrono::steady_clock;

// The process's sockets as (descriptor, inode) pairs.
std::set<std::pair<int, ino_t>> openSockets()
{
    std::set<std::pair<int, ino_t>> sockets;
    std::error_code error;
    for (std::filesystem::directory_iterator it("/proc/self/fd", error);
         !error && it != std::filesystem::directory_iterator(); it.increment(error))
    {
        const std::string name = it->path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos)
            continue;
        const int fd = std::stoi(name);
        struct stat status;
        if (::fstat(fd, &status) == 0 && S_ISSOCK(status.st_mode))
            sockets.emplace(fd, status.st_ino);
    }
    return sockets;
}

bool isConnectedStream(int fd)
{
    int type = 0;
    socklen_t length = sizeof type;
    sockaddr_storage peer;
    socklen_t peerLength = sizeof peer;
    return ::getsockopt(fd, SOL_SOCKET, SO_TYPE, &type, &length) == 0 && type == SOCK_STREAM &&
           ::getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &peerLength) == 0;
}

// One thread watches every armed deadline; it lives as long as the process.
struct Watch
{
    std::mutex mutex;
    std::condition_variable changed;
    std::map<unsigned long, std::pair<Clock::time_point, int>> armed;
    std::set<unsigned long> passed;
    unsigned long next = 0;
    bool started = false;

    void run()
    {
        std::unique_lock<std::mutex> lock(mutex);
        for (;;)
        {
            if (armed.empty())
            {
                changed.wait(lock);
                continue;
            }
            auto earliest = armed.begin();
            for (auto it = armed.begin(); it != armed.end(); ++it)
                if (it->second.first < earliest->second.first)
                    earliest = it;
            if (Clock::now() >= earliest->second.first)
            {
                ::shutdown(earliest->second.second, SHUT_RDWR);
                passed.insert(earliest->first);
                armed.erase(earliest);
                continue;
            }
            changed.wait_until(lock, earliest->second.first);
        }
    }
};

Watch& watch()
{
    static Watch* instance = new Watch; // never destroyed: its thread may outlive static objects
    return *instance;
}

} // namespace

int openAndFindSocket(const std::function<void()>& open)
{
    // Openings on other threads at the same time add sockets of their own: the answer is then
    // -1, never another connection's socket.
    const std::set<std::pair<int, ino_t>> before = openSockets();
    open();
    int found = -1;
    for (const auto& socket : openSockets())
        if (!before.count(socket) && isConnectedStream(socket.first))
        {
            if (found >= 0)
                return -1;
            found = socket.first;
        }
    return found;
}

StatementDeadline::StatementDeadline(int socket, unsigned seconds)
{
    if (socket < 0 || seconds == 0)
        return;
    Watch& w = watch();
    std::lock_guard<std::mutex> lock(w.mutex);
    if (!w.started)
    {
        std::thread([&w] { w.run(); }).detach();
        w.started = true;
    }
    m_token = ++w.next;
    w.armed[m_token] = {Clock::now() + std::chrono::seconds(seconds), socket};
    w.changed.notify_all();
}

StatementDeadline::~StatementDeadline()
{
    if (m_token == 0)
        return;
    Watch& w = watch();
    std::lock_guard<std::mutex> lock(w.mutex);
    w.armed.erase(m_token);
    w.passed.erase(m_token);
    w.changed.notify_all();
}

bool StatementDeadline::passed() const
{
    if (m_token == 0)
        return false;
    Watch& w = watch();
    std::lock_guard<std::mutex> lock(w.mutex);
    return w.passed.count(m_token) > 0;
}

} // namespace odbc::detail
