// quorvane-orderserver: the fake order server as a program, for runs of the whole front end. Serves
// a folder over HTTPS on 127.0.0.1: each regular file below it answers a GET of "/" and its relative
// path ("api/datafile/42?file=3" answers "/api/datafile/42?file=3"). Uploads, comments and
// approvals are taken as the fake server takes them. The certificates come from a CA made for this
// run in a private folder. At start it prints "port <n>", "ca <file>", "session <id>" and
// "key <key>", one per line; it ends after the time limit or on SIGINT/SIGTERM and then writes what
// it received (method, target, cookie, body) to the record file when one is named.
//
// quorvane-orderserver --root FOLDER [--seconds N] [--session ID] [--key KEY]
//                      [--answer PATH=STATUS]... [--record FILE]
// Without --session or --key, QUORVANE_ORDERSERVER_SESSION and QUORVANE_ORDERSERVER_KEY give them;
// without either, they are random.

#include "orderserver/FakeOrderServer.h"
#include "orderserver/TestCertificates.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

namespace
{

namespace fs = std::filesystem;
using KTV::orderserver::Answer;
using KTV::orderserver::FakeOrderServer;

volatile std::sig_atomic_t g_stop = 0;

void onSignal(int)
{
    g_stop = 1;
}

struct Options
{
    std::string root;
    int seconds = 600;
    std::string session;
    std::string key;
    std::vector<std::pair<std::string, std::string>> answers; // path, status line
    std::string record;
};

int usage(const std::string& message)
{
    std::cerr << "quorvane-orderserver: " << message << "\n"
              << "usage: quorvane-orderserver --root FOLDER [--seconds N] [--session ID] [--key KEY]"
                 " [--answer PATH=STATUS]... [--record FILE]\n";
    return 2;
}

// A token of 32 hexadecimal digits from the system's random source.
std::string randomToken()
{
    std::random_device source;
    std::ostringstream text;
    for (int i = 0; i < 4; ++i)
        text << std::hex << source();
    return text.str();
}

std::string statusText(const std::string& code)
{
    if (code == "200")
        return "200 OK";
    if (code == "403")
        return "403 Forbidden";
    if (code == "404")
        return "404 Not Found";
    if (code == "500")
        return "500 Internal Server Error";
    return code + " Scripted";
}

std::string readWhole(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

bool parse(int argc, char** argv, Options& options, std::string& error)
{
    for (int i = 1; i < argc; ++i)
    {
        const std::string option = argv[i];
        if (i + 1 >= argc)
        {
            error = "missing value after " + option;
            return false;
        }
        const std::string value = argv[++i];
        if (option == "--root")
            options.root = value;
        else if (option == "--seconds")
        {
            char* end = nullptr;
            const long seconds = std::strtol(value.c_str(), &end, 10);
            if (!end || *end || seconds <= 0 || seconds > 86400)
            {
                error = "--seconds takes 1 to 86400";
                return false;
            }
            options.seconds = int(seconds);
        }
        else if (option == "--session")
            options.session = value;
        else if (option == "--key")
            options.key = value;
        else if (option == "--answer")
        {
            const std::size_t equals = value.find('=');
            if (equals == std::string::npos || equals == 0 || value[0] != '/')
            {
                error = "--answer takes /PATH=STATUS";
                return false;
            }
            options.answers.emplace_back(value.substr(0, equals), value.substr(equals + 1));
        }
        else if (option == "--record")
            options.record = value;
        else
        {
            error = "unknown option " + option;
            return false;
        }
    }
    if (options.root.empty() || !fs::is_directory(options.root))
    {
        error = "--root must name a folder";
        return false;
    }
    return true;
}

// The served files: every regular file below root (symbolic links are not followed).
std::size_t serveFolder(FakeOrderServer& server, const fs::path& root)
{
    std::size_t count = 0;
    for (const auto& entry : fs::recursive_directory_iterator(root))
    {
        if (!entry.is_regular_file() || entry.is_symlink())
            continue;
        server.putFile("/" + fs::relative(entry.path(), root).generic_string(), readWhole(entry.path()));
        ++count;
    }
    return count;
}

void writeRecord(const FakeOrderServer& server, const std::string& file)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    for (const auto& request : server.server().requests())
        out << request.method << " " << request.target << "\n"
            << "Cookie: " << request.header("Cookie") << "\n"
            << "Body-Length: " << request.body.size() << "\n"
            << request.body << "\n\n";
}

} // namespace

int main(int argc, char** argv)
{
    Options options;
    std::string error;
    if (!parse(argc, argv, options, error))
        return usage(error);
    // A caller keeps the secrets out of the command line (which every user can read) through the
    // environment (readable by the same user only).
    for (auto [value, name] :
         {std::pair<std::string*, const char*>{&options.session, "QUORVANE_ORDERSERVER_SESSION"},
          {&options.key, "QUORVANE_ORDERSERVER_KEY"}})
        if (value->empty())
            if (const char* given = std::getenv(name))
                *value = given;
    if (options.session.empty())
        options.session = randomToken();
    if (options.key.empty())
        options.key = randomToken();

    std::string pattern = (fs::temp_directory_path() / "quorvane-orderserver-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        return usage("cannot make a private folder for the certificates");
    const fs::path certificates(pattern);
    int status = 0;
    try
    {
        const KTV::orderserver::TestCertificates issued =
            KTV::orderserver::makeTestCertificates(certificates.string(), {"localhost"}, {"127.0.0.1"});
        FakeOrderServer server(options.session, options.key, "2.1", issued.server);
        const std::size_t served = serveFolder(server, options.root);
        for (const auto& [path, code] : options.answers)
            server.setAnswer(path, Answer::http(statusText(code), {}, "<ostrel/>"));

        std::signal(SIGINT, onSignal);
        std::signal(SIGTERM, onSignal);
        std::cout << "port " << server.server().port() << "\n"
                  << "ca " << issued.caFile << "\n"
                  << "session " << options.session << "\n"
                  << "key " << options.key << "\n"
                  << "files " << served << std::endl;

        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(options.seconds);
        while (!g_stop && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        if (!options.record.empty())
            writeRecord(server, options.record);
    }
    catch (const std::exception& e)
    {
        std::cerr << "quorvane-orderserver: " << e.what() << "\n";
        status = 1;
    }
    std::error_code ignored;
    fs::remove_all(certificates, ignored);
    return status;
}
