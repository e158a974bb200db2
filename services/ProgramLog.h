#pragma once
// A program's log: set up from the installation's log settings before the first log line and
// written whole into one file the program names. log4cxx stays in the source.

#include <filesystem>
#include <string_view>
#include <vector>

#include <csignal>

#include <sys/types.h>

namespace KTV
{

// The process's log, set up once by the program's main before anything logs: the thresholds and
// appenders the installation's log settings name (DataPaths::loggingConfigFile(); without that
// file WARN and above), and one file that takes every event passing them and every console line
// of the system (writeConsoleLine) in place of the console. Until the program names the file the
// log is held in memory (at most 16 MiB), so a file the program can name only later (in a folder
// it makes) still gets the whole log. With the console on (the argument, or a console appender
// the settings name) the events and the console lines also go to standard error, never among
// what a program writes to standard output.
// Static members only; thread-safe.
class ProgramLog
{
public:
    // Sets the log up; later calls change nothing. settings: the log settings file when the
    // environment does not name the program's installation yet (empty: the environment's).
    static void setUp(bool console);
    static void setUp(bool console, const std::filesystem::path& settings);
    static bool isSetUp();
    static bool console();

    // Writes what was held and everything after it into the file (created or emptied). False,
    // errno set, when it cannot be opened or a file is open already; the log stays held.
    static bool open(const std::filesystem::path& file);
    // No file will be named: the held log is dropped and nothing more is held.
    static void withoutFile();
    // Renames the open file (in its file system), which goes on taking the log. False, errno set,
    // when the rename fails or no file is open.
    static bool move(const std::filesystem::path& file);
    // The open file; empty when none is open.
    static std::filesystem::path file();

    // From here on a fatal signal (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, and the requests to
    // stop SIGTERM, SIGINT and SIGHUP unless they were ignored) first stops the child processes
    // named by stopOnFatalSignal, moves the open file to the place last named by keepOnCrash (when
    // one is named), removes the folders last named by removeOnFatalSignal and writes
    // "<program>: ended by signal N; the log: FILE" on standard error ("...; no log was kept" when
    // no file was open); the signal then takes its earlier course (a sanitizer's report, a core
    // dump, the end of the process by a request to stop). A file being opened or moved is seen
    // whole: a request to stop waits for it. A request to stop that the caller's thread held back
    // (inherited from whoever started the program) is taken from here on, one that came already at
    // once. A process forked from this one does none of it before it runs its own program.
    static void noteFatalSignals(const char* program);
    // A child process (at most 32 at a time) that a fatal signal stops: SIGTERM to it (and to its
    // process group when it leads one, group), SIGKILL after two seconds to what is left, each
    // waited for. Named after a fatal signal came, it is killed at once. Thread-safe.
    static void stopOnFatalSignal(pid_t child, bool group);
    // The child is no longer stopped by a fatal signal; call it before the child is reaped, whose
    // number may then be another process's.
    static void forgetOnFatalSignal(pid_t child);
    // The requests to stop (SIGTERM, SIGINT, SIGHUP), which the caller holds back on its thread
    // while it forks a child and names it.
    static void stopRequests(sigset_t& set);
    // Where a fatal signal moves the open file (in its file system); empty: it stays.
    static void keepOnCrash(const std::filesystem::path& file);
    // The folders (at most four) a fatal signal removes with all they hold, such as a run's work
    // folders; empty: none.
    static void removeOnFatalSignal(const std::vector<std::filesystem::path>& folders);

    // Writes the text into the log as it is (another program's output), one line end added when
    // it lacks its last one; held as the events are.
    static void append(std::string_view text);
};

} // namespace KTV
