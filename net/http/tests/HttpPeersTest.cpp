// Against the real peers the test command starts: nginx-light and tinyproxy with Basic authorisation.

#include "http/HttpConnection.h"
#include "http/HttpGetRequest.h"
#include "http/HttpPostRequest.h"
#include "http/tests/HttpTestSupport.h"
#include "orderserver/LoopbackServer.h"
#include "orderserver/TestCertificates.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

using KTV::HttpGetRequest;
using KTV::HttpPostRequest;
using KTV::HttpRequest;
using KTV::orderserver::Answer;
using KTV::orderserver::LoopbackServer;
using KTV::orderserver::RecordedRequest;

namespace
{

std::string env(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

} // namespace

// Skips without peers; fails on CI, where the test command always starts them.
#define KTV_REQUIRE_HTTP_PEERS()                                                                             \
    do                                                                                                       \
    {                                                                                                        \
        if (env("KTV_TEST_NGINX_URL").empty() || env("KTV_TEST_PROXY").empty())                              \
        {                                                                                                    \
            if (env("CI") == "true")                                                                         \
                FAIL() << "KTV_TEST_NGINX_URL or KTV_TEST_PROXY is not set";                                 \
            GTEST_SKIP() << "KTV_TEST_NGINX_URL or KTV_TEST_PROXY is not set";                               \
        }                                                                                                    \
    } while (false)

TEST(NginxTest, FilesArriveWholeAndErrorsAreAnswers)
{
    KTV_REQUIRE_HTTP_PEERS();
    const std::string base = env("KTV_TEST_NGINX_URL");
    HttpGetRequest small(base + "/small.txt");
    auto response = small.send();
    EXPECT_EQ(response->status, 200u);
    EXPECT_EQ(response->body, "hello from nginx\n");

    HttpGetRequest big(base + "/big.bin");
    response = big.send();
    EXPECT_EQ(response->status, 200u);
    ASSERT_EQ(response->body.size(), 256u << 20);
    EXPECT_TRUE(std::all_of(response->body.begin(), response->body.end(), [](char c) { return c == 0; }));

    HttpGetRequest missing(base + "/missing.txt");
    response = missing.send();
    EXPECT_EQ(response->status, 404u);
    EXPECT_NE(response->body.find("<html>"), std::string::npos);

    HttpPostRequest post(base + "/small.txt");
    post.setFormField("a", "1");
    EXPECT_EQ(post.send()->status, 405u);
}

TEST(NginxTest, KeptConnectionCarriesSeveralGetsAnsweredAsAlone)
{
    KTV_REQUIRE_HTTP_PEERS();
    const std::string base = env("KTV_TEST_NGINX_URL");
    KTV::HttpConnection connection;
    for (const char* path : {"/small.txt", "/missing.txt", "/small.txt"})
    {
        SCOPED_TRACE(path);
        HttpGetRequest kept(base + path);
        const auto viaConnection = kept.send(connection);
        // nginx keeps an HTTP/1.1 connection open, also after a 404.
        EXPECT_TRUE(connection.isOpen());
        HttpGetRequest alone(base + path);
        const auto response = alone.send();
        EXPECT_EQ(viaConnection->status, response->status);
        EXPECT_EQ(viaConnection->body, response->body);
    }
    // Through the proxy, whatever it says of the connection.
    const std::string credentials = env("KTV_TEST_PROXY_USER") + ":" + env("KTV_TEST_PROXY_PASSWORD");
    for (int i = 0; i < 2; ++i)
    {
        HttpGetRequest viaProxy(base + "/small.txt");
        viaProxy.setProxy("http://" + credentials + "@" + env("KTV_TEST_PROXY") + "/");
        EXPECT_EQ(viaProxy.send(connection)->body, "hello from nginx\n");
    }
}

TEST(TinyproxyTest, PlainRequestsKeepTheTargetPortAndNeedCredentials)
{
    KTV_REQUIRE_HTTP_PEERS();
    const std::string target = env("KTV_TEST_NGINX_URL") + "/small.txt";
    const std::string credentials = env("KTV_TEST_PROXY_USER") + ":" + env("KTV_TEST_PROXY_PASSWORD");

    HttpGetRequest authorised(target);
    authorised.setProxy("http://" + credentials + "@" + env("KTV_TEST_PROXY") + "/");
    const auto response = authorised.send();
    EXPECT_EQ(response->status, 200u);
    EXPECT_EQ(response->body, "hello from nginx\n");

    HttpGetRequest anonymous(target);
    anonymous.setProxy(env("KTV_TEST_PROXY"));
    EXPECT_EQ(anonymous.send()->status, 407u);
}

TEST(TinyproxyTest, TunnelCarriesVerifiedTls)
{
    KTV_REQUIRE_HTTP_PEERS();
    KTV::test::SettingsTempFolder folder;
    const auto certificates =
        KTV::orderserver::makeTestCertificates(folder.path(), {"localhost"}, {"127.0.0.1"});
    KTV::test::ScopedSettings settings("*HttpRequest*CAFile: " + certificates.caFile + "\n");
    LoopbackServer tls([](const RecordedRequest& r)
                       { return Answer::http("200 OK", {}, "tunnelled " + r.target); },
                       certificates.server);
    const std::string credentials = env("KTV_TEST_PROXY_USER") + ":" + env("KTV_TEST_PROXY_PASSWORD");

    HttpGetRequest authorised(tls.url("/secure?x=1"));
    authorised.setProxy("http://" + credentials + "@" + env("KTV_TEST_PROXY") + "/");
    EXPECT_EQ(authorised.send()->body, "tunnelled /secure?x=1");

    HttpGetRequest anonymous(tls.url("/secure"));
    anonymous.setProxy(env("KTV_TEST_PROXY"));
    EXPECT_THROW(anonymous.send(), HttpRequest::ProxyAuthException);
}
