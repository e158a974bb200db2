// The technician's path in a window: quorvane-run --window on the generated sample case, with a real
// order server, pelko-host under Xvfb and the export station after it.
#include "apps/tests/RunFiles.h"
#include "apps/tests/SanitizedBuild.h"

#include <QColor>
#include <QImage>

#include "services/tests/ProcessList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace fs = std::filesystem;

namespace
{

using KTV::test::fileBytes;
using KTV::test::filesBelow;

using KTV::test::processesNaming;

class QuorvaneRun : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_root = fs::temp_directory_path() / ("ktv-window-" + std::to_string(::getpid()));
        fs::remove_all(m_root);
        fs::create_directories(m_root / "out" / "output");
        const fs::path installation = m_root / "install";
        const std::string install = std::string("KTV_WRITE_LSM_TEMPLATES=") + KTV_WRITE_LSM_TEMPLATES + " " +
                                    KTV_INSTALL_SAMPLE + " " + installation.string() + " " + KTV_SAMPLE_CASE +
                                    " >/dev/null 2>&1";
        ASSERT_EQ(std::system(install.c_str()), 0);
        ::setenv("QUORVANE_ROOT", installation.c_str(), 1);
        ::setenv("QUORVANE_PUBLIC", (installation / "public").c_str(), 1);
        ::setenv("QUORVANE_APP", "quorvane", 1);
        std::ofstream(output() / "0999-summary.txt") << "an earlier run\n";
    }
    void TearDown() override { fs::remove_all(m_root); }

    // relativeOutput: the output folder named from its parent, the run's working folder.
    int run(const std::string& options, std::string& out, std::string& errors,
            const fs::path& caseFolder = KTV_SAMPLE_CASE, bool relativeOutput = false) const
    {
        const std::string command =
            (relativeOutput ? "cd " + (m_root / "out").string() + " && " : "") +
            std::string(KTV_QUORVANE_RUN) + " --window " + options + " " + caseFolder.string() + " " +
            (relativeOutput ? output().filename() : output()).string() + " >" +
            (m_root / "stdout.txt").string() + " 2>" + (m_root / "stderr.txt").string();
        const int status = std::system(command.c_str());
        out = fileBytes(m_root / "stdout.txt");
        errors = fileBytes(m_root / "stderr.txt");
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    fs::path output() const { return m_root / "out" / "output"; }
    // The start of the path of the run's private work folder, which its children's command lines name.
    std::string workFolder() const { return workFolderOf(output()); }
    static std::string workFolderOf(const fs::path& output)
    {
        return (output.parent_path() / ("." + output.filename().string() + "-window.ktv-")).string();
    }
    // What the run left beside the output folder: nothing but the output (and a failed run's log).
    std::set<std::string> besideOutput() const
    {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(m_root / "out"))
            names.insert(entry.path().filename().string());
        return names;
    }

    fs::path m_root;
};

// The output folder named relative to the working folder, as a technician types it: the host's
// folders are the run's work folder's all the same (it read the user's own settings without the
// run's CA and could not reach the server).
TEST_F(QuorvaneRun, TechnicianPathInAWindow)
{
    std::string out, errors;
    const fs::path record = m_root / "record.txt";
    // The product's host limit (150 s), but in a sanitized build: its window path runs six to eight
    // times slower there, slower still beside the other lanes' builds and tests.
    const std::string hostLimit = KTV::test::kSanitizedBuild ? "--host-seconds 600 " : "";
    ASSERT_EQ(run(hostLimit + "--record " + record.string(), out, errors, KTV_SAMPLE_CASE, true), 0)
        << errors << out.substr(out.size() > 4000 ? out.size() - 4000 : 0);
    EXPECT_TRUE(processesNaming(workFolder()).empty()) << "a child process was left";
    EXPECT_EQ(besideOutput(), (std::set<std::string>{"output"})) << "the private work folder is removed";

    // The console holds the report and no log line; the whole log, the children's with it, is the
    // file the summary names.
    const std::regex logLine("(TRACE|DEBUG|INFO|WARN|ERROR|FATAL) +[a-z]+\\.|log4cxx: |.*ERR\\| ");
    for (const std::string* console : {&out, &errors})
    {
        std::istringstream lines(*console);
        for (std::string line; std::getline(lines, line);)
            EXPECT_FALSE(std::regex_search(line, logLine) && line.rfind("Inspection: ", 0) != 0) << line;
    }
    EXPECT_NE(fileBytes(output() / "1001-summary.txt").find("\nLog: 1001-run.log\n"), std::string::npos);
    const std::string log = fileBytes(output() / "1001-run.log");
    for (const char* part : {"==== the case folder's check (quorvane-run --until casts): ",
                             "==== the order server (quorvane-orderserver): ",
                             "==== the window (pelko-host): ", "==== the export station (quorvane-run): "})
        EXPECT_NE(log.find(part), std::string::npos) << part;
    EXPECT_NE(log.find("\nInstalled path: "), std::string::npos) << "the host's own lines";
    EXPECT_EQ(log.find(" ERR| "), std::string::npos) << "VTK's messages once, through the log";
    // No VTK error while the case opens and the steps run (such as a filter run without input data).
    const std::size_t vtkError = log.find("ERROR morvane.vtk ");
    EXPECT_EQ(vtkError, std::string::npos) << log.substr(vtkError == std::string::npos ? 0 : vtkError, 300);

    // The server's record: the session on every case request, the key on the downloads, the edit's
    // comment naming tooth 8 and the edited key, the design upload.
    const std::string recorded = fileBytes(record);
    EXPECT_NE(recorded.find("GET /api/grellan_order/1001"), std::string::npos);
    EXPECT_NE(recorded.find("Cookie: _session_id="), std::string::npos);
    EXPECT_NE(recorded.find("GET /api/datafile/1001?file=1&auth_token="), std::string::npos);
    EXPECT_NE(recorded.find("GET /api/design_xml/1001?auth_token="), std::string::npos);
    const std::size_t comment = recorded.find("POST /api/comment/1001");
    ASSERT_NE(comment, std::string::npos);
    const std::string commentBody = recorded.substr(comment, recorded.find("POST ", comment + 1) - comment);
    EXPECT_NE(commentBody.find("%21%2A+Tooth+8"), std::string::npos) << commentBody;
    EXPECT_NE(commentBody.find("Margin.Width.Facial"), std::string::npos) << commentBody;
    EXPECT_NE(recorded.find("POST /api/save_user_design/1001"), std::string::npos);

    // Never the session or the key in the output.
    const std::size_t cookie = recorded.find("_session_id=") + std::strlen("_session_id=");
    const std::string session = recorded.substr(cookie, recorded.find_first_of("\r\n;", cookie) - cookie);
    const std::size_t token = recorded.find("auth_token=") + std::strlen("auth_token=");
    const std::string key = recorded.substr(token, recorded.find_first_of("\r\n& ", token) - token);
    ASSERT_EQ(session.size(), 32u);
    ASSERT_EQ(key.size(), 32u);
    const std::map<std::string, std::string> files = filesBelow(output());
    for (const auto& [name, bytes] : files)
    {
        EXPECT_EQ(bytes.find(session), std::string::npos) << name;
        EXPECT_EQ(bytes.find(key), std::string::npos) << name;
    }

    // The screenshot shows the case: many colours, most of the view not background.
    const QImage image(QString::fromStdString((output() / "window.png").string()));
    ASSERT_FALSE(image.isNull());
    EXPECT_GE(image.width(), 600);
    EXPECT_GE(image.height(), 400);
    std::set<QRgb> colours;
    const QRgb background = image.pixel(0, 0);
    long covered = 0;
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2)
        {
            const QRgb pixel = image.pixel(x, y);
            colours.insert(pixel);
            covered += pixel != background ? 1 : 0;
        }
    EXPECT_GT(colours.size(), 500u) << "shaded casts, not a few lines";
    EXPECT_GT(double(covered) / ((image.width() / 2) * (image.height() / 2)), 0.3);

    // The export station's files from the saved case; the summary's window part. No line of the
    // report and no file but the log names a work folder, which the run removed: the case line names
    // the case folder given and the saved case in the output.
    const std::string summary = files.at("1001-summary.txt");
    const std::string caseLine =
        "Case 1001 (" + std::string(KTV_SAMPLE_CASE) + ", saved in the window to case/)\n";
    EXPECT_EQ(summary.substr(0, caseLine.size()), caseLine);
    EXPECT_EQ(KTV::test::temporaryName(out), "") << out;
    EXPECT_EQ(KTV::test::temporaryName(errors), "") << errors;
    for (const auto& [name, bytes] : files)
        if (name != "1001-run.log")
        {
            EXPECT_EQ(KTV::test::temporaryName(bytes), "") << name;
        }
    EXPECT_NE(summary.find("Exported tooth 8\n"), std::string::npos) << summary;
    // The window part: the upload with the edit's comment, the screenshot, the window steps' times.
    const std::size_t upload =
        recorded.find("Body-Length: ", recorded.find("POST /api/save_user_design/1001"));
    EXPECT_NE(summary.find("\nWindow path:\n  Design saved in the window and uploaded: 1001.qmf (sent " +
                           recorded.substr(upload + 13, recorded.find('\n', upload) - upload - 13) +
                           " bytes)\n  Its change comment: Tooth 8: Margin.Width.Facial: 0.1\n  Screenshot: "
                           "window.png (" +
                           std::to_string(files.at("window.png").size()) +
                           " bytes)\nTime per window step:\n"),
              std::string::npos)
        << summary;
    for (const char* step : {"server-folder", "server", "host", "server-stop", "export"})
        EXPECT_NE(summary.find(std::string("Time of ") + step + ": "), std::string::npos) << step;
    // The run's own figures are the log's: the server and its PID, the host's status, the requests
    // the server answered, the pending members the host reached, the memory.
    for (const char* figure : {"Order server on", "(PID ", "Host status", "Requests:", "GET /api",
                               "Pending members", "Memory: ", "Waiting teeth"})
    {
        EXPECT_EQ(out.find(figure), std::string::npos) << figure << " in the report:\n" << out;
    }
    for (const char* figure :
         {"\nOrder server on 127.0.0.1:", "\n==== the window path's figures\nHost status: 0\nRequests:\n",
          "\n  POST /api/save_user_design/1001 (sent ",
          "\nPending members the host reached:", "\n==== the run's figures\nMemory: "})
        EXPECT_NE(log.find(figure), std::string::npos) << figure;
    // Each tooth's inspection and their count close the summary, and the report before its
    // "Written to" line.
    const std::string inspection = summary.substr(summary.find("\nInspection: tooth 8 ") + 1);
    EXPECT_EQ(std::count(inspection.begin(), inspection.end(), '\n'), 6) << summary;
    EXPECT_TRUE(std::regex_search(
        inspection, std::regex("\nInspection: [0-4] of 5 teeth passed, [0-4] failed(, [1-4] [a-z]+)*, 1 not "
                               "inspected\n$")))
        << inspection;
    for (const char* tooth : {"8", "19", "20", "21", "30"})
        EXPECT_NE(inspection.find(std::string("Inspection: tooth ") + tooth + " "), std::string::npos)
            << tooth;
    const std::string closing = inspection + "Written to " + output().filename().string() + "\n";
    EXPECT_EQ(out.substr(out.size() - std::min(out.size(), closing.size())), closing)
        << out.substr(out.size() > 2000 ? out.size() - 2000 : 0);
    EXPECT_EQ(files.count("0999-summary.txt"), 0u) << "nothing of an earlier run stays";
    // Tooth 8's titanium file set as the headless run's checks read it: binary STLs of their header's
    // count, the key-value text with the margin keys.
    ASSERT_TRUE(files.count("export/1001-8a/1001-8a_core.stl"));
    int meshes = 0;
    for (const auto& [name, bytes] : files)
        if (name.compare(0, 15, "export/1001-8a/") == 0 && name.size() > 4 &&
            name.compare(name.size() - 4, 4, ".stl") == 0)
        {
            ++meshes;
            EXPECT_FALSE(KTV::test::binaryStlCorners(bytes).empty())
                << name << ": a binary STL of 84 + 50 n bytes";
        }
    EXPECT_GE(meshes, 3);
    ASSERT_TRUE(files.count("export/1001-8a/1001-8a.txt"));
    for (const char* key : {"Facial Left = ", "Lingual Right = "})
        EXPECT_NE(files.at("export/1001-8a/1001-8a.txt").find(key), std::string::npos) << key;
    EXPECT_TRUE(files.count("case/1001.qmf"));

    // The edit reached the saved case: against the headless run of the same case, tooth 8's margin
    // corner points moved and its key set stayed.
    const fs::path headless = m_root / "headless";
    std::string command =
        std::string(KTV_QUORVANE_RUN) + " " + KTV_SAMPLE_CASE + " " + headless.string() + " >/dev/null 2>&1";
    if (std::getenv("DISPLAY") == nullptr || !*std::getenv("DISPLAY"))
        command = std::string("bash ") + KTV_XVFB + " " + command;
    ASSERT_EQ(std::system(command.c_str()), 0);
    const auto cornerLines = [](const std::string& text)
    {
        std::map<std::string, std::string> corners;
        std::istringstream lines(text);
        for (std::string line; std::getline(lines, line);)
            if (line.compare(0, 7, "Facial ") == 0 || line.compare(0, 8, "Lingual ") == 0)
                corners[line.substr(0, line.find(" = "))] = line.substr(line.find(" = ") + 3);
        return corners;
    };
    const auto edited = cornerLines(files.at("export/1001-8a/1001-8a.txt"));
    const auto proposed = cornerLines(fileBytes(headless / "export" / "1001-8a" / "1001-8a.txt"));
    ASSERT_EQ(edited.size(), 4u);
    ASSERT_EQ(proposed.size(), 4u);
    for (const auto& [corner, point] : proposed)
        EXPECT_NE(edited.at(corner), point) << corner << " did not move";
}

// A case folder the headless run refuses is refused before the server and the host see it, with
// the headless run's message naming the case folder's file.
TEST_F(QuorvaneRun, RefusedCaseFolderEndsTheWindowPathAtTheStart)
{
    const fs::path caseFolder = m_root / "case";
    fs::copy(KTV_SAMPLE_CASE, caseFolder, fs::copy_options::recursive);
    const fs::path lower = caseFolder / "1001" / "1001-lower.stl";
    std::string bytes = fileBytes(lower);
    const std::uint32_t one = 1;
    std::memcpy(bytes.data() + 80, &one, sizeof one);
    std::ofstream(lower, std::ios::binary | std::ios::trunc) << bytes.substr(0, 84 + 50);
    const std::map<std::string, std::string> before = filesBelow(output());
    std::string out, errors;
    EXPECT_EQ(run("", out, errors, caseFolder), 1);
    EXPECT_NE(errors.find("quorvane-run: casts: " + lower.string() +
                          ": holds 1 triangle, too few for a scanned cast"),
              std::string::npos)
        << errors;
    EXPECT_EQ(errors.find(workFolder()), std::string::npos) << "names the private work folder: " << errors;
    EXPECT_EQ(errors.find("pelko-host"), std::string::npos) << "the host was started: " << errors;
    EXPECT_TRUE(processesNaming(workFolder()).empty()) << "a child process was left";
    EXPECT_TRUE(filesBelow(output()) == before) << "the output folder is as it was";
    EXPECT_EQ(besideOutput(), (std::set<std::string>{"output", "output-failed.log"}));
    // The failed run's log holds the check's refusal, named where the console says.
    const fs::path failedLog = m_root / "out" / "output-failed.log";
    EXPECT_NE(errors.find("quorvane-run: the run's log: " + failedLog.string() + "\n"), std::string::npos)
        << errors;
    const std::string log = fileBytes(failedLog);
    EXPECT_NE(log.find("==== the case folder's check (quorvane-run --until casts): check-failed.log\n"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find(" ERROR morvane.apps.mainjob - casts: " + lower.string()), std::string::npos) << log;
}

// Starts the command through the shell; its process id.
pid_t startShell(const std::string& command)
{
    const pid_t child = ::fork();
    if (child == 0)
    {
        ::execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    return child;
}

int exitStatus(pid_t child)
{
    int status = 0;
    if (child <= 0 || ::waitpid(child, &status, 0) != child)
        return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// A request to stop at any step of the window path ends the run by that signal and every process
// it started with it: the case folder's check, the order server, the host and its X server, the
// export station and its X server; the output as it was, the log kept beside it. The signal goes to
// the run alone, as kill PID sends it (the children run in process groups of their own).
TEST_F(QuorvaneRun, RequestToStopEndsTheRunAndEveryProcessItStarted)
{
    KTV_WHOLE_RUN_IN_PLAIN_LANE_ONLY();
    const std::map<std::string, std::string> before = filesBelow(output());
    // Due once a process of the run whose command line holds each text runs.
    const auto running = [this](std::vector<std::string> texts)
    {
        return [this, texts]
        {
            const std::vector<std::string> processes = processesNaming(workFolder());
            for (const std::string& text : texts)
                if (std::none_of(processes.begin(), processes.end(),
                                 [&](const std::string& p) { return p.find(text) != std::string::npos; }))
                    return false;
            return true;
        };
    };
    const struct
    {
        const char* what;
        int signal;
        std::function<bool()> due;
        bool logged; // the run logged events before (the check's log joins the run's at its end)
    } cases[] = {
        {"SIGTERM in the case folder's check", SIGTERM, running({"/quorvane-run --until casts "}), false},
        {"SIGINT with the order server up", SIGINT, running({"/quorvane-orderserver --root "}), true},
        {"SIGTERM with the host and its X server up", SIGTERM,
         running({"/pelko-host --timeout ", "/Xvfb -displayfd "}), true},
        {"SIGHUP in the export station", SIGHUP, running({"/saved ", "/Xvfb -displayfd "}), true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        fs::remove(m_root / "out" / "output-failed.log");
        const std::vector<std::string> arguments = {KTV_QUORVANE_RUN, "--window", KTV_SAMPLE_CASE,
                                                    output().string()};
        std::vector<char*> argv;
        for (const std::string& a : arguments)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        // Without a display: the run starts its own X servers.
        std::vector<char*> envp;
        for (char** e = environ; *e; ++e)
            if (std::strncmp(*e, "DISPLAY=", 8) != 0)
                envp.push_back(*e);
        envp.push_back(nullptr);
        const std::string errorsFile = (m_root / "stderr.txt").string();
        const pid_t run = ::fork();
        if (run == 0)
        {
            // The signals as a shell's foreground job gets them.
            for (const int signal : {SIGTERM, SIGINT, SIGHUP})
                ::signal(signal, SIG_DFL);
            sigset_t all;
            sigfillset(&all);
            ::sigprocmask(SIG_UNBLOCK, &all, nullptr);
            const int errors = ::open(errorsFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            const int nothing = ::open("/dev/null", O_WRONLY);
            if (errors < 0 || nothing < 0 || ::dup2(nothing, 1) < 0 || ::dup2(errors, 2) < 0)
                ::_exit(126);
            ::execve(argv[0], argv.data(), envp.data());
            ::_exit(127);
        }
        ASSERT_GT(run, 0);
        int status = 0;
        bool due = false;
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        while (!(due = c.due()) && ::waitpid(run, &status, WNOHANG) == 0 &&
               std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        ::kill(run, c.signal);
        if (!due || ::waitpid(run, &status, 0) != run)
        {
            ::waitpid(run, &status, 0);
            ADD_FAILURE() << "the run ended before it was due to be stopped";
            continue;
        }
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.signal) << status;
        const std::vector<std::string> left = processesNaming(workFolder());
        EXPECT_TRUE(left.empty()) << "a process of the run was left: " << left.front();
        const std::string errors = fileBytes(errorsFile);
        EXPECT_NE(errors.find("quorvane-run: ended by signal " + std::to_string(c.signal) +
                              "; the log: " + (m_root / "out" / "output-failed.log").string() + "\n"),
                  std::string::npos)
            << errors;
        EXPECT_TRUE(filesBelow(output()) == before) << "the output folder is as it was";
        EXPECT_EQ(besideOutput(), (std::set<std::string>{"output", "output-failed.log"}));
        if (c.logged)
        {
            EXPECT_NE(fileBytes(m_root / "out" / "output-failed.log").find(" morvane."), std::string::npos)
                << "the log is empty";
        }
    }
}

// The host's time limit ends each of many runs, four side by side (a host and its run hold some
// 700 MB), at its step, no child left, the output as it was. The host's worker thread is still in a
// request when the time is up, the more so with a CA bundle of many copies of the system's roots to
// read first: a host whose exit freed OpenSSL's tables under that worker ended with status 139 or
// 134 (in 12 to 18 of these 20 runs). The runs have no display: each starts its host's X server, side
// by side (with xvfb-run -a, servers started at once took one display and some hosts aborted at their
// start).
TEST_F(QuorvaneRun, HostTimeoutEndsEveryRunNamingItsStep)
{
    KTV_WHOLE_RUN_IN_PLAIN_LANE_ONLY();
    const fs::path bundle = m_root / "many-roots.pem";
    {
        const std::string roots = fileBytes("/etc/ssl/certs/ca-certificates.crt");
        std::ofstream out(bundle);
        for (int i = 0; i < 20; ++i)
            out << roots;
    }
    const int runs = 20, sideBySide = 4;
    std::vector<int> statuses;
    const auto folder = [this](int run) { return m_root / "timeouts" / std::to_string(run); };
    std::vector<pid_t> running;
    for (int run = 0; run < runs; ++run)
    {
        fs::create_directories(folder(run) / "output");
        std::ofstream(folder(run) / "output" / "0999-summary.txt") << "an earlier run\n";
        running.push_back(startShell(
            "env -u DISPLAY SSL_CERT_FILE=" + bundle.string() + " " + KTV_QUORVANE_RUN +
            " --window --host-seconds 1 " + KTV_SAMPLE_CASE + " " + (folder(run) / "output").string() + " >" +
            (folder(run) / "stdout.txt").string() + " 2>" + (folder(run) / "stderr.txt").string()));
        if (int(running.size()) == sideBySide || run + 1 == runs)
        {
            for (const pid_t child : running)
                statuses.push_back(exitStatus(child));
            running.clear();
        }
    }
    for (int run = 0; run < runs; ++run)
    {
        SCOPED_TRACE("run " + std::to_string(run));
        EXPECT_EQ(statuses[std::size_t(run)], 1);
        const std::string errors = fileBytes(folder(run) / "stderr.txt");
        EXPECT_NE(
            errors.find("quorvane-run: host: pelko-host ended with status 4: pelko-host: timed out after 1 "
                        "seconds before the case opened\n"),
            std::string::npos)
            << errors;
        EXPECT_TRUE(processesNaming(workFolderOf(folder(run) / "output")).empty())
            << "a child process was left";
        EXPECT_EQ(filesBelow(folder(run) / "output"),
                  (std::map<std::string, std::string>{{"0999-summary.txt", "an earlier run\n"}}));
        std::set<std::string> beside;
        for (const auto& entry : fs::directory_iterator(folder(run)))
            beside.insert(entry.path().filename().string());
        EXPECT_EQ(beside, (std::set<std::string>{"output", "output-failed.log", "stderr.txt", "stdout.txt"}));
    }
}

// The order server gone while the host runs (killed soon after the host started, or as the window
// uploads the design) ends the run at once, naming the server's end, the output as it was.
TEST_F(QuorvaneRun, OrderServerGoneDuringTheHostEndsTheRunNamingIt)
{
    KTV_WHOLE_RUN_IN_PLAIN_LANE_ONLY();
    const std::map<std::string, std::string> before = filesBelow(output());
    const auto hostRuns = [this]
    {
        for (const std::string& process : processesNaming(workFolder()))
            if (process.find("pelko-host ") != std::string::npos)
                return true;
        return false;
    };
    // The run's private work folder while it runs; empty once the run removed it.
    const auto runningWork = [this]
    {
        std::error_code error;
        for (fs::directory_iterator it(m_root / "out", error); !error && it != fs::directory_iterator();
             it.increment(error))
            if (it->path().string().rfind(workFolder(), 0) == 0)
                return it->path();
        return fs::path();
    };
    const struct
    {
        const char* what;
        std::function<bool()> due;
        double after; // seconds
    } cases[] = {
        {"0.3 s after the host started", hostRuns, 0.3},
        {"as the window uploads the design",
         [&]
         {
             return fileBytes(runningWork() / "host.log").find("PelkoOstrelClientThread: saving design") !=
                    std::string::npos;
         },
         0.0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const std::string command = std::string(KTV_QUORVANE_RUN) + " --window --host-seconds 120 " +
                                    KTV_SAMPLE_CASE + " " + output().string() + " 2>" +
                                    (m_root / "stderr.txt").string();
        FILE* report = ::popen(command.c_str(), "r");
        ASSERT_NE(report, nullptr);
        // The server, once the run started it: its command line names the run's work folder.
        pid_t server = -1;
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        while (server < 0 && std::chrono::steady_clock::now() < until)
        {
            for (const std::string& process : processesNaming(workFolder()))
                if (process.find("/quorvane-orderserver --root ") != std::string::npos)
                    server = pid_t(std::stol(process));
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        char chunk[4096];
        if (server < 0)
        {
            while (std::fgets(chunk, sizeof chunk, report))
                ;
            ::pclose(report);
            FAIL() << "no order server before the run ended";
        }
        bool due = false;
        while (!(due = c.due()) && !runningWork().empty())
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        EXPECT_TRUE(due) << "the run ended first";
        std::this_thread::sleep_for(std::chrono::duration<double>(c.after));
        if (due)
            ::kill(server, SIGKILL);
        while (std::fgets(chunk, sizeof chunk, report))
            ;
        const int status = ::pclose(report);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
        const std::string errors = fileBytes(m_root / "stderr.txt");
        EXPECT_NE(errors.find("the order server quorvane-orderserver (PID " + std::to_string(server) +
                              ") ended with status 137"),
                  std::string::npos)
            << errors;
        EXPECT_EQ(errors.find("timed out"), std::string::npos) << errors;
        EXPECT_TRUE(processesNaming(workFolder()).empty()) << "a child process was left";
        EXPECT_TRUE(filesBelow(output()) == before) << "the output folder is as it was";
        EXPECT_EQ(besideOutput(), (std::set<std::string>{"output", "output-failed.log"}));
    }
}

} // namespace
