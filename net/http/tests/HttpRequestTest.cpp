#include "http/HttpGetRequest.h"
#include "http/HttpPostRequest.h"
#include "http/tests/HttpTestSupport.h"
#include "orderserver/LoopbackServer.h"
#include "orderserver/TestCertificates.h"

#include <boost/system/system_error.hpp>
#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <iterator>
#include <mutex>
#include <sstream>
#include <thread>

using KTV::HttpGetRequest;
using KTV::HttpPostRequest;
using KTV::HttpRequest;
using KTV::HttpResponse;
using KTV::orderserver::Answer;
using KTV::orderserver::LoopbackServer;
using KTV::orderserver::RecordedRequest;
using KTV::test::LogCapture;
using KTV::test::messageOf;
using KTV::test::ScopedSettings;

namespace
{

std::string requestBytes(HttpRequest& request)
{
    std::ostringstream out;
    request.writeRequest(out);
    return out.str();
}

// Retry sleeps recorded instead of slept.
class RecordedSleeps
{
public:
    RecordedSleeps()
    {
        KTV::detail::setRetrySleep(
            [this](double seconds)
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                m_seconds.push_back(seconds);
            });
    }
    ~RecordedSleeps() { KTV::detail::setRetrySleep(nullptr); }
    std::vector<double> seconds()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_seconds;
    }

private:
    std::mutex m_mutex;
    std::vector<double> m_seconds;
};

// A port nothing listens on (the listener is gone when this returns).
std::uint16_t closedPort()
{
    LoopbackServer server(std::vector<Answer>{Answer::raw("")});
    return server.port();
}

} // namespace

TEST(HttpRequestTest, RequestBytesFollowAuthorisationUserInfoTokenCookiesAndProxy)
{
    struct Case
    {
        std::string url;
        HttpRequest::AuthType auth;
        std::string token;
        std::map<std::string, std::string> cookies;
        std::string proxy;
        std::string expected;
    };
    const std::string tail = "Accept: */*\r\nConnection: close\r\n";
    const std::vector<Case> cases = {
        {"http://h:8080/p?q=1",
         HttpRequest::None,
         "",
         {},
         "",
         "GET /p?q=1 HTTP/1.1\r\nHost: h\r\n" + tail + "\r\n"},
        {"http://user:pw@h/",
         HttpRequest::Basic,
         "",
         {},
         "",
         "GET / HTTP/1.1\r\nHost: h\r\nAuthorization: Basic dXNlcjpwdw==\r\n" + tail + "\r\n"},
        {"http://user@h/",
         HttpRequest::Basic,
         "",
         {},
         "",
         "GET / HTTP/1.1\r\nHost: h\r\nAuthorization: Basic dXNlcg==\r\n" + tail + "\r\n"},
        {"http://user:pw@h/",
         HttpRequest::Bearer,
         "tok",
         {},
         "",
         "GET / HTTP/1.1\r\nHost: h\r\n" + tail + "\r\n"},
        {"http://h/",
         HttpRequest::Bearer,
         "tok",
         {},
         "",
         "GET / HTTP/1.1\r\nHost: h\r\nAuthorization: Bearer tok\r\n" + tail + "\r\n"},
        {"http://h/", HttpRequest::Basic, "tok", {}, "", "GET / HTTP/1.1\r\nHost: h\r\n" + tail + "\r\n"},
        {"http://user:pw@h/", HttpRequest::None, "", {}, "", "GET / HTTP/1.1\r\nHost: h\r\n" + tail + "\r\n"},
        {"http://h/",
         HttpRequest::None,
         "",
         {{"b", "2"}, {"a", "1"}},
         "",
         "GET / HTTP/1.1\r\nHost: h\r\n" + tail + "Cookie: a=1; b=2\r\n\r\n"},
        {"http://[::1]:81/",
         HttpRequest::None,
         "",
         {},
         "",
         "GET / HTTP/1.1\r\nHost: [::1]\r\n" + tail + "\r\n"},
        // Plain through a proxy: absolute form with the port, proxy credentials from its user info.
        {"http://h:8080/p?q=1",
         HttpRequest::None,
         "",
         {},
         "proxy:3128",
         "GET http://h:8080/p?q=1 HTTP/1.1\r\nHost: h\r\n" + tail + "\r\n"},
        {"http://h/p",
         HttpRequest::None,
         "",
         {{"s", "1"}},
         "http://pu:pp@proxy:3128/",
         "GET http://h/p HTTP/1.1\r\nHost: h\r\nProxy-Authorization: Basic cHU6cHA=\r\n" + tail +
             "Cookie: s=1\r\n\r\n"},
        // Inside a tunnel: origin form, the proxy credentials go with CONNECT only.
        {"https://h:8443/p",
         HttpRequest::None,
         "",
         {},
         "http://pu:pp@proxy:3128/",
         "GET /p HTTP/1.1\r\nHost: h\r\n" + tail + "\r\n"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.url + " proxy " + c.proxy);
        HttpGetRequest request(c.url);
        request.setAuthType(c.auth);
        request.setBearerToken(c.token);
        request.setCookies(c.cookies);
        if (!c.proxy.empty())
            request.setProxy(c.proxy);
        EXPECT_EQ(requestBytes(request), c.expected);
    }
}

TEST(HttpRequestTest, QueryParametersAreEncodedInNameOrderAfterTheExistingQuery)
{
    HttpGetRequest request("http://h/p?x=1");
    request.addQueryParameters({});
    EXPECT_EQ(request.getUrl(), "http://h/p?x=1");
    request.addQueryParameters({{"b", "a b&c"}, {"a", "\xC3\xA9"}});
    EXPECT_EQ(request.getUrl(), "http://h/p?x=1&a=%C3%A9&b=a+b%26c");
    request.setUrl("http://h/q", {{"k", "v"}});
    EXPECT_EQ(request.getUrl(), "http://h/q?k=v");
}

TEST(HttpRequestTest, ProxyTextWithoutSlashIsAHostAndPort)
{
    HttpGetRequest request("http://h/");
    EXPECT_FALSE(request.hasProxy());
    request.setProxy("proxy:3128");
    EXPECT_EQ(request.getProxy(), "http://proxy:3128/");
    request.setProxy("http://p2:1/");
    EXPECT_EQ(request.getProxy(), "http://p2:1/");
    request.clearProxy();
    EXPECT_FALSE(request.hasProxy());
}

TEST(HttpRequestTest, CookieOperations)
{
    HttpGetRequest request("http://h/");
    EXPECT_FALSE(request.hasCookies());
    request.setCookie("b", "2");
    request.setCookie("a", "1");
    request.setCookie("a", "3");
    EXPECT_EQ(request.getCookie("a"), "3");
    EXPECT_THROW(request.getCookie("c"), std::out_of_range);
    request.removeCookie("b");
    request.removeCookie("none");
    EXPECT_FALSE(request.hasCookie("b"));
    request.clearCookies();
    EXPECT_FALSE(request.hasCookies());
}

TEST(HttpRequestTest, RefusedHeadsNeverReachTheServer)
{
    LoopbackServer server(std::vector<Answer>{Answer::http("200 OK", {}, "")});
    const std::vector<std::function<void(HttpRequest&)>> faults = {
        [](HttpRequest& r) { r.setCookie("_session_id", "abc\r\nX-Evil: 1"); },
        [](HttpRequest& r) { r.setCookie("a\nb", "1"); },
        [](HttpRequest& r) { r.setCookie("a", std::string("x\0y", 3)); },
        [](HttpRequest& r)
        {
            r.setAuthType(HttpRequest::Bearer);
            r.setBearerToken("t\r\n");
        },
    };
    for (const auto& fault : faults)
    {
        HttpGetRequest request(server.url("/"));
        fault(request);
        EXPECT_THROW(request.send(), std::invalid_argument);
    }
    HttpGetRequest digest("http://u:p@127.0.0.1:" + std::to_string(server.port()) + "/");
    digest.setAuthType(HttpRequest::Digest);
    EXPECT_EQ(messageOf([&] { digest.send(); }),
              "HttpRequest: NotImplemented: digest authentication is not implemented");
    EXPECT_EQ(server.requestCount(), 0u);
}

TEST(HttpRequestTest, ResponseHeadersCookiesAndStatusAreKeptAsRead)
{
    const std::string answer = "HTTP/1.1 200 OK\r\n"
                               "a:b\r\n"
                               "a: b \r\n"
                               "Set-Cookie: sid=\"abc\"; Path=/\r\n"
                               "Set-Cookie: novalue\r\n"
                               "set-cookie:  x = 1 ; HttpOnly\r\n"
                               "Set-Cookie: x=2\r\n"
                               "X-Url: http://h:1/a\r\n"
                               "content-length: 2\r\n"
                               "\r\n"
                               "hi";
    LoopbackServer server(std::vector<Answer>{Answer::raw(answer)});
    HttpGetRequest request(server.url("/p?q=1"));
    request.setCookie("b", "2");
    request.setCookie("a", "1");
    const auto response = request.send();
    EXPECT_EQ(response->status, 200u);
    EXPECT_EQ(response->statusText, "OK");
    const std::vector<std::pair<std::string, std::string>> headers = {
        {"a", "b"},
        {"a", "b"},
        {"Set-Cookie", "sid=\"abc\"; Path=/"},
        {"Set-Cookie", "novalue"},
        {"set-cookie", "x = 1 ; HttpOnly"},
        {"Set-Cookie", "x=2"},
        {"X-Url", "http://h:1/a"},
        {"content-length", "2"},
    };
    EXPECT_EQ(response->headers, headers);
    const std::map<std::string, std::string> cookies = {{"sid", "abc"}, {"x", "2"}};
    EXPECT_EQ(response->cookies, cookies);
    EXPECT_EQ(response->body, "hi");

    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].raw,
              "GET /p?q=1 HTTP/1.1\r\nHost: 127.0.0.1\r\nAccept: */*\r\nConnection: close\r\n"
              "Cookie: a=1; b=2\r\n\r\n");
}

TEST(HttpRequestTest, AnswersOfEveryShapeAreReturnedNotThrown)
{
    struct Case
    {
        Answer answer;
        std::uint32_t status;
        std::string statusText;
        std::string body;
    };
    const std::string html = "<html><body>Not here</body></html>";
    const std::vector<Case> cases = {
        {Answer::http("404 Not Found", {"Content-Type: text/html"}, html), 404, "Not Found", html},
        {Answer::http("500 Internal Server Error", {}, "oops"), 500, "Internal Server Error", "oops"},
        {Answer::http("202 Accepted", {}, "<ostrel/>", false), 202, "Accepted", "<ostrel/>"},
        {Answer::raw("HTTP/1.0 200 \r\n\r\n"), 200, "", ""},
        {Answer::raw("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n"
                     "5;note=x\r\nhello\r\n7\r\n, world\r\n0\r\nTrailer: t\r\n\r\n"),
         200, "OK", "hello, world"},
        {Answer::raw("HTTP/1.1 204 No Content\r\n\r\n"), 204, "No Content", ""},
    };
    for (const Case& c : cases)
    {
        LoopbackServer server(std::vector<Answer>{c.answer});
        HttpGetRequest request(server.url("/"));
        const auto response = request.send();
        EXPECT_EQ(response->status, c.status);
        EXPECT_EQ(response->statusText, c.statusText);
        EXPECT_EQ(response->body, c.body);
    }
}

TEST(HttpRequestTest, BodyWithoutLengthIsReadUntilTheServerCloses)
{
    Answer answer;
    answer.pieces = {"HTTP/1.1 200 OK\r\n\r\nfirst ", "second ", "third"};
    answer.pauseMs = 20;
    LoopbackServer server(std::vector<Answer>{answer});
    HttpGetRequest request(server.url("/"));
    EXPECT_EQ(request.send()->body, "first second third");
}

TEST(HttpRequestTest, ConnectionFailuresNameHostOrProxy)
{
    const std::uint16_t port = closedPort();
    HttpGetRequest direct("http://127.0.0.1:" + std::to_string(port) + "/");
    EXPECT_EQ(messageOf([&] { direct.send(); }), "HttpRequest: Failed to connect to host");
    HttpGetRequest viaProxy("http://127.0.0.1:1/");
    viaProxy.setProxy("127.0.0.1:" + std::to_string(port));
    EXPECT_EQ(messageOf([&] { viaProxy.send(); }), "HttpRequest: Failed to connect to proxy");
    HttpGetRequest hostless("http://127.0.0.1:1/");
    hostless.setProxy("file:/nowhere");
    EXPECT_EQ(messageOf([&] { hostless.send(); }), "HttpRequest: Invalid proxy: file:/nowhere");
}

// Scripted answers a misbehaving server gives: each fails the exchange with what was wrong, naming
// the URL without its user information, and none costs memory beyond the bytes that came.
TEST(HttpRequestTest, BadAnswersFailNamingTheUrlAndTheFault)
{
    Answer endless;
    endless.pieces = {"HTTP/1.1 200 OK\r\n"};
    for (int i = 0; i < 200; ++i)
        endless.pieces.push_back(std::string(1000, 'x') + ": y\r\n");
    const struct
    {
        const char* fault;
        Answer answer;
        std::string message;
    } cases[] = {
        {"endless header lines", endless, "its head is longer than 65536 bytes"},
        {"Content-Length -5", Answer::raw("HTTP/1.1 200 OK\r\nContent-Length: -5\r\n\r\nabc"),
         "its Content-Length is not one whole number"},
        {"Content-Length 1e23",
         Answer::raw("HTTP/1.1 200 OK\r\nContent-Length: 100000000000000000000000\r\n\r\nabc"),
         "its Content-Length is not one whole number"},
        {"Content-Length 1e12", Answer::raw("HTTP/1.1 200 OK\r\nContent-Length: 1000000000000\r\n\r\nabc"),
         "its body is longer than 536870912 bytes, the most this request takes"},
        {"Content-Length many", Answer::raw("HTTP/1.1 200 OK\r\nContent-Length: many\r\n\r\n"),
         "its Content-Length is not one whole number"},
        {"two Content-Length headers",
         Answer::raw("HTTP/1.1 200 OK\r\nContent-Length: 3\r\nContent-Length: 30\r\n\r\nabc"),
         "two Content-Length headers differ"},
        {"bare LF line ends", Answer::raw("HTTP/1.1 200 OK\nContent-Length: 3\n\nabc"),
         "its lines do not end in CR LF"},
        {"no status", Answer::raw("HTTP/1.1 abc\r\n\r\nrest"), "its status line has no three-digit status"},
        {"no version", Answer::raw("<html>hello</html>\r\n\r\n"),
         "its status line does not start with an HTTP version"},
        {"header without colon", Answer::raw("HTTP/1.1 200 OK\r\nnocolon\r\n\r\n"),
         "a header line is not a name, a colon and a value"},
        {"chunk size not hex",
         Answer::raw("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\nhello\r\n0\r\n\r\n"),
         "its chunked body is malformed"},
        {"chunked cut off", Answer::raw("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhel"),
         "the connection closed before the answer was complete"},
        {"head cut off", Answer::raw("HTTP/1.1 200 OK\r\nContent-Le"),
         "the connection closed before the answer was complete"},
        {"nothing", Answer::raw(""), "the connection closed before an answer came"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.fault);
        LoopbackServer server(std::vector<Answer>{c.answer});
        HttpGetRequest request("http://user:secret@127.0.0.1:" + std::to_string(server.port()) + "/a?b=1");
        const std::string message = messageOf([&] { request.send(); });
        EXPECT_EQ(message.rfind("HttpRequest: Bad answer from http://***@127.0.0.1:" +
                                    std::to_string(server.port()) + "/a?b=1: ",
                                0),
                  0u)
            << message;
        EXPECT_NE(message.find(c.message), std::string::npos) << message;
        EXPECT_EQ(message.find("secret"), std::string::npos);
    }
}

TEST(HttpRequestTest, BodyLimitBoundsChunkedAndUnsizedBodiesToo)
{
    const struct
    {
        const char* shape;
        Answer answer;
    } cases[] = {
        {"sized", Answer::http("200 OK", {}, std::string(11, 'a'))},
        {"unsized", Answer::http("200 OK", {}, std::string(11, 'a'), false)},
        {"chunked",
         Answer::raw(
             "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n6\r\naaaaaa\r\n5\r\naaaaa\r\n0\r\n\r\n")},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.shape);
        LoopbackServer server(std::vector<Answer>{c.answer, c.answer});
        HttpGetRequest request(server.url("/"));
        request.setBodyLimit(10);
        EXPECT_NE(messageOf([&] { request.send(); }).find("its body is longer than 10 bytes"),
                  std::string::npos);
        request.setBodyLimit(11);
        EXPECT_EQ(request.send()->body, std::string(11, 'a'));
    }
    ScopedSettings settings("*HttpRequest*MaxAnswerMiB: 1\n");
    LoopbackServer server(std::vector<Answer>{Answer::http("200 OK", {}, std::string((1 << 20) + 1, 'b'))});
    HttpGetRequest request(server.url("/"));
    EXPECT_NE(messageOf([&] { request.send(); }).find("longer than 1048576 bytes"), std::string::npos);
}

TEST(HttpRequestTest, BodyFileTakesAnOkBodyAsItArrivesOtherAnswersStayInMemory)
{
    KTV::test::SettingsTempFolder folder;
    const std::string path = folder.file("download.bin");
    const std::string big((3 << 20) + 7, 'z');
    Answer chunked =
        Answer::raw("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nabc\r\n0\r\n\r\n");
    LoopbackServer server(std::vector<Answer>{Answer::http("200 OK", {}, big), chunked,
                                              Answer::http("404 Not Found", {}, "missing")});
    HttpGetRequest request(server.url("/f"));
    request.setBodyFile(path);
    request.setBodyLimit(100);
    const auto readBack = [&path]
    {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    };
    const auto first = request.send();
    EXPECT_EQ(first->status, 200u);
    EXPECT_TRUE(first->body.empty());
    EXPECT_EQ(readBack(), big) << "no memory limit for the file";
    EXPECT_TRUE(request.send()->body.empty());
    EXPECT_EQ(readBack(), "abc");
    const auto missing = request.send();
    EXPECT_EQ(missing->status, 404u);
    EXPECT_EQ(missing->body, "missing");
    EXPECT_EQ(readBack(), "abc") << "the file is left alone";

    LoopbackServer ok(std::vector<Answer>{Answer::http("200 OK", {}, "x")});
    HttpGetRequest unwritable(ok.url("/f"));
    unwritable.setBodyFile(folder.file("no/such/folder/x.bin"));
    EXPECT_EQ(messageOf([&] { unwritable.send(); }),
              "HttpRequest: Couldn't write to " + folder.file("no/such/folder/x.bin"));
}

TEST(HttpRequestTest, StalledServerEndsWithTheTimeLimit)
{
    Answer stall;
    stall.stall = true;
    LoopbackServer server(std::vector<Answer>{stall});
    HttpGetRequest request(server.url("/"));
    EXPECT_EQ(messageOf([&] { request.send(200); }), "HttpRequest: Timeout after 200 ms");

    ScopedSettings settings("*HttpRequest*ReadTimeoutMs: 150\n*HttpRequest*ConnectTimeoutMs: 120\n");
    HttpGetRequest configured(server.url("/"));
    EXPECT_EQ(messageOf([&] { configured.send(); }), "HttpRequest: Timeout after 150 ms");
    // A proxy that never answers CONNECT stalls the connection phase.
    HttpGetRequest tunnelled("https://127.0.0.1:1/");
    tunnelled.setProxy("127.0.0.1:" + std::to_string(server.port()));
    EXPECT_EQ(messageOf([&] { tunnelled.send(); }), "HttpRequest: Timeout after 120 ms");
}

TEST(HttpRequestTest, ShortGetIsTriedEightTimesWithGrowingSleepsThenThrowsWithTheResponse)
{
    RecordedSleeps sleeps;
    LogCapture log("morvane.httprequest");
    LoopbackServer server(
        std::vector<Answer>{Answer::raw("HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\n123456789")});
    HttpGetRequest request("http://user:secret@127.0.0.1:" + std::to_string(server.port()) +
                           "/api/x?file=3&auth_token=k3y#frag");
    try
    {
        request.send();
        FAIL() << "no exception";
    }
    catch (const HttpRequest::ShortReadException& e)
    {
        EXPECT_STREQ(e.what(),
                     "HttpRequest: Not enough data received: Expected 10 bytes, but received 9 bytes");
        const auto response = e.takeResponse();
        ASSERT_TRUE(response);
        EXPECT_EQ(response->body, "123456789");
    }
    EXPECT_EQ(server.requestCount(), 8u);
    const std::vector<double> seconds = sleeps.seconds();
    ASSERT_EQ(seconds.size(), 7u);
    for (std::size_t n = 0; n < seconds.size(); ++n)
    {
        const double base = 0.25 * double(1u << n);
        EXPECT_GT(seconds[n], base * 0.5);
        EXPECT_LE(seconds[n], base);
    }
    const auto events = log.events();
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().level, "ERROR");
    EXPECT_EQ(events.back().message, "Short read retries exhausted, throwing exception.");
    EXPECT_EQ(events.front().message,
              "Short read: Expected 10 bytes, received 9 bytes. GET request, url: http://***@127.0.0.1:" +
                  std::to_string(server.port()) + "/api/x?file=3&auth_token=***#frag");
    for (const auto& event : events)
    {
        EXPECT_EQ(event.message.find("secret"), std::string::npos);
        EXPECT_EQ(event.message.find("k3y"), std::string::npos);
    }
}

TEST(HttpRequestTest, RetryDelayFollowsTheJitterFormula)
{
    EXPECT_DOUBLE_EQ(KTV::detail::retryDelaySeconds(0, 0.0), 0.25);
    EXPECT_DOUBLE_EQ(KTV::detail::retryDelaySeconds(0, 1.0), 0.125);
    EXPECT_DOUBLE_EQ(KTV::detail::retryDelaySeconds(6, 0.5), 12.0);
    KTV::detail::seedRetryGenerator(7);
    const double first = KTV::detail::drawRetryJitter();
    KTV::detail::seedRetryGenerator(7);
    EXPECT_EQ(KTV::detail::drawRetryJitter(), first);
}

TEST(HttpRequestTest, ShortPostReturnsThePartialResponseAtOnce)
{
    RecordedSleeps sleeps;
    LoopbackServer server(
        std::vector<Answer>{Answer::raw("HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nabc")});
    HttpPostRequest request(server.url("/"));
    const auto response = request.send();
    EXPECT_EQ(response->body, "abc");
    EXPECT_EQ(server.requestCount(), 1u);
    EXPECT_TRUE(sleeps.seconds().empty());
}

TEST(HttpRequestTest, EightThreadsRetryAtOnceThroughTheSharedGenerator)
{
    RecordedSleeps sleeps;
    LoopbackServer server(
        std::vector<Answer>{Answer::raw("HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\n1234")});
    std::atomic<int> shortReads{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < 8; ++i)
        threads.emplace_back(
            [&]
            {
                HttpGetRequest request(server.url("/t"));
                try
                {
                    request.send();
                }
                catch (const HttpRequest::ShortReadException&)
                {
                    ++shortReads;
                }
            });
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(shortReads.load(), 8);
    EXPECT_EQ(server.requestCount(), 64u);
    EXPECT_EQ(sleeps.seconds().size(), 56u);
}

TEST(HttpRequestTest, IPv6LoopbackCarriesTheBracketedHost)
{
    std::unique_ptr<LoopbackServer> server;
    try
    {
        server = std::make_unique<LoopbackServer>(
            [](const RecordedRequest&) { return Answer::http("200 OK", {}, "six"); }, std::nullopt, true);
    }
    catch (const std::exception&)
    {
        GTEST_SKIP() << "no IPv6 loopback here";
    }
    HttpGetRequest request(server->url("/v6"));
    EXPECT_EQ(request.send()->body, "six");
    EXPECT_EQ(server->requests().at(0).header("Host"), "[::1]");
}

// A proxy on loopback: scripted CONNECT answers, a tunnel to the TLS target on 200.
class ProxyTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        certificates = KTV::orderserver::makeTestCertificates(folder.path(), {"localhost"}, {"127.0.0.1"});
        settings = std::make_unique<ScopedSettings>("*HttpRequest*CAFile: " + certificates.caFile + "\n");
        target = std::make_unique<LoopbackServer>(
            [](const RecordedRequest& r) { return Answer::http("200 OK", {}, "through " + r.target); },
            certificates.server);
    }

    KTV::test::SettingsTempFolder folder;
    KTV::orderserver::TestCertificates certificates;
    std::unique_ptr<ScopedSettings> settings;
    std::unique_ptr<LoopbackServer> target;
};

TEST_F(ProxyTest, ConnectAnswersDecideTheTunnel)
{
    Answer established = Answer::raw("HTTP/1.1 200 Connection established\r\n\r\n");
    established.tunnelToPort = target->port();
    Answer split;
    split.pieces = {"HTTP/1.1 200 Connection established\r\n", "Proxy-agent: loop\r\n\r\n"};
    split.pauseMs = 50;
    split.tunnelToPort = target->port();
    struct Case
    {
        Answer answer;
        std::string outcome;
    };
    const std::vector<Case> cases = {
        {established, "through /p?x=1"},
        {split, "through /p?x=1"},
        {Answer::raw("HTTP/1.1 407 Proxy Authentication Required\r\nContent-Length: 0\r\n\r\n"),
         "HttpRequest: Proxy authorization failed"},
        {Answer::raw("HTTP/1.0 403 Forbidden\r\n\r\n"),
         "HttpRequest: Proxy tunnel connection failed with code 403: Forbidden"},
    };
    for (const Case& c : cases)
    {
        LoopbackServer proxy(std::vector<Answer>{c.answer});
        HttpGetRequest request("https://127.0.0.1:" + std::to_string(target->port()) + "/p?x=1");
        request.setProxy("http://pu:pp@127.0.0.1:" + std::to_string(proxy.port()) + "/");
        std::string outcome;
        try
        {
            outcome = request.send()->body;
        }
        catch (const HttpRequest::ProxyAuthException& e)
        {
            outcome = e.what();
        }
        catch (const HttpRequest::HttpRequestException& e)
        {
            outcome = e.what();
        }
        EXPECT_EQ(outcome, c.outcome);
        const auto requests = proxy.requests();
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].raw, "CONNECT 127.0.0.1:" + std::to_string(target->port()) +
                                       " HTTP/1.0\r\nProxy-Authorization: Basic cHU6cHA=\r\n\r\n");
    }
}

TEST_F(ProxyTest, PlainRequestGoesToTheProxyInAbsoluteForm)
{
    LoopbackServer proxy([](const RecordedRequest& r) { return Answer::http("200 OK", {}, r.target); });
    HttpGetRequest request("http://127.0.0.1:8080/p?q=1");
    request.setProxy("http://pu:pp@127.0.0.1:" + std::to_string(proxy.port()));
    EXPECT_EQ(request.send()->body, "http://127.0.0.1:8080/p?q=1");
    EXPECT_EQ(proxy.requests().at(0).header("Proxy-Authorization"), "Basic cHU6cHA=");
}

TEST_F(ProxyTest, TlsVerifiesChainAndHostName)
{
    HttpGetRequest good("https://127.0.0.1:" + std::to_string(target->port()) + "/good");
    EXPECT_EQ(good.send()->body, "through /good");
    HttpGetRequest byName("https://localhost:" + std::to_string(target->port()) + "/name");
    EXPECT_EQ(byName.send()->body, "through /name");

    KTV::test::SettingsTempFolder otherFolder;
    const auto other = KTV::orderserver::makeTestCertificates(otherFolder.path(), {"other.example"}, {});
    LoopbackServer wrongHost(std::vector<Answer>{Answer::http("200 OK", {}, "x")}, other.server);
    // Trusted chain, wrong name: the first CA file is trusted, so sign-off comes from another CA here;
    // trust the other CA for this request.
    ScopedSettings trustOther("*HttpRequest*CAFile: " + other.caFile + "\n");
    HttpGetRequest mismatch("https://127.0.0.1:" + std::to_string(wrongHost.port()) + "/");
    EXPECT_EQ(messageOf([&] { mismatch.send(); }), "HttpRequest: SSL Handshake failed");
    // The first server's chain is not trusted under the other CA.
    HttpGetRequest untrusted("https://127.0.0.1:" + std::to_string(target->port()) + "/");
    EXPECT_EQ(messageOf([&] { untrusted.send(); }), "HttpRequest: SSL Handshake failed");
}

TEST_F(ProxyTest, TlsCloseWithoutNotificationEndsABodyWithoutLength)
{
    Answer answer = Answer::http("200 OK", {}, "cut short", false);
    answer.skipCloseNotify = true;
    LoopbackServer server(std::vector<Answer>{answer}, certificates.server);
    HttpGetRequest request(server.url("/"));
    EXPECT_EQ(request.send()->body, "cut short");
}
