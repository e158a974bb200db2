/*
 * Checks the shared TqdClient: how it turns answer text into a Xerces document or an exception,
 * which warnings it prints and logs, and how it reuses connections. Most tests hand text straight
 * to parseResponse; the last two send requests through submit to a loopback server, which runs the
 * same answer test on the body. The client is one instance per process, made on demand from the
 * fixture's settings and dropped in TearDown, so a test that wants to construct another must reset
 * it first.
 */
#include "tqd/tests/TqdTestSupport.h"

#include "http/HttpGetRequest.h"
#include "tqd/TqdClientCommands.h"

#include <xercesc/dom/DOM.hpp>

#include <stdexcept>

namespace KTV
{
namespace test
{
namespace
{

using TqdClientTest = TqdFixture;

// One answer and the two channels its messages take: errors end up in the exception text, warnings
// on standard output. A case may fill both, when a warning precedes an error.
struct AnswerCase
{
    const char* name;
    std::string text;
    std::string error;  // what() of the failure; empty when the answer passes
    std::string output; // standard output
};

TEST_F(TqdClientTest, AnswerTestReportsWarningsAndFailsOnErrors)
{
    const std::string errorPrefix = "TqdClient parsing error: ";
    // Warnings and errors count only as direct children of the root; an error below a row passes.
    // A missing type attribute reads as usage. The first error ends the test, so a warning after
    // it is not printed. Text and CDATA are joined, a, <b> and c giving a<b>c, and an HTTP header
    // before the document is skipped.
    const std::vector<AnswerCase> cases = {
        {"single value", "<boolean>true</boolean>", "", ""},
        {"deprecated warning before rows", "<r><warning type=\"deprecated\">old call</warning><row/></r>", "",
         "Tqd deprecated API warning: old call\n"},
        {"protocol warning", "<r><warning type=\"protocol\">p</warning></r>", "",
         "Tqd protocol warning: p\n"},
        {"warning without type", "<r><warning>u</warning></r>", "", "Tqd usage warning: u\n"},
        {"error without type", "<r><error>x</error></r>", errorPrefix + "Tqd usage error: x", ""},
        {"protocol error", "<r><error type=\"protocol\">bad</error></r>",
         errorPrefix + "Tqd protocol error: bad", ""},
        {"server error with character data", "<r><error type=\"server\">a<![CDATA[<b>]]>c</error></r>",
         errorPrefix + "Tqd server error: a<b>c", ""},
        {"warning, error, warning",
         "<r><warning type=\"protocol\">w</warning><error "
         "type=\"server\">e</error><warning>late</warning></r>",
         errorPrefix + "Tqd server error: e", "Tqd protocol warning: w\n"},
        {"error below a row", "<r><row><error type=\"server\">x</error></row></r>", "", ""},
        {"status line before the document",
         "HTTP/1.1 200 OK\r\nContent-Type: text/xml\r\n\r\n<?xml version=\"1.0\"?><boolean>true</boolean>",
         "", ""},
    };
    TqdClient* client = TqdClient::instance();
    for (const AnswerCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::string error;
        const std::string output = printed(
            [&]
            {
                // The exception has to be caught inside the captured action: printed discards its
                // text when the action throws, and the warning printed before an error would be
                // lost.
                try
                {
                    const auto* document = client->parseResponse(c.text);
                    ASSERT_NE(document, nullptr);
                    EXPECT_NE(document->getDocumentElement(), nullptr);
                }
                catch (const TqdClientException& e)
                {
                    // Stays empty when nothing is thrown, which is what the passing cases compare
                    // with.
                    error = e.what();
                }
            });
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(output, c.output);
    }
}

TEST_F(TqdClientTest, TextsThatAreNoDocumentFailAsParseErrors)
{
    // An error page, plain text, an empty answer, an external entity and an entity bomb all fail as
    // the client's own exception, never as the parser's.
    std::string bomb = "<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY a \"aaaaaaaaaa\">";
    // Entity a has 10 characters and each of the seven levels b to h repeats the previous one ten
    // times, so expanding h would give 100,000,000 characters from a text of a few hundred.
    for (char level = 'b'; level <= 'h'; ++level)
    {
        // level - 1 is an int, so the cast is needed to get the letter before level and not a
        // number.
        const std::string previous(1, char(level - 1));
        bomb += std::string("<!ENTITY ") + level + " \"";
        for (int i = 0; i < 10; ++i)
            bomb += "&" + previous + ";";
        bomb += "\">";
    }
    bomb += "]><r>&h;</r>";
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"HTML page", "<html><body><p>Bad gateway<br></body></html>"},
        {"plain text", "Service Unavailable"},
        {"empty", ""},
        {"external entity",
         "<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY x SYSTEM \"file:///etc/hostname\">]><r>&x;</r>"},
        {"entity bomb", bomb},
    };
    TqdClient* client = TqdClient::instance();
    for (const auto& [name, text] : cases)
    {
        SCOPED_TRACE(name);
        bool failed = false;
        try
        {
            client->parseResponse(text);
        }
        catch (const TqdClientException& e)
        {
            failed = true;
            // rfind with position 0 can match only at the start, so this tests the prefix alone;
            // the rest of the message is the parser's own wording.
            EXPECT_EQ(std::string(e.what()).rfind("Tqd XML parse error: ", 0), 0u) << e.what();
        }
        EXPECT_TRUE(failed);
    }
}

// A header with nothing like a document after it does not end as an XML parse error, unlike the
// plain text above: the caller sees std::out_of_range.
TEST_F(TqdClientTest, StatusLineWithoutDocumentPassesTheRangeError)
{
    EXPECT_THROW(TqdClient::instance()->parseResponse("HTTP/1.1 200 OK\r\n\r\nnothing"), std::out_of_range);
}

TEST_F(TqdClientTest, OneClientPerProcess)
{
    TqdClient* first = TqdClient::instance();
    // The instance made above already holds the single place, so constructing another client
    // throws.
    EXPECT_EQ(messageOf([] { TqdClient second; }), "Can't have more than one Tqd session");
    EXPECT_EQ(TqdClient::instance(), first);
    // Nobody called setUrl here; the address comes from the settings that the fixture wrote in
    // SetUp.
    EXPECT_EQ(first->getUrl(), serviceUrl());
    // Without this reset the next constructor would fail with the message about a second session
    // before its own could be seen.
    detail::resetTqdClient();
    EXPECT_EQ(messageOf([] { TqdClient asynchronous(true); }), "FIXME: implement asynchronous TqdClient");
    // The constructor that threw must not leave the place taken, or no client could be made
    // afterwards.
    EXPECT_NE(TqdClient::instance(), nullptr);
}

TEST_F(TqdClientTest, PlainHttpServiceWarnsOncePerProcessAndFailuresAreLogged)
{
    // The capture has to exist before the client is made, because the warning may already come
    // from the address in the settings.
    LogCapture log("morvane.tqdclient.tqdclient");
    // Counts the events of exactly this level whose message contains the fragment; the comparison
    // adds 0 or 1 for each event.
    auto logged = [&](const std::string& level, const std::string& fragment)
    {
        int count = 0;
        for (const auto& event : log.events())
            count += event.level == level && event.message.find(fragment) != std::string::npos;
        return count;
    };
    TqdClient* client = TqdClient::instance();
    client->setUrl(serviceUrl());
    client->setUrl("https://tqd.invalid/TqdService");
    // The plain address reaches the client twice, from the settings and through setUrl, but is
    // warned about once.
    EXPECT_EQ(logged("WARN", "plain HTTP"), 1);
    EXPECT_EQ(logged("WARN", "https://"), 0);

    EXPECT_THROW(client->parseResponse("Service Unavailable"), TqdClientException);
    // A failure is both logged and thrown. Texts the parser rejects and errors the server reports
    // are logged with different wording, and the logged form lacks the exception's own prefix.
    EXPECT_EQ(logged("ERROR", "XML exception during parsing: "), 1);
    EXPECT_THROW(client->parseResponse("<r><error>x</error></r>"), TqdClientException);
    EXPECT_EQ(logged("ERROR", "TqdClientException during parsing: Tqd usage error: x"), 1);
}

TEST_F(TqdClientTest, TextContentsOnlyOfElements)
{
    TqdClient* client = TqdClient::instance();
    // Only the element's own text and CDATA count: a, b and & are joined to ab&, while the comment
    // and the text of the child x are left out.
    const auto* document = client->parseResponse("<r>a<!--c-->b<![CDATA[&]]><x>no</x></r>");
    const auto* root = document->getDocumentElement();
    EXPECT_EQ(TqdClient::getTextContents(root), "ab&");
    // The first child of the root is the text node a, which is refused because it is no element.
    EXPECT_EQ(messageOf([&] { TqdClient::getTextContents(root->getFirstChild()); }),
              "TqdClient::getTextContents: not a DOM element node");
}

TEST_F(TqdClientTest, SubmitTestsTheBodyWhateverTheStatus)
{
    // The status is not consulted: a 500 with a usable body passes, and the failing call below
    // reports the error element and not the status.
    status = "500 Internal Server Error";
    body = "<int>5</int>";
    HttpGetRequest request(serviceUrl() + "/Count");
    const auto* document = TqdClient::instance()->submit(request);
    EXPECT_EQ(TqdClient::getTextContents(document->getDocumentElement()), "5");
    body = "<r><error type=\"server\">down</error></r>";
    HttpGetRequest failing(serviceUrl() + "/Count");
    EXPECT_EQ(messageOf([&] { TqdClient::instance()->submit(failing); }),
              "TqdClient parsing error: Tqd server error: down");
}

TEST_F(TqdClientTest, KeepAliveCarriesTheQueriesOfEachServiceOverOneConnectionButNoCommand)
{
    // Reuse needs both ends: the server must hold the connection open as well as the client ask
    // for it.
    keepOpen = true;
    body = "<int>5</int>";
    orderserver::LoopbackServer other(
        [](const orderserver::RecordedRequest&)
        {
            orderserver::Answer answer = orderserver::Answer::http("200 OK", {}, "<int>6</int>");
            answer.keepOpen = true;
            return answer;
        });
    const std::string otherUrl = other.url("/TqdService");
    // Switches the shared client to the service before asking, so the calls below alternate
    // between two addresses on the same client.
    const auto count = [](const std::string& service)
    {
        TqdClient::instance()->setUrl(service);
        HttpGetRequest request(service + "/Count");
        return TqdClient::getTextContents(TqdClient::instance()->submit(request)->getDocumentElement());
    };
    {
        // Connections are kept while the outer scope lives. The end of the nested scope must not
        // close them, which the next query on the same connection shows.
        const TqdClient::KeepAlive order;
        {
            const TqdClient::KeepAlive nested;
            EXPECT_EQ(count(serviceUrl()), "5");
            EXPECT_EQ(count(otherUrl), "6");
        }
        EXPECT_EQ(count(serviceUrl()), "5");
        // A command inside the scope still gets a connection of its own and asks to close it,
        // while the kept one remains usable for the queries that follow.
        TqdClientCancelOrderItemCmd command(serviceUrl());
        command.setParameters(41, "", "op");
        command.execute();
        EXPECT_EQ(count(otherUrl), "6");
        EXPECT_EQ(count(serviceUrl()), "5");
    }
    // After the outer scope has ended the query opens a new connection, number 2, and closes it.
    EXPECT_EQ(count(serviceUrl()), "5");

    const std::vector<orderserver::RecordedRequest> requests = server->requests();
    std::vector<std::string> seen;
    for (const orderserver::RecordedRequest& request : requests)
        seen.push_back(request.method + " " + std::to_string(request.connection) + " " +
                       request.header("Connection"));
    // Each entry is method, connection number and Connection header. Queries within the scope send
    // no such header, hence the trailing blank in "GET 0 ".
    EXPECT_EQ(seen, (std::vector<std::string>{"GET 0 ", "GET 0 ", "POST 1 close", "GET 0 ", "GET 2 close"}));
    EXPECT_EQ(other.requestCount(), 2u);
    EXPECT_EQ(other.connectionCount(), 1u);
}

} // namespace
} // namespace test
} // namespace KTV
