#include "services/ProgramLog.h"

#include "services/ConsoleLine.h"
#include "services/CustomLevels.h"
#include "services/DataPaths.h"
#include "services/Logger.h"

#include <log4cxx/appenderskeleton.h>
#include <log4cxx/consoleappender.h>
#include <log4cxx/helpers/transcoder.h>
#include <log4cxx/logger.h>
#include <log4cxx/patternlayout.h>
#include <log4cxx/propertyconfigurator.h>
#include <log4cxx/spi/loggingevent.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <mutex>
#include <string>
#include <system_error>
#include <vector>

#include <climits>
#include <csignal>
#include <cstring>

#include <dirent.h>
#include <execinfo.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace KTV
{
namespace
{

const std::size_t kMostHeldBytes = std::size_t(16) << 20;

// What a fatal signal's handler reads: fixed buffers, no locks.
char g_crashFile[PATH_MAX];  // the open file
char g_crashPlace[PATH_MAX]; // where it goes
char g_crashProgram[64];
// The faults, then the requests to stop (raised again once handled).
const int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTERM, SIGINT, SIGHUP};
constexpr std::size_t kFirstStopSignal = 5;
struct sigaction g_previous[sizeof kFatalSignals / sizeof kFatalSignals[0]];
// The folders a fatal signal removes; g_removedCount of them are whole.
constexpr std::size_t kMostRemoved = 4;
char g_removed[kMostRemoved][PATH_MAX];
volatile std::sig_atomic_t g_removedCount = 0;
// The children a fatal signal stops: a slot holds a child's number (0 when free, -1 while it is
// filled) and whether it leads its process group.
constexpr std::size_t kMostChildren = 32;
std::atomic<pid_t> g_children[kMostChildren];
std::atomic<bool> g_childGroups[kMostChildren];
// Set once a fatal signal's handler began stopping the children.
std::atomic<bool> g_stopping{false};
// The process that noted the fatal signals (a child forked from it is another).
std::atomic<pid_t> g_owner{0};
// Set while a thread creates, moves or places the log file (g_crashFile, g_crashPlace), its
// requests to stop held back: a handler on another thread waits for the change to be whole.
std::atomic<int> g_fileChanges{0};
static_assert(std::atomic<pid_t>::is_always_lock_free && std::atomic<bool>::is_always_lock_free &&
                  std::atomic<int>::is_always_lock_free,
              "a signal handler reads them");

void copyPath(char* to, const fs::path& from)
{
    const std::string text = from.string();
    const std::size_t length = text.size() < PATH_MAX ? text.size() : 0;
    std::memcpy(to, text.data(), length);
    to[length] = '\0';
}

void writeText(const char* text)
{
    for (std::size_t left = std::strlen(text); left > 0;)
    {
        const ssize_t written = ::write(2, text, left);
        if (written <= 0)
            return;
        text += written;
        left -= std::size_t(written);
    }
}

// Removes what the folder holds with system calls alone (a signal handler's), depth first; an entry
// that comes back while it runs (another thread writing) is tried again a few times.
void removeEntries(int folder, int depth)
{
    alignas(8) char entries[4096];
    for (int pass = 0; pass < 4; ++pass)
    {
        bool removedAll = true, sawAny = false;
        ::lseek(folder, 0, SEEK_SET);
        for (long got; (got = ::syscall(SYS_getdents64, folder, entries, sizeof entries)) > 0;)
            for (long at = 0; at < got;)
            {
                const auto* entry = reinterpret_cast<const struct dirent64*>(entries + at);
                at += entry->d_reclen;
                const char* name = entry->d_name;
                if (name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0')))
                    continue;
                sawAny = true;
                if (::unlinkat(folder, name, 0) == 0)
                    continue;
                if (errno == EISDIR && depth < 64)
                {
                    const int below = ::openat(folder, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
                    if (below >= 0)
                    {
                        removeEntries(below, depth + 1);
                        ::close(below);
                    }
                }
                if (::unlinkat(folder, name, AT_REMOVEDIR) != 0)
                    removedAll = false;
            }
        if (!sawAny || removedAll)
            return;
    }
}

void removeFolder(const char* path)
{
    const int folder = ::open(path, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (folder < 0)
        return;
    removeEntries(folder, 0);
    ::close(folder);
    ::rmdir(path);
}

void sleepMilliseconds(int milliseconds)
{
    ::poll(nullptr, 0, milliseconds);
}

void stopRequestSet(sigset_t& set)
{
    sigemptyset(&set);
    for (std::size_t k = kFirstStopSignal; k < sizeof kFatalSignals / sizeof kFatalSignals[0]; ++k)
        sigaddset(&set, kFatalSignals[k]);
}

// A change of the log file that a fatal signal sees whole or not at all: the thread's requests
// to stop wait for its end, and a handler on another thread waits for it (a file created but not
// yet named to the handler would otherwise go with the staged folder).
class FileChange
{
public:
    FileChange()
    {
        sigset_t stops;
        stopRequestSet(stops);
        ::pthread_sigmask(SIG_BLOCK, &stops, &m_previous);
        g_fileChanges.fetch_add(1);
    }
    ~FileChange()
    {
        g_fileChanges.fetch_sub(1);
        ::pthread_sigmask(SIG_SETMASK, &m_previous, nullptr);
    }
    FileChange(const FileChange&) = delete;
    FileChange& operator=(const FileChange&) = delete;

private:
    sigset_t m_previous;
};

// A fault on the changing thread itself waits no longer than this.
void awaitFileChange()
{
    for (int waited = 0; g_fileChanges.load() > 0 && waited < 2000; waited += 5)
        sleepMilliseconds(5);
}

enum class ChildState
{
    Running,
    Ended, // not reaped yet: its number and group stay its own
    Gone,  // reaped elsewhere
};

// waitid is the plain system call (as are the others the handler makes).
ChildState stateOf(pid_t child)
{
    siginfo_t info = {};
    if (::waitid(P_PID, id_t(child), &info, WEXITED | WNOHANG | WNOWAIT) != 0)
        return errno == EINTR ? ChildState::Running : ChildState::Gone;
    return info.si_pid == child ? ChildState::Ended : ChildState::Running;
}

// Waits up to the time for the children not yet ended; each that ended gets what is left of its
// group killed and is reaped.
void awaitChildren(const pid_t* children, const bool* groups, bool* ended, std::size_t count,
                   long milliseconds)
{
    for (long waited = 0;; waited += 10)
    {
        bool all = true;
        for (std::size_t k = 0; k < count; ++k)
        {
            if (ended[k])
                continue;
            const ChildState state = stateOf(children[k]);
            if (state == ChildState::Running)
            {
                all = false;
                continue;
            }
            ended[k] = true;
            if (state == ChildState::Ended)
            {
                if (groups[k])
                    ::kill(-children[k], SIGKILL);
                ::waitpid(children[k], nullptr, WNOHANG);
            }
        }
        if (all || waited >= milliseconds)
            return;
        sleepMilliseconds(10);
    }
}

// SIGTERM to every named child (and its group), SIGKILL after two seconds to what is left.
void stopChildren()
{
    g_stopping.store(true);
    pid_t children[kMostChildren];
    bool groups[kMostChildren];
    bool ended[kMostChildren];
    std::size_t count = 0;
    for (std::size_t k = 0; k < kMostChildren; ++k)
    {
        const pid_t child = g_children[k].load();
        if (child <= 0)
            continue;
        children[count] = child;
        groups[count] = g_childGroups[k].load();
        ended[count] = false;
        if (groups[count])
            ::kill(-child, SIGTERM);
        ::kill(child, SIGTERM);
        ++count;
    }
    if (count == 0)
        return;
    awaitChildren(children, groups, ended, count, 2000);
    for (std::size_t k = 0; k < count; ++k)
        if (!ended[k])
        {
            if (groups[k])
                ::kill(-children[k], SIGKILL);
            ::kill(children[k], SIGKILL);
        }
    awaitChildren(children, groups, ended, count, 2000);
}

// The calls of the thread a fault stopped: where it came from, for the one who reads the log.
void writeCalls(void* const* calls, int count, const char* log)
{
    const char* const heading = "the faulting thread's calls:\n";
    writeText(heading);
    ::backtrace_symbols_fd(calls, count, 2);
    if (!log[0])
        return;
    const int file = ::open(log, O_WRONLY | O_APPEND | O_CLOEXEC);
    if (file < 0)
        return;
    if (::write(file, heading, std::strlen(heading)) > 0)
        ::backtrace_symbols_fd(calls, count, file);
    ::close(file);
}

void onFatalSignal(int signal)
{
    // Taken first, before the handler's own calls bury them.
    void* calls[32];
    const bool fault = signal == SIGSEGV || signal == SIGBUS || signal == SIGFPE || signal == SIGILL;
    const int callCount = fault ? ::backtrace(calls, 32) : 0;
    const char* log = g_crashFile;
    // A process forked from this one, before it runs its own program, leaves the run's children,
    // log and folders alone.
    const bool owner = ::getpid() == g_owner.load();
    if (owner)
    {
        // First the children, which write into the folders removed below.
        stopChildren();
        awaitFileChange();
        if (g_crashFile[0] && g_crashPlace[0] && ::rename(g_crashFile, g_crashPlace) == 0)
            log = g_crashPlace;
        for (std::sig_atomic_t k = 0; k < g_removedCount; ++k)
            removeFolder(g_removed[k]);
    }
    char number[16];
    int at = sizeof number - 1;
    number[at] = '\0';
    for (int value = signal; value > 0 || at == int(sizeof number) - 1; value /= 10)
        number[--at] = char('0' + value % 10);
    if (owner)
    {
        writeText(g_crashProgram);
        writeText(": ended by signal ");
        writeText(number + at);
        if (log[0])
        {
            writeText("; the log: ");
            writeText(log);
        }
        else
            writeText("; no log was kept");
        writeText("\n");
        if (callCount > 0)
            writeCalls(calls, callCount, log);
    }
    // The earlier course: the fault comes again, abort raises again; a request to stop is
    // raised again, to be taken once the handler returns.
    for (std::size_t k = 0; k < sizeof kFatalSignals / sizeof kFatalSignals[0]; ++k)
        if (kFatalSignals[k] == signal)
        {
            ::sigaction(signal, &g_previous[k], nullptr);
            if (k >= kFirstStopSignal)
                ::raise(signal);
        }
}

// The file and what waits for it; every line of the log passes here.
class LogFile
{
public:
    void write(std::string line)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_descriptor >= 0)
            writeAll(line);
        else if (m_holding && m_heldBytes + line.size() <= kMostHeldBytes)
        {
            m_heldBytes += line.size();
            m_held.push_back(std::move(line));
        }
        else if (m_holding)
            ++m_dropped;
    }

    bool open(const fs::path& file)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_descriptor >= 0)
        {
            errno = EEXIST;
            return false;
        }
        // The file is named to a fatal signal's handler with what was held in it.
        const FileChange change;
        const int descriptor = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (descriptor < 0)
            return false;
        m_descriptor = descriptor;
        m_file = file;
        copyPath(g_crashFile, file);
        for (const std::string& line : m_held)
            writeAll(line);
        if (m_dropped > 0)
            writeAll(std::to_string(m_dropped) +
                     " lines of the log were dropped while it waited for its file\n");
        release();
        return true;
    }

    void withoutFile()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        release();
    }

    bool move(const fs::path& file)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_descriptor < 0)
        {
            errno = ENOENT;
            return false;
        }
        const FileChange change;
        std::error_code error;
        fs::rename(m_file, file, error);
        if (error)
        {
            errno = error.value();
            return false;
        }
        m_file = file;
        copyPath(g_crashFile, file);
        return true;
    }

    fs::path file()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_file;
    }

private:
    void release()
    {
        m_holding = false;
        m_held = {};
        m_heldBytes = 0;
        m_dropped = 0;
    }

    // A failed write is dropped, as a console line would be.
    void writeAll(const std::string& line)
    {
        const char* at = line.data();
        std::size_t left = line.size();
        while (left > 0)
        {
            const ssize_t written = ::write(m_descriptor, at, left);
            if (written < 0 && errno == EINTR)
                continue;
            if (written <= 0)
                return;
            at += written;
            left -= std::size_t(written);
        }
    }

    std::mutex m_mutex;
    int m_descriptor = -1; // kept open to the end of the process, through renames
    fs::path m_file;
    bool m_holding = true;
    std::vector<std::string> m_held;
    std::size_t m_heldBytes = 0;
    std::size_t m_dropped = 0;
};

LogFile& logFile()
{
    // Never destroyed: threads and static destructors may log to the end of the process.
    static LogFile* file = new LogFile();
    return *file;
}

// Every event that passes the thresholds, as one line of the file.
class FileLogAppender : public log4cxx::AppenderSkeleton
{
public:
    FileLogAppender()
        : m_layout(std::make_shared<log4cxx::PatternLayout>(LOG4CXX_STR("%d{ISO8601} %-5p %c - %m%n")))
    {
    }

    void close() override {}
    bool requiresLayout() const override { return false; }

protected:
    void append(const log4cxx::spi::LoggingEventPtr& event, log4cxx::helpers::Pool& pool) override
    {
        log4cxx::LogString text;
        m_layout->format(text, event, pool);
        std::string line;
        log4cxx::helpers::Transcoder::encode(text, line);
        logFile().write(std::move(line));
    }

private:
    std::shared_ptr<log4cxx::PatternLayout> m_layout;
};

struct SetUp
{
    std::mutex mutex;
    bool done = false;
    std::atomic<bool> console{false};
    std::shared_ptr<FileLogAppender> appender;
};

SetUp& setUpState()
{
    static SetUp* state = new SetUp();
    return *state;
}

// A console line is a line of the log: shown with the log, on standard error (never among a
// program's report on standard output).
bool takeConsoleLine(std::string_view text, ConsoleStream& stream)
{
    std::string line(text);
    line.push_back('\n');
    logFile().write(std::move(line));
    stream = ConsoleStream::Error;
    return setUpState().console.load();
}

bool hasConsoleAppender(const log4cxx::LoggerPtr& logger)
{
    for (const log4cxx::AppenderPtr& appender : logger->getAllAppenders())
        if (log4cxx::cast<log4cxx::ConsoleAppender>(appender))
            return true;
    return false;
}

} // namespace

void ProgramLog::setUp(bool console)
{
    setUp(console, fs::path());
}

void ProgramLog::setUp(bool console, const fs::path& settingsFile)
{
    SetUp& state = setUpState();
    std::lock_guard<std::mutex> lock(state.mutex);
    if (state.done)
        return;
    state.done = true;
    log4cxx::CustomLevels::registerClass();
    const log4cxx::LoggerPtr root = log4cxx::Logger::getRootLogger();
    state.appender = std::make_shared<FileLogAppender>();
    // Held from here: finding the settings may log already.
    root->addAppender(state.appender);
    setConsoleLineSink(&takeConsoleLine);
    const std::string settings =
        settingsFile.empty() ? DataPaths::loggingConfigFile() : settingsFile.string();
    std::error_code error;
    const bool found = fs::is_regular_file(settings, error);
    if (found)
    {
        // The settings replace the root's appenders: the file's goes back after them.
        log4cxx::PropertyConfigurator::configure(log4cxx::File(settings));
        root->addAppender(state.appender);
    }
    else
        root->setLevel(log4cxx::Level::getWarn());
    const bool settingsConsole = hasConsoleAppender(root);
    if (console && !settingsConsole)
    {
        auto shown = std::make_shared<log4cxx::ConsoleAppender>(
            std::make_shared<log4cxx::PatternLayout>(LOG4CXX_STR("%-5p %c - %m%n")),
            log4cxx::ConsoleAppender::getSystemErr());
        root->addAppender(shown);
    }
    state.console = console || settingsConsole;
    if (!found)
        Logger("morvane.utils.programlog")
            .warn("no log settings at " + settings + ": the log holds WARN and ERROR events");
}

bool ProgramLog::isSetUp()
{
    SetUp& state = setUpState();
    std::lock_guard<std::mutex> lock(state.mutex);
    return state.done;
}

bool ProgramLog::console()
{
    return setUpState().console.load();
}

bool ProgramLog::open(const fs::path& file)
{
    return logFile().open(file);
}

void ProgramLog::withoutFile()
{
    logFile().withoutFile();
}

bool ProgramLog::move(const fs::path& file)
{
    return logFile().move(file);
}

fs::path ProgramLog::file()
{
    return logFile().file();
}

void ProgramLog::noteFatalSignals(const char* program)
{
    static bool noted = false;
    if (noted)
        return;
    noted = true;
    std::strncpy(g_crashProgram, program, sizeof g_crashProgram - 1);
    g_owner.store(::getpid());
    // The first call loads the unwinder, which allocates: done here, not in a fault's handler.
    void* warm[1];
    ::backtrace(warm, 1);
    for (std::size_t k = 0; k < sizeof kFatalSignals / sizeof kFatalSignals[0]; ++k)
    {
        struct sigaction action = {};
        action.sa_handler = &onFatalSignal;
        // A second request to stop waits for the first one's handler, which stops the children.
        stopRequests(action.sa_mask);
        ::sigaction(kFatalSignals[k], &action, &g_previous[k]);
        // A request to stop that the program was started to ignore (nohup, a background job)
        // stays ignored.
        if (k >= kFirstStopSignal && g_previous[k].sa_handler == SIG_IGN)
            ::sigaction(kFatalSignals[k], &g_previous[k], nullptr);
    }
    // A request to stop held back by whoever started the program is taken from here, one that came
    // already at once.
    sigset_t taken;
    sigemptyset(&taken);
    for (std::size_t k = kFirstStopSignal; k < sizeof kFatalSignals / sizeof kFatalSignals[0]; ++k)
        if (g_previous[k].sa_handler != SIG_IGN)
            sigaddset(&taken, kFatalSignals[k]);
    ::pthread_sigmask(SIG_UNBLOCK, &taken, nullptr);
}

void ProgramLog::removeOnFatalSignal(const std::vector<fs::path>& folders)
{
    g_removedCount = 0;
    std::size_t count = 0;
    for (const fs::path& folder : folders)
        if (count < kMostRemoved && !folder.empty() && folder.string().size() < PATH_MAX)
            copyPath(g_removed[count++], folder);
    g_removedCount = std::sig_atomic_t(count);
}

void ProgramLog::stopOnFatalSignal(pid_t child, bool group)
{
    if (child <= 0)
        return;
    // A slot is claimed (-1) before it is filled: the handler takes only whole ones.
    for (std::size_t k = 0; k < kMostChildren; ++k)
    {
        pid_t free = 0;
        if (!g_children[k].compare_exchange_strong(free, -1))
            continue;
        g_childGroups[k].store(group);
        g_children[k].store(child);
        break;
    }
    // A handler that began before the child was named does not see it.
    if (g_stopping.load())
    {
        if (group)
            ::kill(-child, SIGKILL);
        ::kill(child, SIGKILL);
    }
}

void ProgramLog::forgetOnFatalSignal(pid_t child)
{
    if (child <= 0)
        return;
    for (std::size_t k = 0; k < kMostChildren; ++k)
    {
        pid_t named = child;
        g_children[k].compare_exchange_strong(named, 0);
    }
}

void ProgramLog::stopRequests(sigset_t& set)
{
    stopRequestSet(set);
}

void ProgramLog::keepOnCrash(const fs::path& file)
{
    const FileChange change;
    copyPath(g_crashPlace, file);
}

void ProgramLog::append(std::string_view text)
{
    std::string lines(text);
    if (!lines.empty() && lines.back() != '\n')
        lines.push_back('\n');
    logFile().write(std::move(lines));
}

} // namespace KTV
