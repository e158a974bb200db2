#pragma once
// Support of the plug-in tests: one Qt application per test program, the order-server worker against
// the fake order server on loopback (settings, the editor's application name and a private cache
// folder per test), and a wait that runs the GUI thread's events until a condition holds.

#include "http/tests/HttpTestSupport.h"
#include "orderserver/FakeOrderServer.h"
#include "orderserver/TestCertificates.h"
#include "ostrel/OstrelClient.h"
#include "plugin/PelkoOstrelClientThread.h"
#include "services/tests/SettingsTestSupport.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEventLoop>
#include <QString>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

namespace pelko
{
namespace test
{

// The one application of the test program, on the offscreen platform; never destroyed (the workers
// outlive every test).
inline QCoreApplication& application()
{
    static int argc = 3;
    static char name[] = "plugin_tests", option[] = "-platform", platform[] = "offscreen";
    static char* argv[] = {name, option, platform, nullptr};
    static QCoreApplication* instance = []() -> QCoreApplication*
    {
        if (QCoreApplication::instance())
            return QCoreApplication::instance();
        // The Qt settings of the test program stay in a folder of its own.
        static KTV::test::SettingsTempFolder configHome;
        ::setenv("XDG_CONFIG_HOME", configHome.path().c_str(), 1);
        return new QApplication(argc, argv);
    }();
    return *instance;
}

// Runs the GUI thread's events until condition holds; false when it never did within a minute
// (a hang guard, not a timing check).
inline bool waitUntil(const std::function<bool()>& condition)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!condition())
    {
        if (std::chrono::steady_clock::now() > end)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

inline std::string readWhole(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

inline void writeWhole(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// The fake order server, settings naming it, the editor's application name, a cache folder of the
// test's own and a fresh worker. The worker is left running when the test ends, as in the plug-in.
class WorkerFixture : public ::testing::Test
{
protected:
    static constexpr const char* sessionId = "s3ss10n";
    static constexpr const char* authKey = "K+y/=";
    static constexpr const char* cipherKey = "0123456789abcdef";
    static constexpr const char* cipherIv = "fedcba9876543210";

    void SetUp() override
    {
        application();
        std::string trust;
        if (overTls())
        {
            std::filesystem::create_directories(home.path() + "/tls");
            const KTV::orderserver::TestCertificates issued =
                KTV::orderserver::makeTestCertificates(home.path() + "/tls", {"localhost"}, {"127.0.0.1"});
            server =
                std::make_unique<KTV::orderserver::FakeOrderServer>(sessionId, authKey, "2.1", issued.server);
            if (trustsServer())
                trust = "*HttpRequest*CAFile: " + issued.caFile + "\n";
        }
        else
            server = std::make_unique<KTV::orderserver::FakeOrderServer>(sessionId, authKey);
        const std::string defaults =
            "*Ostrel*ServerURL: " + server->baseUrl() + "\n*Ostrel*Proxy: NULL\n" + trust;
        settings = std::make_unique<KTV::test::ScopedSettings>(defaults);
        // The installation's cipher texts of the data files, in the editor application's secrets file.
        settings->folder().write("3D Arever/conf/secrets.txt",
                                 std::string("*Crypto*Key:") + cipherKey + "\n*Crypto*IV:" + cipherIv + "\n");
        // The editor's application reads the defaults of its own folder.
        settings->folder().write("public/3D Arever/defaults.txt", defaults);
        app = std::make_unique<KTV::test::ScopedEnv>("QUORVANE_APP", "3D Arever");
        KTV::Session::reset();
        KTV::detail::resetTlsContext();
        cacheHome = std::make_unique<KTV::test::ScopedEnv>("XDG_CACHE_HOME", home.path() + "/cache");
        dataHome = std::make_unique<KTV::test::ScopedEnv>("XDG_DATA_HOME", home.path() + "/data");
        listener = std::make_unique<QObject>();
        worker = new PelkoOstrelClientThread();
        worker->setOstrelUrl(QString::fromStdString(server->baseUrl()));
    }
    void TearDown() override
    {
        // Drops the test's listeners, then lets the worker finish what it holds before the client goes.
        listener.reset();
        drain(worker);
        KTV::detail::resetOstrelClient();
        dataHome.reset();
        cacheHome.reset();
        app.reset();
        settings.reset();
    }

    // HTTPS with a certificate of a CA made for the test; trusted through "HttpRequest"/"CAFile"
    // unless trustsServer says otherwise.
    virtual bool overTls() const { return false; }
    virtual bool trustsServer() const { return true; }

    // Returns once the worker has handled every request given to it before.
    static void drain(PelkoOstrelClientThread* thread)
    {
        QObject context;
        bool idle = false;
        QObject::connect(thread, &PelkoOstrelClientThread::connectionOk, &context, [&idle] { idle = true; });
        QObject::connect(thread, &PelkoOstrelClientThread::connectionFailed, &context,
                         [&idle] { idle = true; });
        QObject::connect(thread, &PelkoOstrelClientThread::proxyAuthRequired, &context,
                         [&idle] { idle = true; });
        thread->testConnection();
        waitUntil([&idle] { return idle; });
    }

    // Where the worker's downloads land.
    std::string downloadFolder() const { return home.path() + "/cache/quorvane"; }
    // The local data folder of the plug-in.
    std::string dataFolder() const { return home.path() + "/data/Corvel Tech/"; }

    KTV::test::SettingsTempFolder home;
    std::unique_ptr<KTV::orderserver::FakeOrderServer> server;
    std::unique_ptr<KTV::test::ScopedSettings> settings;
    std::unique_ptr<KTV::test::ScopedEnv> app;
    std::unique_ptr<KTV::test::ScopedEnv> cacheHome;
    std::unique_ptr<KTV::test::ScopedEnv> dataHome;
    PelkoOstrelClientThread* worker = nullptr;
    // The context of the test's connections to the worker.
    std::unique_ptr<QObject> listener;
};

} // namespace test
} // namespace pelko
