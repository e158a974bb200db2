// The fake order server as a program: started on a served folder, trusted through the CA it prints,
// talked to by the worker over HTTPS, stopped with SIGTERM, its record read back.
#include "plugin/PelkoOstrelClientThread.h"

#include "plugin/tests/PluginTestSupport.h"

#include <QFileInfo>

#include <csignal>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// POSIX has programs declare this themselves; it is passed to posix_spawn so that the program runs
// with the test's own environment.
extern char** environ;

namespace pelko
{
namespace
{

class OrderServerProgram : public test::WorkerFixture
{
protected:
    void TearDown() override
    {
        // The child is above zero only while a started program has not been waited for. The check
        // matters because kill with pid 0 would signal the test's whole process group. It covers a
        // test that an assertion ended early.
        if (child > 0)
        {
            ::kill(child, SIGTERM);
            ::waitpid(child, nullptr, 0);
        }
        test::WorkerFixture::TearDown();
    }

    // Starts the program on the folder; answers what it printed at start ("port" -> "4711", ...).
    std::map<std::string, std::string> start(const std::string& root, const std::string& record)
    {
        // These strings own the text that argv points into, so the vector must stay unchanged and
        // alive until posix_spawn has returned.
        std::vector<std::string> arguments = {
            KTV_ORDERSERVER_PROGRAM, "--root", root, "--seconds", "120", "--record", record};
        std::vector<char*> argv;
        for (std::string& argument : arguments)
            argv.push_back(argument.data());
        // The spawned program finds the end of its arguments by this null pointer.
        argv.push_back(nullptr);
        int pipe[2];
        // With O_CLOEXEC the child keeps neither original pipe end. The copy that dup2 puts on its
        // standard output does not inherit the flag and stays open.
        EXPECT_EQ(::pipe2(pipe, O_CLOEXEC), 0);
        posix_spawn_file_actions_t actions;
        ::posix_spawn_file_actions_init(&actions);
        ::posix_spawn_file_actions_adddup2(&actions, pipe[1], STDOUT_FILENO);
        EXPECT_EQ(::posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ), 0);
        ::posix_spawn_file_actions_destroy(&actions);
        ::close(pipe[1]);
        std::map<std::string, std::string> printed;
        std::string text;
        char buffer[256];
        // The last line it prints at start is "files <count>".
        while (text.find("files ") == std::string::npos || text.back() != '\n')
        {
            // A result of 0 means that the program closed its output or ended. This can be seen
            // only because the parent's write end is closed above; otherwise the read would block
            // forever. The caller then finds names missing from the map.
            const ssize_t got = ::read(pipe[0], buffer, sizeof buffer);
            if (got <= 0)
                break;
            text.append(buffer, std::size_t(got));
        }
        ::close(pipe[0]);
        std::istringstream lines(text);
        // Words are taken in pairs, so "port 4711" becomes printed["port"] = "4711". A value with
        // a space in it would shift all pairs after it.
        std::string name, value;
        while (lines >> name >> value)
            printed[name] = value;
        return printed;
    }

    pid_t child = 0;
};

TEST_F(OrderServerProgram, ServesAFolderOverTlsAndRecordsWhatItGot)
{
    const std::string root = home.path() + "/served";
    std::filesystem::create_directories(root + "/api/grellan_order");
    std::filesystem::create_directories(root + "/api/datafile");
    test::writeWhole(root + "/api/grellan_order/42", "<ostrel><case id=\"42\" co=\"7\"/></ostrel>");
    // The query is part of the file's name here, whereas the key that the client adds to its
    // requests is not.
    test::writeWhole(root + "/api/datafile/42?file=3", std::string(3000, 'c'));
    const std::string record = home.path() + "/record.txt";
    std::map<std::string, std::string> printed = start(root, record);
    ASSERT_TRUE(printed.count("port") && printed.count("ca") && printed.count("session") &&
                printed.count("key"));
    // The two files written above, with folders not counted.
    EXPECT_EQ(printed["files"], "2");

    // The client trusts the run's CA, as the plug-in's settings would name it.
    const std::string url = "https://127.0.0.1:" + printed["port"];
    const std::string defaults =
        "*Ostrel*ServerURL: " + url + "\n*Ostrel*Proxy: NULL\n*HttpRequest*CAFile: " + printed["ca"] + "\n";
    settings->folder().write("public/3D Arever/defaults.txt", defaults);
    KTV::Session::reset();
    KTV::detail::resetTlsContext();
    worker->setOstrelUrl(QString::fromStdString(url));
    KTV::OstrelClient::getInstance()->setAuthKey(printed["key"]);

    // The lambdas fill this without a lock, relying on the listener as context object to bring
    // them to its own thread.
    std::vector<std::string> results;
    QObject::connect(worker, &PelkoOstrelClientThread::receivedOrderXml, listener.get(),
                     [&results](uint, QString xml) { results.push_back(xml.toStdString()); });
    QObject::connect(worker, &PelkoOstrelClientThread::receivedDatafile, listener.get(),
                     [&results](uint, uint, QString path)
                     { results.push_back(QFileInfo(path).exists() ? "datafile" : "missing"); });
    QObject::connect(worker, &PelkoOstrelClientThread::commented, listener.get(),
                     [&results](uint, QString, QString) { results.push_back("commented"); });
    worker->setSessionCookie(QString::fromStdString(printed["session"]));
    worker->requestOrderXml(42);
    worker->requestDatafile(42, 3);
    worker->comment(42, "subject", "body");
    ASSERT_TRUE(test::waitUntil([&results] { return results.size() >= 3; }));
    EXPECT_EQ(results, (std::vector<std::string>{"<ostrel><case id=\"42\" co=\"7\"/></ostrel>", "datafile",
                                                 "commented"}));
    EXPECT_EQ(test::readWhole(downloadFolder() + "/3"), std::string(3000, 'c'));

    ::kill(child, SIGTERM);
    int status = 0;
    // Waiting for the exit comes before reading the record, so that the program has finished
    // writing it.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // The pid may be given to another process from now on, so TearDown must not signal it.
    child = 0;
    // WIFEXITED holds only if the program handled SIGTERM and returned by itself; the signal's
    // default action would make it false.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    const std::string got = test::readWhole(record);
    // The key is searched for as printed, so this also needs a key that URL encoding leaves
    // unchanged.
    EXPECT_NE(got.find("GET /api/grellan_order/42?auth_token=" + printed["key"]), std::string::npos) << got;
    EXPECT_NE(got.find("Cookie: _session_id=" + printed["session"]), std::string::npos) << got;
    EXPECT_NE(got.find("POST /api/comment/42"), std::string::npos) << got;
    EXPECT_NE(got.find("hold_case=true"), std::string::npos) << got;
    // The certificates' private folder is gone with the program.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(printed["ca"]).parent_path()));
}

} // namespace
} // namespace pelko
