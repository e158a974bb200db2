#include "apps/mainjob/WindowJob.h"

#include "apps/mainjob/CaseFiles.h"
#include "apps/mainjob/ChildProcess.h"
#include "apps/mainjob/RunLogFile.h"
#include "apps/mainjob/StagedOutput.h"
#include "apps/mainjob/VirtualDisplay.h"
#include "data/files/XmlCaseDAO.h"
#include "services/AtomicFiles.h"
#include "services/Environment.h"
#include "services/ProgramLog.h"

#include <openssl/rand.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace fs = std::filesystem;

namespace KTV::mainjob
{
namespace
{

const double kStationSeconds = 240.0;

class WindowStepError : public std::runtime_error
{
public:
    WindowStepError(const std::string& step, const std::string& reason)
        : std::runtime_error(step + ": " + reason)
    {
    }
};

std::string slurp(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void writeFile(const fs::path& file, const std::string& bytes)
{
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
    if (!out.flush())
        throw std::runtime_error(file.string() + ": cannot be written");
}

void copyFile(const fs::path& from, const fs::path& to)
{
    fs::create_directories(to.parent_path());
    fs::copy_file(from, to, fs::copy_options::overwrite_existing);
}

// A per-run secret: 16 random bytes from OpenSSL as 32 hex digits.
std::string randomHex()
{
    unsigned char bytes[16];
    if (RAND_bytes(bytes, sizeof bytes) != 1)
        throw std::runtime_error("no random bytes for the session");
    std::ostringstream text;
    for (unsigned char b : bytes)
        text << std::hex << std::setw(2) << std::setfill('0') << int(b);
    return text.str();
}

// A child process in a process group of its own, stopped with its group by the destructor or by a
// fatal signal of the run.
class Child
{
public:
    Child(const std::vector<std::string>& arguments,
          const std::map<std::string, std::optional<std::string>>& env, const fs::path& output,
          bool pipeOutput)
    {
        std::vector<std::string> entries;
        for (char** e = environ; *e; ++e)
        {
            const std::string entry = *e;
            const std::string name = entry.substr(0, entry.find('='));
            if (!env.count(name))
                entries.push_back(entry);
        }
        for (const auto& [name, value] : env)
            if (value)
                entries.push_back(name + "=" + *value);
        std::vector<char*> argv, envp;
        for (const std::string& a : arguments)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        for (const std::string& e : entries)
            envp.push_back(const_cast<char*>(e.c_str()));
        envp.push_back(nullptr);
        int fds[2] = {-1, -1};
        if (pipeOutput && ::pipe(fds) != 0)
            throw std::runtime_error(std::string("no pipe: ") + std::strerror(errno));
        const int log = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (log < 0)
            throw std::runtime_error(output.string() + ": " + std::strerror(errno));
        m_pid = forkNamedChild(true);
        if (m_pid < 0)
            throw std::runtime_error(std::string("cannot start ") + arguments[0] + ": " +
                                     std::strerror(errno));
        if (m_pid == 0)
        {
            ::dup2(pipeOutput ? fds[1] : log, 1);
            ::dup2(log, 2);
            const int null = ::open("/dev/null", O_RDONLY);
            ::dup2(null, 0);
            ::execve(argv[0], argv.data(), envp.data());
            ::_exit(127);
        }
        ::close(log);
        if (pipeOutput)
        {
            ::close(fds[1]);
            m_out = fds[0];
        }
    }
    ~Child()
    {
        stop(SIGTERM);
        if (m_out >= 0)
            ::close(m_out);
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    // The process's id; -1 once it has ended and been waited for.
    pid_t pid() const { return m_pid; }
    int output() const { return m_out; }

    // The exit status once ended, or nothing after the time limit.
    std::optional<int> wait(double seconds)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (m_pid > 0)
        {
            // What the child left in its group is killed with it.
            if (const std::optional<int> status = reapIfEnded(m_pid, true))
            {
                m_pid = -1;
                m_status = status;
                return m_status;
            }
            if (std::chrono::steady_clock::now() > end)
                return std::nullopt;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return m_status;
    }

    // Stops the child's group by its PID: the signal, then SIGKILL after two seconds.
    std::optional<int> stop(int signal)
    {
        if (m_pid <= 0)
            return m_status;
        ::kill(-m_pid, signal);
        ::kill(m_pid, signal);
        std::optional<int> status = wait(2.0);
        if (!status && m_pid > 0)
        {
            ::kill(-m_pid, SIGKILL);
            ::kill(m_pid, SIGKILL);
            status = wait(2.0);
        }
        m_status = status;
        return status;
    }

private:
    pid_t m_pid = -1; // also its process group's number
    int m_out = -1;
    std::optional<int> m_status;
};

// The server's first lines ("port", "ca", "session", "key"), read within the limit.
std::map<std::string, std::string> serverLines(Child& server, double seconds)
{
    std::map<std::string, std::string> lines;
    std::string buffer;
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!(lines.count("port") && lines.count("ca") && lines.count("session") && lines.count("key")))
    {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            throw WindowStepError("server", "no port, CA, session and key within " +
                                                std::to_string(int(seconds)) + " s");
        pollfd p{server.output(), POLLIN, 0};
        if (::poll(&p, 1, int(left.count())) <= 0)
            continue;
        char chunk[512];
        const ssize_t n = ::read(server.output(), chunk, sizeof chunk);
        if (n <= 0)
            throw WindowStepError("server", "quorvane-orderserver ended before it was ready");
        buffer.append(chunk, std::size_t(n));
        std::size_t newline;
        while ((newline = buffer.find('\n')) != std::string::npos)
        {
            const std::string line = buffer.substr(0, newline);
            buffer.erase(0, newline + 1);
            const std::size_t space = line.find(' ');
            if (space != std::string::npos)
                lines[line.substr(0, space)] = line.substr(space + 1);
        }
    }
    return lines;
}

// One request of the server's record: method, path without its query, body.
struct RecordedRequest
{
    std::string method;
    std::string path;
    std::size_t bodyBytes = 0;
    std::string body;
};

std::vector<RecordedRequest> readRecord(const fs::path& file)
{
    std::vector<RecordedRequest> requests;
    std::istringstream in(slurp(file));
    std::string line;
    while (std::getline(in, line))
    {
        for (const char* method : {"GET ", "POST ", "PUT "})
            if (line.compare(0, std::strlen(method), method) == 0)
            {
                RecordedRequest request;
                request.method = std::string(method, std::strlen(method) - 1);
                request.path = line.substr(request.method.size() + 1);
                request.path = request.path.substr(0, request.path.find('?'));
                requests.push_back(request);
            }
        if (!requests.empty() && line.compare(0, 13, "Body-Length: ") == 0)
        {
            // The body's bytes follow the line, whatever they hold.
            RecordedRequest& request = requests.back();
            request.bodyBytes = std::stoul(line.substr(13));
            request.body.resize(request.bodyBytes);
            in.read(request.body.data(), std::streamsize(request.bodyBytes));
            request.body.resize(std::size_t(in.gcount()));
        }
    }
    return requests;
}

// The value of the field in a form body ("a=1&b=x+y%21"), decoded; empty without the field.
std::string formField(const std::string& body, const std::string& name)
{
    for (std::size_t at = 0; at < body.size();)
    {
        const std::size_t end = std::min(body.find('&', at), body.size());
        const std::string pair = body.substr(at, end - at);
        at = end + 1;
        if (pair.compare(0, name.size() + 1, name + "=") != 0)
            continue;
        std::string value;
        for (std::size_t k = name.size() + 1; k < pair.size(); ++k)
            if (pair[k] == '+')
                value += ' ';
            else if (pair[k] == '%' && k + 2 < pair.size() &&
                     std::isxdigit(static_cast<unsigned char>(pair[k + 1])) &&
                     std::isxdigit(static_cast<unsigned char>(pair[k + 2])))
            {
                value += char(std::stoi(pair.substr(k + 1, 2), nullptr, 16));
                k += 2;
            }
            else
                value += pair[k];
        return value;
    }
    return std::string();
}

// The window's change comment as one line: its lines without the comment's "!*" and "*!" marks,
// a line ending in ':' followed by the next, the others by "; ".
std::string commentLine(const std::string& comment)
{
    std::istringstream lines(comment);
    std::string joined;
    for (std::string line; std::getline(lines, line);)
    {
        for (const char* mark : {"!*", "*!"})
            for (std::size_t at; (at = line.find(mark)) != std::string::npos;)
                line.erase(at, 2);
        const std::size_t first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos)
            continue;
        line = line.substr(first, line.find_last_not_of(" \t\r") - first + 1);
        if (!joined.empty())
            joined += joined.back() == ':' ? " " : "; ";
        joined += line;
    }
    return joined;
}

// The first line of a headless run's log it wrote about its failure, without "quorvane-run: ".
std::string runFailure(const fs::path& log)
{
    std::istringstream in(slurp(log));
    for (std::string line; std::getline(in, line);)
        if (line.compare(0, 14, "quorvane-run: ") == 0)
            return line.substr(14);
    return std::string();
}

// The last line of the host's log it wrote about itself ("pelko-host: ...").
std::string hostMessage(const fs::path& log)
{
    std::istringstream in(slurp(log));
    std::string line, last;
    while (std::getline(in, line))
        if (line.compare(0, 12, "pelko-host: ") == 0)
            last = line;
    return last;
}

class WindowRun
{
public:
    WindowRun(const WindowOptions& options, std::ostream& report) : m_options(options), m_report(report) {}
    ~WindowRun()
    {
        KTV::ProgramLog::removeOnFatalSignal({});
        m_host.reset();
        m_server.reset();
        std::error_code ignored;
        if (!m_work.empty())
            fs::remove_all(m_work, ignored);
    }

    // The steps; a failure keeps the run's log, with its children's, beside the output.
    void execute()
    {
        runKeepingLog(
            m_options.output, m_logFile, [this] { steps(); }, [this] { appendChildLogs(); });
    }

private:
    void steps()
    {
        timed("server-folder", [this] { serverFolder(); });
        timed("server", [this] { startServer(); });
        timed("host", [this] { runHost(); });
        timed("server-stop", [this] { stopServer(); });
        timed("export", [this] { exportStation(); });
        timed("summary", [this] { summary(); });
        appendChildLogs();
        try
        {
            m_staged->commit();
        }
        catch (const std::exception& e)
        {
            throw WindowStepError("summary", m_options.output.string() + ": " + e.what());
        }
        m_report << "Written to " << m_options.output.string() << "\n";
    }

    template <class F> void timed(const std::string& step, F&& body)
    {
        const auto began = std::chrono::steady_clock::now();
        try
        {
            body();
        }
        catch (const WindowStepError&)
        {
            throw;
        }
        catch (const std::exception& e)
        {
            throw WindowStepError(step, e.what());
        }
        m_times.emplace_back(step,
                             std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count());
    }

    void serverFolder()
    {
        m_staged = std::make_unique<StagedOutput>(m_options.output);
        const std::string work = m_options.output.string() + "-window";
        KTV::removeStaleTemporaries(work);
        m_work = KTV::createTemporaryFolder(work);
        if (m_work.empty())
            throw std::runtime_error(work + ": cannot make a private folder: " + std::strerror(errno));
        // The children are handed their folders below it by path, absolute whatever the output's
        // was: the host ignores a relative XDG_DATA_HOME (it read the user's own public folder then,
        // without the run's CA, and refused the server's certificate).
        m_work = fs::absolute(m_work);
        fs::permissions(m_work, fs::perms::owner_all, fs::perm_options::replace);
        KTV::ProgramLog::removeOnFatalSignal({m_staged->folder(), m_work});
        // The run's log in the staged output, kept with it: opened before the check, so that a
        // request to stop during it keeps the log too, and named after the order once it is known.
        try
        {
            m_logFile = openRunLog(m_staged->folder(), "window");
        }
        catch (const std::exception& e)
        {
            throw std::runtime_error((*m_staged / "window-run.log").string() + ": " + e.what());
        }
        checkInputs();

        const fs::path description = m_options.caseFolder / "case.xml";
        const CaseDescription described = readCaseDescription(description);
        m_order = std::to_string(described.number);
        if (!m_logFile.empty())
        {
            const fs::path named = *m_staged / (m_order + "-run.log");
            if (!KTV::ProgramLog::move(named))
                throw std::runtime_error(named.string() +
                                         ": the run's log cannot be renamed: " + std::strerror(errno));
            m_logFile = named;
        }
        const fs::path frontEnd = m_options.caseFolder / "frontend";
        for (const std::string& name : {m_order + "-order.xml", m_order + "-upper.vtk",
                                        m_order + "-lower.vtk", std::string("i18n.xml")})
            if (!fs::is_regular_file(frontEnd / name))
                throw std::runtime_error((frontEnd / name).string() + ": no such file");
        // The case files through the data layer and the installed key, as the headless run writes them.
        const fs::path pool = m_work / "pool";
        fs::create_directories(pool);
        useCaseFilePools(pool);
        writeCaseFiles(described, pool);
        KTV::XmlCaseDAO::clearCache();

        m_server_root = m_work / "server";
        const fs::path api = m_server_root / "api";
        for (const auto& entry : fs::directory_iterator(pool))
        {
            if (!entry.is_regular_file() || entry.path().extension() != ".qmf")
                continue;
            const std::string name = entry.path().filename().string();
            if (name == m_order + ".qmf")
                copyFile(entry.path(), api / "design_xml" / m_order);
            else
                copyFile(entry.path(), m_server_root / "basexml" / name);
        }
        if (!fs::is_regular_file(api / "design_xml" / m_order))
            throw std::runtime_error(m_order + ".qmf was not written");
        copyFile(frontEnd / (m_order + "-order.xml"), api / "grellan_order" / m_order);
        copyFile(frontEnd / (m_order + "-upper.vtk"), api / "datafile" / (m_order + "?file=1"));
        copyFile(frontEnd / (m_order + "-lower.vtk"), api / "datafile" / (m_order + "?file=2"));
        copyFile(frontEnd / "i18n.xml", api / "grellan_i18n");
        const fs::path features = m_options.caseFolder / (m_order + "-dfd2.xml");
        if (fs::is_regular_file(features))
            copyFile(features, api / "dfd2_xml" / m_order);
    }

    // The case folder's inputs as the headless run checks them, up to its casts step, before the
    // server and the host see them: a refusal is the headless run's, naming the case folder's file.
    void checkInputs()
    {
        const std::vector<std::string> arguments = {(m_options.programs / "quorvane-run").string(), "--until",
                                                    "casts", m_options.caseFolder.string(),
                                                    (m_work / "check").string()};
        const fs::path log = m_work / "check.log";
        Child check(arguments, {}, log, false);
        const std::optional<int> status = check.wait(kStationSeconds);
        keepRunLogs("the case folder's check (quorvane-run --until casts)", m_work / "check", log, status);
        if (!status)
            throw std::runtime_error("the check of the case folder did not end within " +
                                     std::to_string(int(kStationSeconds)) + " s");
        if (*status == 0)
            return;
        const std::string failure = runFailure(log);
        const std::size_t step = failure.find(": ");
        if (step == std::string::npos)
            throw std::runtime_error("the check of the case folder ended with status " +
                                     std::to_string(*status));
        throw WindowStepError(failure.substr(0, step), failure.substr(step + 2));
    }

    void startServer()
    {
        const std::string session = randomHex();
        const std::string key = randomHex();
        m_record = m_work / "record.txt";
        const fs::path program = m_options.programs / "quorvane-orderserver";
        fs::create_directories(m_work / "tmp");
        m_server = std::make_unique<Child>(
            std::vector<std::string>{program.string(), "--root", m_server_root.string(), "--seconds",
                                     std::to_string(m_options.hostSeconds + 60), "--record",
                                     m_record.string()},
            // The secrets go through the environment: a command line is readable by every user.
            std::map<std::string, std::optional<std::string>>{{"TMPDIR", (m_work / "tmp").string()},
                                                              {"QUORVANE_ORDERSERVER_SESSION", session},
                                                              {"QUORVANE_ORDERSERVER_KEY", key}},
            m_work / "server.log", true);
        m_childLogs.emplace_back("the order server (quorvane-orderserver)", m_work / "server.log");
        const std::map<std::string, std::string> lines = serverLines(*m_server, 20.0);
        m_port = lines.at("port");
        m_ca = lines.at("ca");
        m_session = lines.at("session");
        m_key = lines.at("key");
        m_serverPid = m_server->pid();
        appendToRunLog("Order server on 127.0.0.1:" + m_port + " (PID " + std::to_string(m_serverPid) + ")");
    }

    void runHost()
    {
        const fs::path xdg = m_work / "xdg";
        for (const char* name : {"run", "data", "cache", "config"})
        {
            fs::create_directories(xdg / name);
            fs::permissions(xdg / name, fs::perms::owner_all, fs::perm_options::replace);
        }
        // The window's public folder and its site settings: the installed ones and the run's CA.
        const std::string application =
            KTV::getEnv("QUORVANE_APP").empty() ? "quorvane" : KTV::getEnv("QUORVANE_APP");
        const fs::path installed = fs::path(KTV::getEnv("QUORVANE_PUBLIC")) / application / "defaults.txt";
        std::string defaults = slurp(installed);
        if (!defaults.empty() && defaults.back() != '\n')
            defaults += '\n';
        defaults += "*HttpRequest*CAFile: " + m_ca + "\n";
        writeFile(xdg / "data" / "quorvane" / "CorvelTech" / "3D Arever" / "defaults.txt", defaults);

        // The session and key reach the host in a file of the private work folder, not on its
        // command line.
        const fs::path attributes = m_work / "host-attributes.txt";
        writeFile(attributes, "session=" + m_session + "\nauthkey=" + m_key + "\n");
        fs::permissions(attributes, fs::perms::owner_read | fs::perms::owner_write);
        m_screenshot = m_work / "window.png";
        // Each abutment is fitted to its crown first, as a technician does. The screenshot shows
        // both casts and the proposed crowns from the front of the arch: the facial view of the
        // active tooth, whatever view the opening left. The margin panel's boxes hold offsets from
        // the proposed values: the edit makes the facial margin 0.1 mm wider.
        std::map<std::string, std::optional<std::string>> env{{"QUORVANE_APP", std::nullopt},
                                                              {"XDG_RUNTIME_DIR", (xdg / "run").string()},
                                                              {"XDG_DATA_HOME", (xdg / "data").string()},
                                                              {"XDG_CACHE_HOME", (xdg / "cache").string()},
                                                              {"XDG_CONFIG_HOME", (xdg / "config").string()},
                                                              {"3DAREVER_DEBUG", std::string("no")}};
        const std::unique_ptr<VirtualDisplay> display = displayFor("host", env);
        std::vector<std::string> arguments;
        for (const std::string& a :
             {(m_options.programs / "pelko-host").string(), std::string("--timeout"),
              std::to_string(m_options.hostSeconds), std::string("--attributes"), attributes.string(),
              "host=127.0.0.1:" + m_port, "order=" + m_order, std::string("alloweditor=yes"),
              std::string("fit"), std::string("view:FacialView"), "screenshot:" + m_screenshot.string(),
              std::string("spin:Margin.Width.Facial=0.1"), std::string("action:Save Design"),
              std::string("quit")})
            arguments.push_back(a);
        m_hostLog = m_work / "host.log";
        m_childLogs.emplace_back("the window (pelko-host)", m_hostLog);
        m_host = std::make_unique<Child>(arguments, env, m_hostLog, false);
        // The host, and the server it talks to: a host whose server is gone waits for nothing.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(m_options.hostSeconds + 30);
        std::optional<int> status;
        while (!(status = m_host->wait(0.2)))
        {
            if (const std::optional<int> server = m_server->wait(0.0))
            {
                m_host->stop(SIGTERM);
                throw WindowStepError("host", "pelko-host was stopped: " + serverEnded(*server) +
                                                  " while the host ran");
            }
            if (std::chrono::steady_clock::now() > end)
            {
                m_host->stop(SIGTERM);
                throw WindowStepError("host", "pelko-host did not end within " +
                                                  std::to_string(m_options.hostSeconds + 30) + " s");
            }
        }
        m_hostStatus = *status;
        if (*status != 0)
        {
            std::string reason =
                "pelko-host ended with status " + std::to_string(*status) + ": " + hostMessage(m_hostLog);
            if (const std::optional<int> server = m_server->wait(0.0))
                reason += "; " + serverEnded(*server) + " before it";
            throw WindowStepError("host", reason);
        }
        if (!fs::is_regular_file(m_screenshot))
            throw WindowStepError("host", m_screenshot.string() + ": no screenshot");
    }

    // Without a display set, an X server of the child's own (its folder named after the child),
    // whose display and cookie go into the child's environment; null with a display set.
    std::unique_ptr<VirtualDisplay> displayFor(const std::string& child,
                                               std::map<std::string, std::optional<std::string>>& env) const
    {
        if (!KTV::getEnv("DISPLAY").empty())
            return nullptr;
        const fs::path folder = m_work / ("x-" + child);
        fs::create_directories(folder);
        fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace);
        auto display = std::make_unique<VirtualDisplay>(folder, "1024x768x24", 60.0);
        env["DISPLAY"] = display->display();
        env["XAUTHORITY"] = display->authority().string();
        return display;
    }

    // "the order server quorvane-orderserver (PID n) ended with status s".
    std::string serverEnded(int status) const
    {
        return "the order server quorvane-orderserver (PID " + std::to_string(m_serverPid) +
               ") ended with status " + std::to_string(status);
    }

    void stopServer()
    {
        // The server writes its record when it is stopped: one that ended before has none.
        const std::optional<int> ended = m_server->wait(0.0);
        const std::optional<int> status = ended ? ended : m_server->stop(SIGINT);
        if (!status)
            throw WindowStepError("server-stop", "quorvane-orderserver did not stop");
        if (!fs::is_regular_file(m_record))
            throw WindowStepError("server-stop",
                                  serverEnded(*status) +
                                      (ended ? " before it was stopped" : " when it was stopped") +
                                      ", without its record: no design upload recorded");
        m_requests = readRecord(m_record);
        if (!m_options.recordCopy.empty())
        {
            fs::copy_file(m_record, m_options.recordCopy, fs::copy_options::overwrite_existing);
            fs::permissions(m_options.recordCopy, fs::perms::owner_read | fs::perms::owner_write,
                            fs::perm_options::replace);
        }
        bool uploaded = false;
        for (const RecordedRequest& r : m_requests)
            uploaded = uploaded || (r.method == "POST" && r.path == "/api/save_user_design/" + m_order);
        if (!uploaded)
            throw WindowStepError("server-stop",
                                  m_record.filename().string() + ": no design upload recorded");
        // The uploaded design is the host's saved design file, byte for byte.
        const std::string recorded = slurp(m_record);
        const std::size_t upload = recorded.find("POST /api/save_user_design/" + m_order);
        const std::string design = slurp(m_work / "xdg" / "data" / "Corvel Tech" / (m_order + ".qmf"));
        if (design.empty() || recorded.find(design, upload) == std::string::npos)
            throw WindowStepError("server-stop", m_record.filename().string() +
                                                     ": the upload is not the saved " + m_order + ".qmf");
    }

    // The export station: the headless run on the saved case of the host's cache folder, with the
    // generated scans and features.
    void exportStation()
    {
        const fs::path cache = m_work / "xdg" / "data" / "Corvel Tech";
        const fs::path saved = m_work / "saved";
        fs::create_directories(saved / m_order);
        for (const auto& entry : fs::directory_iterator(cache))
            if (entry.is_regular_file() && entry.path().extension() == ".qmf")
                copyFile(entry.path(), saved / entry.path().filename());
        for (const std::string cast : {"-upper.stl", "-lower.stl", "-lower-cut.stl"})
        {
            const fs::path from = m_options.caseFolder / m_order / (m_order + cast);
            if (fs::is_regular_file(from))
                copyFile(from, saved / m_order / (m_order + cast));
        }
        for (const std::string& name : {m_order + "-dfd2.xml", std::string("library-CSRD.xml")})
            if (fs::is_regular_file(m_options.caseFolder / name))
                copyFile(m_options.caseFolder / name, saved / name);
        m_stationOutput = m_work / "station";
        // In its own process, as the export station runs: the headless run in its case-files mode.
        std::map<std::string, std::optional<std::string>> env;
        const std::unique_ptr<VirtualDisplay> display = displayFor("station", env);
        const std::vector<std::string> arguments = {(m_options.programs / "quorvane-run").string(),
                                                    saved.string(), m_stationOutput.string()};
        const fs::path log = m_work / "station.log";
        Child station(arguments, env, log, false);
        const std::optional<int> status = station.wait(kStationSeconds);
        keepRunLogs("the export station (quorvane-run)", m_work / "station", log, status);
        if (!status)
            throw WindowStepError("export", "the export station did not end within " +
                                                std::to_string(int(kStationSeconds)) + " s");
        if (*status != 0)
            throw WindowStepError("export", "the export station ended with status " +
                                                std::to_string(*status) + ": " + runFailure(log));
        fs::copy(m_stationOutput, m_staged->folder(),
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        copyFile(m_screenshot, *m_staged / "window.png");
    }

    // For the run's log: the log of a quorvane-run child that wrote into output (kept beside it when
    // it failed; taken out of the output as "<output>-run.log" when it succeeded, so that the output's
    // copy leaves the run's own log alone), and its console's output when it neither ended its run
    // nor refused (a crash, a time limit).
    void keepRunLogs(const std::string& title, const fs::path& output, const fs::path& console,
                     std::optional<int> status)
    {
        fs::path file = failedRunLog(output);
        if (status == 0)
        {
            file = output.string() + "-run.log";
            std::error_code error;
            for (fs::directory_iterator it(output, error); !error && it != fs::directory_iterator();
                 it.increment(error))
            {
                const std::string name = it->path().filename().string();
                if (name.size() > 8 && name.compare(name.size() - 8, 8, "-run.log") == 0)
                {
                    fs::rename(it->path(), file, error);
                    break;
                }
            }
        }
        m_childLogs.emplace_back(title, file);
        if (!status || (*status != 0 && *status != 1))
            m_childLogs.emplace_back(title + ", its console", console);
    }

    // The children's logs at the end of the run's log, each under its title, once they have ended;
    // with the log on the console, there too.
    void appendChildLogs()
    {
        m_host.reset();
        m_server.reset();
        for (const auto& [title, file] : m_childLogs)
        {
            std::error_code error;
            if (!fs::is_regular_file(file, error))
                continue;
            const std::string text = "==== " + title + ": " + file.filename().string() + "\n" + slurp(file);
            KTV::ProgramLog::append(text);
            if (KTV::ProgramLog::console())
                std::cerr << text << (text.back() == '\n' ? "" : "\n") << std::flush;
        }
        m_childLogs.clear();
    }

    // The window part of the report: what the window saved and uploaded, its screenshot and the
    // window steps' times. The host's status, the requests the server answered and the pending
    // members the host reached go to the log.
    void summary()
    {
        std::ostringstream text;
        text << "Window path:\n";
        for (const RecordedRequest& r : m_requests)
            if (r.method == "POST" && r.path == "/api/save_user_design/" + m_order)
                text << "  Design saved in the window and uploaded: " << m_order << ".qmf (sent "
                     << r.bodyBytes << " bytes)\n";
        for (const RecordedRequest& r : m_requests)
            if (r.method == "POST" && r.path == "/api/comment/" + m_order)
                if (const std::string comment = commentLine(formField(r.body, "comment_body"));
                    !comment.empty())
                    text << "  Its change comment: " << comment << "\n";
        text << "  Screenshot: window.png (" << fs::file_size(*m_staged / "window.png") << " bytes)\n";
        text << "Time per window step:\n";
        for (const auto& [step, seconds] : m_times)
            text << "Time of " << step << ": " << std::fixed << std::setprecision(3) << seconds << " s\n";
        std::ostringstream figures;
        figures << "==== the window path's figures\n";
        figures << "Host status: " << m_hostStatus << "\n";
        figures << "Requests:\n";
        // What the host sent: a request's body, where it had one (the server's answers are not counted).
        for (const RecordedRequest& r : m_requests)
        {
            figures << "  " << r.method << " " << r.path;
            if (r.bodyBytes > 0)
                figures << " (sent " << r.bodyBytes << " bytes)";
            figures << "\n";
        }
        // The host logs each pending member it reaches once.
        std::set<std::string> pending;
        {
            std::istringstream log(slurp(m_hostLog));
            const std::string mark = "Not built yet: ";
            for (std::string line; std::getline(log, line);)
                if (const std::size_t at = line.find(mark); at != std::string::npos)
                    pending.insert(line.substr(at + mark.size()));
        }
        figures << "Pending members the host reached:" << (pending.empty() ? " none" : "") << "\n";
        for (const std::string& member : pending)
            figures << "  " << member << "\n";
        appendToRunLog(figures.str());
        // The export station's summary, then the window path's, then the station's inspection lines:
        // the outcome closes the summary.
        const fs::path file = *m_staged / (m_order + "-summary.txt");
        std::vector<std::string> lines;
        {
            // The station read the saved case in the work folder, which the run removes: its case
            // line names the case folder given and the saved case as the output holds it.
            const std::string caseLine = "Case " + m_order + " (";
            std::istringstream station(slurp(file));
            for (std::string line; std::getline(station, line);)
                lines.push_back(line.compare(0, caseLine.size(), caseLine) == 0
                                    ? caseLine + m_options.caseFolder.string() +
                                          ", saved in the window to case/)"
                                    : line);
        }
        std::size_t inspection = lines.size();
        while (inspection > 0 && lines[inspection - 1].compare(0, 12, "Inspection: ") == 0)
            --inspection;
        std::ostringstream whole;
        for (std::size_t k = 0; k < inspection; ++k)
            whole << lines[k] << "\n";
        whole << text.str();
        for (std::size_t k = inspection; k < lines.size(); ++k)
            whole << lines[k] << "\n";
        std::ofstream out(file, std::ios::trunc);
        out << whole.str();
        if (!out.flush())
            throw std::runtime_error(file.string() + ": cannot be written");
        m_report << slurp(file);
    }

    const WindowOptions& m_options;
    std::ostream& m_report;
    std::unique_ptr<StagedOutput> m_staged;
    fs::path m_logFile; // the program's log in the staged output, when this run opened it
    std::vector<std::pair<std::string, fs::path>> m_childLogs; // title, file: for the run's log
    fs::path m_work;
    fs::path m_server_root;
    fs::path m_record;
    fs::path m_screenshot;
    fs::path m_hostLog;
    fs::path m_stationOutput;
    std::string m_order, m_port, m_ca, m_session, m_key;
    std::unique_ptr<Child> m_server;
    pid_t m_serverPid = -1;
    std::unique_ptr<Child> m_host;
    int m_hostStatus = -1;
    std::vector<RecordedRequest> m_requests;
    std::vector<std::pair<std::string, double>> m_times;
};

} // namespace

void runWindowJob(const WindowOptions& options, std::ostream& report)
{
    KTV::ProgramLog::setUp(false);
    WindowOptions named = options;
    named.output = outputFolderOf(options.output);
    for (const fs::path& folder : {named.caseFolder, named.output})
        if (const std::string fault = unresolvableFolderFault(folder); !fault.empty())
            throw WindowStepError("server-folder", folder.string() + ": " + fault);
    if (const std::string fault = outputFolderFault(named.caseFolder, named.output); !fault.empty())
        throw WindowStepError("server-folder", named.output.string() + ": " + fault);
    WindowRun(named, report).execute();
}

} // namespace KTV::mainjob
