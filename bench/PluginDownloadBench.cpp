// A case download through the plug-in's order-server worker (six 20 MB casts and a design file) from
// the fake order server over verified TLS on loopback, against curl fetching the same URLs over the
// same TLS in one run. The bytes of both are compared with the served ones before any time counts.
// While the worker downloads, a 16 ms timer on the GUI thread records how late it fires; the largest
// lateness is printed beside its limit of one frame. Target: at least 80 % of curl's throughput.
#include "PeerRatios.h"

#include "http/HttpDetail.h"
#include "orderserver/FakeOrderServer.h"
#include "orderserver/TestCertificates.h"
#include "ostrel/OstrelClient.h"
#include "plugin/PelkoOstrelClientThread.h"
#include "services/Session.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

// Both benchmarks draw on one lazily built Setup, which starts the server, writes the settings,
// points the environment at them and creates the Qt application and the worker, in that order.
// Each first makes one untimed, checked download and skips itself with an error if that fails,
// then repeats the download unchecked in the timed loop. The worker side issues all requests at
// once and spins a local event loop until the arrivals are counted; the curl side spawns one child
// process and waits for it. The frame probe's result travels through a global, which main prints
// after the ratio table.
extern char** environ;

namespace
{

namespace fs = std::filesystem;

// One download moves 6 x 20,000,000 bytes of casts plus the 1,000,000-byte design, 121,000,000
// bytes in all.
const std::size_t castBytes = 20'000'000;
const int castCount = 6;
const uint orderNumber = 42;

// A file that cannot be opened reads as an empty string, so it fails the comparison with served
// bytes just as a damaged one does.
std::string readWhole(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The pointers in argv borrow from the arguments, which therefore must outlive the spawn. Waiting
// for the child makes its start-up and exit part of the time measured for curl.
bool runProgram(const std::vector<std::string>& arguments)
{
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    // posix_spawnp finds the end of the argument list by this null pointer.
    argv.push_back(nullptr);
    pid_t child = 0;
    if (::posix_spawnp(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        return false;
    int status = 0;
    ::waitpid(child, &status, 0);
    // The exit code has a meaning only after a normal exit, so a child killed by a signal counts
    // as failed.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The server, its files, the settings that trust it and the worker, made once.
struct Setup
{
    std::string folder;
    std::unique_ptr<KTV::orderserver::FakeOrderServer> server;
    std::string caFile;
    // Cast i, counted from 1 in URLs and file names, is kept at index i - 1.
    std::vector<std::string> casts;
    std::string design;
    pelko::PelkoOstrelClientThread* worker = nullptr;

    Setup()
    {
        // mkdtemp overwrites the six X characters in place, so it needs a writable string and not
        // a literal.
        std::string pattern = (fs::temp_directory_path() / "ktv-plugin-bench-XXXXXX").string();
        folder = ::mkdtemp(&pattern[0]);
        fs::create_directories(folder + "/tls");
        const auto issued =
            KTV::orderserver::makeTestCertificates(folder + "/tls", {"localhost"}, {"127.0.0.1"});
        caFile = issued.caFile;
        server = std::make_unique<KTV::orderserver::FakeOrderServer>("bench-session", "bench-key", "2.1",
                                                                     issued.server);
        // The fixed seed serves the same bytes on every run, which keeps runs comparable.
        std::mt19937 generator(7);
        for (int i = 1; i <= castCount; ++i)
        {
            std::string bytes(castBytes, '\0');
            for (char& c : bytes)
                c = char(generator());
            // Register the bytes before the move below, which leaves the string without a defined
            // content.
            server->putFile("/api/datafile/42?file=" + std::to_string(i), bytes);
            casts.push_back(std::move(bytes));
        }
        design = std::string(1'000'000, 'd');
        server->putFile("/api/design_xml/42", design);

        // The text holds the server's URL and the CA path, so the server and the certificates must
        // exist by now.
        const std::string defaults = "*Ostrel*ServerURL: " + server->baseUrl() +
                                     "\n*Ostrel*Proxy: NULL\n*HttpRequest*CAFile: " + caFile + "\n";
        // The folder in the second path must match the QUORVANE_APP value set below.
        for (const char* file : {"/public/defaults.txt", "/public/3D Arever/defaults.txt"})
        {
            fs::create_directories(fs::path(folder + file).parent_path());
            std::ofstream(folder + file) << defaults;
        }
        ::setenv("QUORVANE_ROOT", folder.c_str(), 1);
        ::setenv("QUORVANE_PUBLIC", (folder + "/public").c_str(), 1);
        ::setenv("QUORVANE_APP", "3D Arever", 1);
        ::setenv("XDG_CACHE_HOME", (folder + "/cache").c_str(), 1);
        // The resets follow the files and the environment, so whatever is read afresh from here on
        // finds the bench's values.
        KTV::Session::reset();
        KTV::detail::resetTlsContext();

        // QCoreApplication keeps references to argc and argv for its whole life, hence the
        // statics.
        static int argc = 1;
        static char name[] = "bench_plugin_download";
        static char* argv[] = {name, nullptr};
        new QCoreApplication(argc, argv);
        worker = new pelko::PelkoOstrelClientThread();
        worker->setOstrelUrl(QString::fromStdString(server->baseUrl()));
        // The same key is given to the server above and put into curl's URLs.
        KTV::OstrelClient::getInstance()->setAuthKey("bench-key");
    }
    ~Setup()
    {
        // The error_code overload reports a failed removal without throwing, which a destructor
        // must not do.
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }

    std::string url(const std::string& path) const { return server->baseUrl() + path; }
    // The base of this path is the XDG_CACHE_HOME set in the constructor; change both together.
    std::string downloads() const { return folder + "/cache/quorvane"; }
};

// Built on the first call, which both benchmarks make ahead of their timed loops, so the set-up
// cost is not measured.
Setup& setup()
{
    static Setup instance;
    return instance;
}

// Largest lateness in milliseconds over all worker downloads, the untimed checked one included; it
// is not reset between them.
double g_latestLateMs = 0.0;

// One case download through the worker; answers whether every file arrived whole.
bool workerDownload(Setup& s, bool check)
{
    int results = 0;
    // Receiver of all the connections below. It lives on this thread, so signals emitted on
    // another thread are queued to the loop here and the counter needs no lock. Its destruction on
    // return cuts the connections before their captured locals could be used again.
    QObject context;
    QEventLoop loop;
    const auto arrived = [&]
    {
        // Six casts and one design make seven arrivals, in whatever order; only the seventh ends
        // the loop.
        if (++results == castCount + 1)
            loop.quit();
    };
    QObject::connect(s.worker, &pelko::PelkoOstrelClientThread::receivedDatafile, &context,
                     [arrived](uint, uint, QString) { arrived(); });
    QObject::connect(s.worker, &pelko::PelkoOstrelClientThread::receivedDesignXml, &context,
                     [arrived](uint, uint, QByteArray) { arrived(); });
    // The GUI thread's frame probe.
    QTimer probe;
    // Qt's default coarse timer may shift ticks by about 5 %, which would blur the lateness.
    probe.setTimerType(Qt::PreciseTimer);
    QElapsedTimer clock;
    qint64 last = 0;
    double late = 0.0;
    QObject::connect(&probe, &QTimer::timeout, &context,
                     [&]
                     {
                         const qint64 now = clock.nsecsElapsed();
                         // Lateness is the gap since the previous tick less the 16 ms interval: a
                         // gap of 40 ms counts as 24 ms late. A tick that comes early gives a
                         // negative value, which max drops.
                         late = std::max(late, (now - last) / 1e6 - 16.0);
                         last = now;
                     });
    // Started right before the probe, because last = 0 makes the first gap run from this moment.
    clock.start();
    probe.start(16);
    for (int i = 1; i <= castCount; ++i)
        s.worker->requestDatafile(orderNumber, uint(i));
    s.worker->requestDesignXml(orderNumber, 7, false);
    loop.exec();
    probe.stop();
    g_latestLateMs = std::max(g_latestLateMs, late);
    // Timed runs stop here, so reading 120 MB back from disk is not charged to the worker.
    if (!check)
        return true;
    for (int i = 1; i <= castCount; ++i)
        if (readWhole(s.downloads() + "/" + std::to_string(i)) != s.casts[std::size_t(i - 1)])
            return false;
    return true;
}

// All seven URLs go to one curl process, which can then reuse its connection between them. Each -o
// names the output of one URL, so the two must stay paired. With --fail an HTTP error status is a
// failed transfer and not a saved error page.
std::vector<std::string> curlArguments(const Setup& s)
{
    std::vector<std::string> arguments = {"curl", "-s", "--fail", "--cacert", s.caFile};
    for (int i = 1; i <= castCount; ++i)
    {
        arguments.push_back(s.url("/api/datafile/42?file=" + std::to_string(i) + "&auth_token=bench-key"));
        arguments.push_back("-o");
        arguments.push_back(s.folder + "/curl-" + std::to_string(i));
    }
    arguments.push_back(s.url("/api/design_xml/42?auth_token=bench-key"));
    arguments.push_back("-o");
    arguments.push_back(s.folder + "/curl-design");
    return arguments;
}

void WorkerCaseDownload(benchmark::State& state)
{
    Setup& s = setup();
    if (!workerDownload(s, true))
    {
        state.SkipWithError("the worker's files differ from the served ones");
        return;
    }
    for (auto _ : state)
        workerDownload(s, false);
    // Must count the same bytes as the curl benchmark, or the two throughput figures cannot be
    // compared.
    state.SetBytesProcessed(state.iterations() * std::int64_t(castCount * castBytes + s.design.size()));
    state.counters["probe_late_ms"] = g_latestLateMs;
}

void CurlCaseDownload(benchmark::State& state)
{
    Setup& s = setup();
    const std::vector<std::string> arguments = curlArguments(s);
    if (!runProgram(arguments) || readWhole(s.folder + "/curl-1") != s.casts[0] ||
        readWhole(s.folder + "/curl-design") != s.design)
    {
        state.SkipWithError("curl failed or its files differ from the served ones");
        return;
    }
    for (auto _ : state)
        runProgram(arguments);
    state.SetBytesProcessed(state.iterations() * std::int64_t(castCount * castBytes + s.design.size()));
}

} // namespace

int main(int argc, char** argv)
{
    // Real time is needed because the transfer runs largely outside the main thread, whose CPU
    // time would miss it. UseRealTime and Iterations(3) also add "/iterations:3/real_time" to the
    // benchmark names, and the ratio table below looks them up by that full name; change the count
    // in both places.
    for (const auto& [name, function] : {std::pair{"PluginCaseDownload/Worker", &WorkerCaseDownload},
                                         {"PluginCaseDownload/Curl", &CurlCaseDownload}})
        benchmark::RegisterBenchmark(name, function)
            ->UseRealTime()
            ->Iterations(3)
            ->Unit(benchmark::kMillisecond);
    // At least 80 % of curl's throughput: our time at most 1.25 times curl's.
    const int status = KTV::bench::runWithRatios(
        argc, argv,
        {{"PluginCaseDownload/Worker/iterations:3/real_time",
          "PluginCaseDownload/Curl/iterations:3/real_time", 1.25, "<= 1.25 (80 % of curl)"}});
    // This verdict is only printed: the exit status is that of runWithRatios, which returns 0 even
    // when a ratio misses its target.
    std::printf("GUI-thread probe: latest 16 ms tick late by %.1f ms (limit 16 ms: %s)\n", g_latestLateMs,
                g_latestLateMs <= 16.0 ? "met" : "MISSED");
    return status;
}
