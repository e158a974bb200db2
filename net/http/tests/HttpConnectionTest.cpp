// Requests sent through one kept connection to loopback servers that count the connections they
// accept: reuse, what closes the connection, the one new try of a GET on a connection the server had
// closed, and TLS reuse only to the same peer under the trust that verified it.

#include "http/HttpConnection.h"
#include "http/HttpGetRequest.h"
#include "http/HttpPostRequest.h"
#include "http/tests/HttpTestSupport.h"
#include "orderserver/LoopbackServer.h"
#include "orderserver/TestCertificates.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using KTV::HttpConnection;
using KTV::HttpGetRequest;
using KTV::HttpPostRequest;
using KTV::HttpResponse;
using KTV::orderserver::Answer;
using KTV::orderserver::LoopbackServer;
using KTV::orderserver::RecordedRequest;
using KTV::orderserver::TlsIdentity;
using KTV::test::messageOf;
using KTV::test::ScopedSettings;

namespace
{

Answer kept(Answer answer)
{
    // Tells the loopback server to leave the connection open after this answer; without it the
    // server closes, whatever the headers say.
    answer.keepOpen = true;
    return answer;
}

Answer keptOk(const std::string& body)
{
    return kept(Answer::http("200 OK", {}, body));
}

std::string get(HttpConnection& connection, const std::string& url)
{
    // Each call builds a new request, so the connection is the only thing that carries over from
    // one call to the next.
    HttpGetRequest request(url);
    return request.send(connection)->body;
}

// Answers the scripted answers in turn, the last one again after the end.
LoopbackServer::Handler inTurn(std::vector<Answer> answers)
{
    // The count is shared because the handler is stored as a copyable function, and every copy
    // must go on from the same place. With three answers, requests 0, 1, 2 and 3 get answers 0, 1,
    // 2 and 2. The list must not be empty, or at() throws.
    auto next = std::make_shared<std::atomic<std::size_t>>(0);
    return [answers = std::move(answers), next](const RecordedRequest&)
    { return answers.at(std::min<std::size_t>((*next)++, answers.size() - 1)); };
}

// Every connection each request came on, in order.
std::vector<std::size_t> connectionsOf(const LoopbackServer& server)
{
    // Connections are numbered from 0 in the order the server accepted them, so {0, 0, 1} means
    // that the second request reused the first connection and the third opened another.
    std::vector<std::size_t> connections;
    for (const RecordedRequest& request : server.requests())
        connections.push_back(request.connection);
    return connections;
}

} // namespace

TEST(HttpConnectionTest, GetsOverOneConnectionReuseItAndAnswerAsAlone)
{
    // Each shape ends its body in a way the client can tell without a close: a length, a last
    // chunk of size 0, a status that has no body, or a length of zero. That is what lets the
    // connection stay open, for the 404 as well.
    const std::vector<Answer> shapes = {
        keptOk("sized"),
        kept(Answer::raw(
            "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nchu\r\n4\r\nnked\r\n0\r\n\r\n")),
        kept(Answer::http("404 Not Found", {"Set-Cookie: a=1"}, "missing")),
        kept(Answer::raw("HTTP/1.1 204 No Content\r\n\r\n")),
        keptOk(""),
    };
    // The target picks the shape: "/3" becomes index 3. The handler refers to shapes, which is
    // declared before the server and so outlives it.
    LoopbackServer server([&shapes](const RecordedRequest& request)
                          { return shapes.at(std::stoul(request.target.substr(1))); });
    HttpConnection connection;
    for (std::size_t shape = 0; shape < shapes.size(); ++shape)
    {
        SCOPED_TRACE(shape);
        const std::string url = server.url("/" + std::to_string(shape));
        HttpGetRequest overConnection(url);
        // The kept connection goes first in each round, which gives it number 0 and puts its
        // requests at the even indices checked below.
        const std::unique_ptr<HttpResponse> viaConnection = overConnection.send(connection);
        HttpGetRequest alone(url);
        const std::unique_ptr<HttpResponse> sentAlone = alone.send();
        EXPECT_EQ(viaConnection->status, sentAlone->status);
        EXPECT_EQ(viaConnection->body, sentAlone->body);
        EXPECT_EQ(viaConnection->headers, sentAlone->headers);
        EXPECT_EQ(viaConnection->cookies, sentAlone->cookies);
        EXPECT_TRUE(connection.isOpen());
    }
    // The requests alone asked to close and came each on its own connection.
    const std::vector<RecordedRequest> requests = server.requests();
    ASSERT_EQ(requests.size(), 2 * shapes.size());
    for (std::size_t i = 0; i < requests.size(); i += 2)
    {
        EXPECT_EQ(requests[i].connection, 0u);
        EXPECT_FALSE(requests[i].hasHeader("Connection"));
        // At i = 4 the request sent alone is number 5, from the third round, and came on
        // connection 3, as connection 0 is the kept one.
        EXPECT_EQ(requests[i + 1].connection, i / 2 + 1);
        EXPECT_EQ(requests[i + 1].header("Connection"), "close");
    }
    EXPECT_EQ(server.connectionCount(), shapes.size() + 1);

    connection.close();
    EXPECT_FALSE(connection.isOpen());
    EXPECT_EQ(get(connection, server.url("/0")), "sized");
    // Seven in all: five for the requests sent alone, the first kept one, and the one opened after
    // close().
    EXPECT_EQ(server.connectionCount(), shapes.size() + 2);
}

TEST(HttpConnectionTest, TheAnswerDecidesWhetherTheConnectionStays)
{
    struct Case
    {
        const char* name;
        // The bodies all read "ok", so one check serves every case and only the fate of the
        // connection differs.
        Answer answer;
        bool stays;
    };
    // HTTP/1.1 keeps the connection unless told otherwise, and HTTP/1.0 closes it unless told
    // otherwise. A body that ends with the close leaves nothing to keep. In the last case "HTTP"
    // is left over after the two body bytes and would be read as the start of the next answer, so
    // the connection has to go.
    const std::vector<Case> cases = {
        {"HTTP/1.1", keptOk("ok"), true},
        {"Connection: close", kept(Answer::http("200 OK", {"Connection: close"}, "ok")), false},
        {"HTTP/1.0 without keep-alive", kept(Answer::raw("HTTP/1.0 200 OK\r\nContent-Length: 2\r\n\r\nok")),
         false},
        {"HTTP/1.0 with keep-alive",
         kept(Answer::raw("HTTP/1.0 200 OK\r\nConnection: keep-alive\r\nContent-Length: 2\r\n\r\nok")), true},
        {"body to the close", Answer::http("200 OK", {}, "ok", false), false},
        {"bytes after the answer", kept(Answer::raw("HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nokHTTP")),
         false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Whatever the answer says, the server keeps the connection open when it is told to.
        LoopbackServer server([&c](const RecordedRequest&) { return c.answer; });
        HttpConnection connection;
        EXPECT_EQ(get(connection, server.url("/1")), "ok");
        EXPECT_EQ(connection.isOpen(), c.stays);
        EXPECT_EQ(get(connection, server.url("/2")), "ok");
        EXPECT_EQ(server.requestCount(), 2u);
        // The second GET shows that isOpen tells the truth: it comes on the same connection when
        // that stayed, and on a second one otherwise.
        EXPECT_EQ(server.connectionCount(), c.stays ? 1u : 2u);
    }
}

// Plain and TLS: a server that closes after its answer without saying so.
class ClosingServerTest : public ::testing::TestWithParam<bool>
{
protected:
    void SetUp() override
    {
        if (GetParam())
        {
            certificates =
                KTV::orderserver::makeTestCertificates(folder.path(), {"localhost"}, {"127.0.0.1"});
            settings = std::make_unique<ScopedSettings>("*HttpRequest*CAFile: " + certificates.caFile + "\n");
            tls = certificates.server;
        }
        else
            settings = std::make_unique<ScopedSettings>("");
    }

    // Members are destroyed in reverse order, so the settings that name the CA file go before the
    // folder that holds it.
    KTV::test::SettingsTempFolder folder;
    KTV::orderserver::TestCertificates certificates;
    std::unique_ptr<ScopedSettings> settings;
    // Left empty in the plain variant, which makes the loopback server speak plain HTTP.
    std::optional<TlsIdentity> tls;
};

TEST_P(ClosingServerTest, GetOnAConnectionTheServerClosedGoesOnceMoreOnANewOne)
{
    // These answers are not wrapped in kept(), so the server closes after each one although no
    // header announces it. The client finds out only when it next uses the connection.
    LoopbackServer server(
        [](const RecordedRequest& r) { return Answer::http("200 OK", {}, "to " + r.target); }, tls);
    HttpConnection connection;
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(get(connection, server.url("/" + std::to_string(i))), "to /" + std::to_string(i));
    // The tries on the closed connections never reached the server.
    EXPECT_EQ(connectionsOf(server), (std::vector<std::size_t>{0, 1, 2}));
    EXPECT_EQ(server.connectionCount(), 3u);
}

// The server closes connection 0 after the first GET. The POST opens connection 1, which then
// becomes the kept one, and the last GET reuses it; hence {0, 1, 1}. A POST sent twice would show
// up as a fourth request.
TEST_P(ClosingServerTest, PostNeverGoesOverAKeptConnectionAndIsSentOnce)
{
    LoopbackServer server(inTurn({Answer::http("200 OK", {}, "got"), keptOk("posted"), keptOk("again")}),
                          tls);
    HttpConnection connection;
    EXPECT_EQ(get(connection, server.url("/get")), "got");
    HttpPostRequest post(server.url("/post"));
    post.setFormField("a", "1");
    EXPECT_EQ(post.send(connection)->body, "posted");
    EXPECT_TRUE(connection.isOpen());
    EXPECT_EQ(get(connection, server.url("/after")), "again");
    const std::vector<RecordedRequest> requests = server.requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[1].method, "POST");
    EXPECT_EQ(connectionsOf(server), (std::vector<std::size_t>{0, 1, 1}));
}

// Bool() runs each test with false and then true; the name function makes the results end in
// "Plain" or "Tls" instead of an index.
INSTANTIATE_TEST_SUITE_P(PlainAndTls, ClosingServerTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info)
                         { return info.param ? "Tls" : "Plain"; });

TEST(HttpConnectionTest, FailureMidwayClosesTheConnectionAndIsNotSentAgain)
{
    // The stalled case has to run into the read limit, which would otherwise be 300000 ms.
    ScopedSettings settings("*HttpRequest*ReadTimeoutMs: 300\n");
    Answer stall;
    stall.stall = true;
    struct Case
    {
        const char* name;
        Answer failure;
        // Only the start is compared, because the rest of a bad answer's message names the URL,
        // whose port differs from run to run.
        std::string messageStart;
    };
    // None of these may be repeated: in the first two, bytes of an answer had already come, and in
    // the third the time ran out without the server having closed the connection.
    const std::vector<Case> cases = {
        {"no HTTP", kept(Answer::raw("NOT HTTP\r\n\r\n")), "HttpRequest: Bad answer from "},
        {"head cut by the close", Answer::raw("HTTP/1.1 200 OK\r\nContent-Le"),
         "HttpRequest: Bad answer from "},
        {"no answer in time", stall, "HttpRequest: Timeout after 300 ms"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        LoopbackServer server(inTurn({keptOk("first"), c.failure, keptOk("third")}));
        HttpConnection connection;
        EXPECT_EQ(get(connection, server.url("/1")), "first");
        // A repeated GET would be given "third" by the script and no exception would come, so the
        // message check also proves that the request was sent once.
        const std::string message = messageOf([&] { get(connection, server.url("/2")); });
        EXPECT_EQ(message.rfind(c.messageStart, 0), 0u) << message;
        EXPECT_FALSE(connection.isOpen());
        EXPECT_EQ(get(connection, server.url("/3")), "third");
        // The failing request did go over the kept connection 0; the one after it had to open
        // connection 1.
        EXPECT_EQ(connectionsOf(server), (std::vector<std::size_t>{0, 0, 1}));
    }
}

TEST(HttpConnectionTest, ConnectionIsReusedOnlyToTheSameHostPortAndProxy)
{
    // The answer names both the server that was reached and the target it saw. The inner
    // parentheses are needed, as two character pointers cannot be added.
    const auto echo = [](const char* name)
    { return [name](const RecordedRequest& r) { return keptOk(name + (" " + r.target)); }; };
    LoopbackServer first(echo("first"));
    LoopbackServer second(echo("second"));
    LoopbackServer proxy(echo("proxy"));
    HttpConnection connection;
    const std::string firstPath = "http://127.0.0.1:" + std::to_string(first.port()) + "/p";
    EXPECT_EQ(get(connection, firstPath), "first /p");
    EXPECT_EQ(get(connection, second.url("/q")), "second /q");
    EXPECT_EQ(get(connection, firstPath), "first /p");
    HttpGetRequest viaProxy(firstPath);
    viaProxy.setProxy("127.0.0.1:" + std::to_string(proxy.port()));
    // A plain proxy is sent the whole URL as the target, not just the path. This one forwards
    // nothing and answers by itself, so its name in the body shows where the request went.
    EXPECT_EQ(viaProxy.send(connection)->body, "proxy " + firstPath);
    EXPECT_EQ(get(connection, firstPath), "first /p");
    EXPECT_EQ(get(connection, firstPath), "first /p");
    // An HttpConnection holds one connection at a time, so each detour to the second server or the
    // proxy costs the earlier one. The first server therefore sees 0, then 1 and 2 after the
    // detours, and 2 again for the only request that repeats its predecessor's destination.
    EXPECT_EQ(connectionsOf(first), (std::vector<std::size_t>{0, 1, 2, 2}));
    EXPECT_EQ(second.connectionCount(), 1u);
    EXPECT_EQ(proxy.connectionCount(), 1u);
}

TEST(HttpConnectionTest, TlsConnectionIsReusedOnlyForItsNameUnderTheTrustThatVerifiedIt)
{
    KTV::test::SettingsTempFolder folder;
    const auto certificates =
        KTV::orderserver::makeTestCertificates(folder.path(), {"localhost"}, {"127.0.0.1"});
    ScopedSettings settings("*HttpRequest*CAFile: " + certificates.caFile + "\n");
    LoopbackServer server([](const RecordedRequest& r) { return keptOk("tls " + r.target); },
                          certificates.server);
    // Both URLs lead to the same server and port, and its certificate covers both, so only the
    // host name in the URL can cause the new connection.
    const std::string byAddress = server.url("/a");
    const std::string byName = "https://localhost:" + std::to_string(server.port()) + "/n";
    HttpConnection connection;
    EXPECT_EQ(get(connection, byAddress), "tls /a");
    EXPECT_EQ(get(connection, byAddress), "tls /a");
    // Another name is verified by a handshake of its own.
    EXPECT_EQ(get(connection, byName), "tls /n");
    EXPECT_EQ(get(connection, byName), "tls /n");
    EXPECT_EQ(connectionsOf(server), (std::vector<std::size_t>{0, 0, 1, 1}));

    // Under a trust that does not cover the server, the open connection is not taken on faith.
    KTV::test::SettingsTempFolder otherFolder;
    // Made by a separate call, so this CA did not issue the server's certificate; only its CA file
    // is used.
    const auto other = KTV::orderserver::makeTestCertificates(otherFolder.path(), {"localhost"}, {});
    {
        ScopedSettings trustOther("*HttpRequest*CAFile: " + other.caFile + "\n");
        // Reusing the open connection would have returned "tls /n" without an error. The failure
        // shows that a changed CA file forces a new handshake, which the server's certificate
        // cannot pass.
        EXPECT_EQ(messageOf([&] { get(connection, byName); }), "HttpRequest: SSL Handshake failed");
        EXPECT_FALSE(connection.isOpen());
    }
    // Still the four requests from before: the handshake comes ahead of the request, so the fifth
    // GET never reached the handler.
    EXPECT_EQ(server.requestCount(), 4u);
}
