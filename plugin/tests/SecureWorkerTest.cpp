/*
 * Runs the order-server worker against the fake server over HTTPS, once with the issuing CA named
 * in the settings and once without it. The fixtures only answer the virtual hooks that
 * WorkerFixture::SetUp reads, so server, certificate and settings are prepared there. Replies
 * arrive as signals handled by the GUI thread's events, so each test connects first, then sends
 * its requests, then waits.
 */
#include "plugin/PelkoOstrelClientThread.h"

#include "plugin/tests/PluginTestSupport.h"

#include <QFileInfo>

#include <string>
#include <vector>

namespace pelko
{
namespace
{

// The worker against the fake order server over HTTPS, its CA trusted through the settings.
class SecureWorker : public test::WorkerFixture
{
protected:
    bool overTls() const override { return true; }
};

// The same server, its CA not trusted.
class UntrustedWorker : public test::WorkerFixture
{
protected:
    bool overTls() const override { return true; }
    // Leaves the CAFile line out of the settings while the server still presents its certificate.
    bool trustsServer() const override { return false; }
};

TEST_F(SecureWorker, CaseDownloadsOverVerifiedTls)
{
    // rfind from position 0 can match only at the start, so this is a prefix check.
    ASSERT_EQ(server->baseUrl().rfind("https://127.0.0.1:", 0), 0u) << server->baseUrl();
    KTV::OstrelClient::getInstance()->setAuthKey(authKey);
    server->putFile("/api/grellan_order/42", "<ostrel><case id=\"42\" co=\"7\"/></ostrel>");
    server->putFile("/api/datafile/42?file=3", std::string(5000, 'c'));
    // All three signals append to one list, so the comparison also proves that replies come in the
    // order of the requests.
    std::vector<std::string> results;
    QObject::connect(worker, &PelkoOstrelClientThread::connectionOk, listener.get(),
                     [&results] { results.push_back("ok"); });
    QObject::connect(worker, &PelkoOstrelClientThread::receivedOrderXml, listener.get(),
                     [&results](uint, QString xml) { results.push_back(xml.toStdString()); });
    QObject::connect(worker, &PelkoOstrelClientThread::receivedDatafile, listener.get(),
                     [&results](uint, uint, QString path)
                     { results.push_back(QFileInfo(path).fileName().toStdString()); });
    worker->testConnection();
    worker->requestOrderXml(42);
    worker->requestDatafile(42, 3);
    ASSERT_TRUE(test::waitUntil([&results] { return results.size() >= 3; }));
    EXPECT_EQ(results, (std::vector<std::string>{"ok", "<ostrel><case id=\"42\" co=\"7\"/></ostrel>", "3"}));
    // The download is named after its file number, here 3.
    EXPECT_EQ(test::readWhole(downloadFolder() + "/3"), std::string(5000, 'c'));
}

TEST_F(UntrustedWorker, AnUntrustedServerFailsTheConnectionTest)
{
    bool failed = false;
    QObject::connect(worker, &PelkoOstrelClientThread::connectionFailed, listener.get(),
                     [&failed] { failed = true; });
    worker->testConnection();
    ASSERT_TRUE(test::waitUntil([&failed] { return failed; }));
    // The connection breaks in the TLS handshake, so no HTTP request gets as far as the server.
    EXPECT_EQ(server->server().requestCount(), 0u);
}

} // namespace
} // namespace pelko
