#include "apps/mainjob/VirtualDisplay.h"

#include "apps/mainjob/ChildProcess.h"

#include <openssl/rand.h>

#include <X11/Xauth.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace KTV::mainjob
{
namespace
{

const char* const kServer = "/usr/bin/Xvfb";

// A fresh MIT-MAGIC-COOKIE-1 entry for any display (family "wild", no display number), in a new
// file of mode 0600: the server takes every cookie of its file, and a client finds this one
// whatever display the server picks.
void writeAuthority(const fs::path& file)
{
    unsigned char cookie[16];
    if (RAND_bytes(cookie, sizeof cookie) != 1)
        throw std::runtime_error("no random bytes for the X server's cookie");
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        throw std::runtime_error(file.string() + ": " + std::strerror(errno));
    FILE* out = ::fdopen(fd, "wb");
    if (!out)
    {
        ::close(fd);
        throw std::runtime_error(file.string() + ": " + std::strerror(errno));
    }
    char empty[] = "";
    char name[] = "MIT-MAGIC-COOKIE-1";
    Xauth entry{};
    entry.family = FamilyWild;
    entry.address = empty;
    entry.number = empty;
    entry.name = name;
    entry.name_length = sizeof name - 1;
    entry.data = reinterpret_cast<char*>(cookie);
    entry.data_length = sizeof cookie;
    const bool written = XauWriteAuth(out, &entry) == 1;
    if (std::fclose(out) != 0 || !written)
        throw std::runtime_error(file.string() + ": the cookie cannot be written");
}

// The server's last error line ("(EE) text"), else its last line.
std::string lastMessage(const fs::path& log)
{
    std::ifstream in(log);
    std::string line, last, error;
    while (std::getline(in, line))
    {
        if (line.find_first_not_of(" \t") == std::string::npos)
            continue;
        last = line;
        if (line.compare(0, 5, "(EE) ") == 0 && line.find_first_not_of(' ', 5) != std::string::npos)
            error = line.substr(5);
    }
    return error.empty() ? last : error;
}

} // namespace

VirtualDisplay::VirtualDisplay(const fs::path& folder, const std::string& screen, double seconds)
    : m_authority(folder / "Xauthority")
{
    writeAuthority(m_authority);
    const fs::path log = folder / "Xvfb.log";
    int fds[2] = {-1, -1};
    if (::pipe2(fds, O_CLOEXEC) != 0)
        throw std::runtime_error(std::string("no pipe for the X server: ") + std::strerror(errno));
    const int output = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    const int input = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    // Made before the fork: the child runs nothing but system calls until the server starts. The
    // server keeps its state when its last client leaves (-noreset): the host and the export station
    // connect one after the other, and a client that came while it reset found no display.
    const std::vector<std::string> arguments = {
        kServer, "-displayfd", std::to_string(fds[1]), "-screen", "0", screen, "-noreset", "-nolisten",
        "tcp",   "-auth",      m_authority.string()};
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    if (output >= 0 && input >= 0)
        m_pid = forkNamedChild(false);
    const int failure = errno;
    if (m_pid == 0)
    {
        // The child keeps the pipe's writing end (its number is on the command line).
        ::fcntl(fds[1], F_SETFD, 0);
        ::dup2(input, 0);
        ::dup2(output, 1);
        ::dup2(output, 2);
        ::execv(kServer, argv.data());
        ::_exit(127);
    }
    ::close(fds[1]);
    for (const int fd : {output, input})
        if (fd >= 0)
            ::close(fd);
    if (m_pid < 0)
    {
        ::close(fds[0]);
        throw std::runtime_error(std::string("cannot start ") + kServer + ": " + std::strerror(failure));
    }

    // The server writes its display number and a line end once it takes connections, and closes
    // the pipe; an end of the pipe before that is the server's end.
    std::string number;
    bool ended = false;
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (number.find('\n') == std::string::npos && !ended)
    {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            break;
        pollfd p{fds[0], POLLIN, 0};
        const int ready = ::poll(&p, 1, int(left.count()));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            break;
        char chunk[32];
        const ssize_t n = ::read(fds[0], chunk, sizeof chunk);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            ended = true;
        else
            number.append(chunk, std::size_t(n));
    }
    ::close(fds[0]);
    const std::size_t newline = number.find('\n');
    number = number.substr(0, newline);
    if (newline == std::string::npos || number.empty() ||
        number.find_first_not_of("0123456789") != std::string::npos)
    {
        stop();
        const std::string message = lastMessage(log);
        throw std::runtime_error(std::string(kServer) +
                                 (ended ? " ended before it named its display"
                                        : " named no display within " + std::to_string(int(seconds)) + " s") +
                                 (message.empty() ? std::string() : ": " + message));
    }
    m_display = ":" + number;
}

VirtualDisplay::~VirtualDisplay()
{
    stop();
}

void VirtualDisplay::stop()
{
    if (m_pid <= 0)
        return;
    ::kill(m_pid, SIGTERM);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    bool killed = false;
    while (!reapIfEnded(m_pid, false))
    {
        if (!killed && std::chrono::steady_clock::now() > end)
        {
            ::kill(m_pid, SIGKILL);
            killed = true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    m_pid = -1;
}

} // namespace KTV::mainjob
