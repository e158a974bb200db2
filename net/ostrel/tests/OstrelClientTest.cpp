/*
 * Checks the order-server client itself: its construction, the parsing of answer envelopes,
 * sessions and keys, downloads to a file, redirects and the proxy. Apart from the construction
 * test, the tests take a fresh client and a fake server from the fixture, send requests through
 * makeRequest() or parse text directly, and compare the returned document, the printed text and
 * the recorded requests. The armed output file is state carried between calls, so several tests
 * send a second request to show that it was cleared. QUORVANE_APP decides whether an error status
 * throws.
 */
#include "http/HttpGetRequest.h"
#include "http/HttpPostRequest.h"
#include "ostrel/tests/OstrelTestSupport.h"
#include "services/Config.h"

#include <xercesc/dom/DOM.hpp>

#include <filesystem>
#include <fstream>

using KTV::HttpGetRequest;
using KTV::HttpPostRequest;
using KTV::OstrelClient;
using KTV::OstrelClientException;
using KTV::OstrelHttpStatusError;
using KTV::orderserver::Answer;
using KTV::orderserver::LoopbackServer;
using KTV::orderserver::RecordedRequest;
using KTV::test::messageOf;
using KTV::test::OstrelFixture;
using KTV::test::readFile;
using KTV::test::ScopedEnv;
using KTV::test::ScopedSettings;

namespace
{

// Copies the name into a std::string before releasing it, because transcode returns a buffer that
// the caller has to free.
std::string rootName(const xercesc::DOMDocument* document)
{
    char* text = xercesc::XMLString::transcode(document->getDocumentElement()->getTagName());
    std::string name = text;
    xercesc::XMLString::release(&text);
    return name;
}

} // namespace

// A plain TEST, because the fixture would already have made the one client allowed.
TEST(OstrelClientConstructionTest, OneClientWithAServerUrl)
{
    {
        // These settings end with the block, before the ones with a URL are made. The failed
        // attempt must leave no client registered, or the constructions below would be refused as
        // a second session.
        ScopedSettings none("*Ostrel*Proxy: NULL\n");
        ASSERT_EQ(KTV::Config::overrideItem("Ostrel", "ServerURL", ""), 0);
        EXPECT_EQ(messageOf([] { OstrelClient::getInstance(); }), "Unknown Ostrel URL");
    }
    ScopedSettings settings("*Ostrel*ServerURL: https://orders.example/\n*Ostrel*Proxy: proxy:3128\n");
    EXPECT_EQ(messageOf([] { OstrelClient client(true); }), "FIXME: implement asynchronous OstrelClient");
    ::testing::internal::CaptureStdout();
    OstrelClient* client = OstrelClient::getInstance();
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "Internal OstrelClient\n");
    // The slash at the end of the setting is dropped, so that paths such as "/api" can be appended
    // directly.
    EXPECT_EQ(client->getServerUrl(), "https://orders.example");
    EXPECT_EQ(OstrelClient::getInstance(), client);
    EXPECT_EQ(messageOf([] { OstrelClient second; }), "Can't have more than one Ostrel session");
    // A key with a line break is refused, since it could otherwise start a new header line in a
    // request.
    EXPECT_THROW(client->setAuthKey("key\r\nX: 1"), std::invalid_argument);
    // No fixture cleans up here, so the client must be dropped by hand before the next test makes
    // its own.
    KTV::detail::resetOstrelClient();
}

TEST_F(OstrelFixture, EnvelopesPrintWarningsAndThrowErrors)
{
    struct Case
    {
        std::string text;
        std::string failure; // empty: parsed
        // Line expected somewhere in the output; empty means that no such line is checked.
        std::string printedLine;
    };
    // Nested entities, each holding ten of the one before: &a; is 10 characters, &b; 100, and so
    // on up to 1,000,000 for &f;. Expanding it fully takes 111,111 entity references, and the
    // parser must give up with a parse error instead.
    const std::string bomb =
        "<?xml version=\"1.0\"?><!DOCTYPE ostrel [<!ENTITY a \"aaaaaaaaaa\">"
        "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\"><!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">"
        "<!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\"><!ENTITY e \"&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;\">"
        "<!ENTITY f \"&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;\">]><ostrel><error type=\"server\">&f;</error></ostrel>";
    // A type that is unknown or absent counts as usage, for warnings as for errors. Of several
    // errors the first is thrown, text and CDATA are joined into one message, and empty text is a
    // parse error like any broken XML.
    const std::vector<Case> cases = {
        {"<ostrel><warning type=\"deprecated\">old call</warning><payload/></ostrel>", "",
         "Ostrel deprecated API warning: old call"},
        {"<ostrel><warning type=\"protocol\">v1</warning></ostrel>", "", "Ostrel protocol warning: v1"},
        {"<ostrel><warning type=\"other\">hm</warning></ostrel>", "", "Ostrel usage warning: hm"},
        {"<ostrel><warning>no type</warning></ostrel>", "", "Ostrel usage warning: no type"},
        {"<ostrel><error type=\"protocol\">bad</error></ostrel>", "Ostrel protocol error: bad", ""},
        {"<ostrel><error type=\"server\">down<![CDATA[ & out]]></error></ostrel>",
         "Ostrel server error: down & out", ""},
        {"<ostrel><error type=\"x\">wrong</error><error type=\"server\">second</error></ostrel>",
         "Ostrel usage error: wrong", ""},
        {"<other/>", "Not an Ostrel response", ""},
        {"<ostrel>", "Ostrel XML parse error: Parse error", ""},
        {"", "Ostrel XML parse error: Parse error", ""},
        {bomb, "Ostrel XML parse error: Parse error", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        std::string failure;
        const std::string out = printed(
            [&]
            {
                // Caught inside the captured action, because printed() discards the output when an
                // exception leaves it, and the output is still checked below.
                try
                {
                    // The caller owns the document that parseResponse returns and has to release
                    // it.
                    client->parseResponse(c.text)->release();
                }
                catch (const OstrelClientException& e)
                {
                    failure = e.what();
                }
            });
        EXPECT_EQ(failure, c.failure);
        // The text is printed before parsing, so it is there even when the parse fails.
        EXPECT_EQ(out.rfind("Parsing response: \n" + c.text + "\n", 0), 0u);
        if (!c.printedLine.empty())
        {
            // The line breaks on both sides make this match a whole line, not a part of a longer
            // one.
            EXPECT_NE(out.find("\n" + c.printedLine + "\n"), std::string::npos) << out;
        }
        if (!c.failure.empty())
        {
            EXPECT_NE(out.find("OstrelClientException during parsing: " + c.failure + "\n"),
                      std::string::npos);
        }
    }
}

TEST_F(OstrelFixture, ExternalEntitiesAreNotLoaded)
{
    KTV::test::SettingsTempFolder folder;
    const std::string secret = folder.write("secret.txt", "TOPSECRET");
    // The entity names a real file, so its content would show up in the error message if the
    // parser loaded it.
    const std::string text = "<?xml version=\"1.0\"?><!DOCTYPE ostrel [<!ENTITY x SYSTEM \"file://" + secret +
                             "\">]><ostrel><error type=\"server\">&x;</error></ostrel>";
    const std::string message = messageOf([&] { printed([&] { client->parseResponse(text)->release(); }); });
    // Only the absence of the content is required; the wording of the message is left open.
    EXPECT_EQ(message.find("TOPSECRET"), std::string::npos) << message;
}

TEST_F(OstrelFixture, VersionComesFromTheApiRootWithoutCookie)
{
    // The version is left empty, so the value below has to come from the server and not from the
    // session.
    client->setSession(sessionId, "");
    std::string version;
    printed([&] { version = client->getVersion(); });
    EXPECT_EQ(version, "2.1");
    const auto request = server->server().requests().back();
    EXPECT_EQ(request.target, "/api");
    EXPECT_FALSE(request.hasHeader("Cookie"));

    // An envelope without a version attribute gives an empty version, not an error and not the
    // previous value.
    server->setAnswer("/api", Answer::http("200 OK", {}, "<ostrel/>"));
    printed([&] { version = client->getVersion(); });
    EXPECT_EQ(version, "");
}

TEST_F(OstrelFixture, RequestsNeedASessionOrAKey)
{
    // Neither a session nor a key is set yet, so the request has to be refused before anything is
    // sent.
    HttpGetRequest request(server->baseUrl() + "/api/revert_design/1");
    std::string out;
    EXPECT_EQ(messageOf([&] { out = printed([&] { client->makeRequest(request, false); }); }),
              "makeRequest: no valid session");
    EXPECT_EQ(server->server().requestCount(), 0u);

    client->setAuthKey(authKey);
    // The key alone is enough. The cookie is still sent, with nothing after its equals sign.
    client->setSession("", "2.1");
    HttpGetRequest withKey(server->baseUrl() + "/api/revert_design/1?auth_token=K%2By%2F%3D");
    printed([&] { client->makeRequest(withKey, false); });
    EXPECT_EQ(server->server().requests().back().header("Cookie"), "_session_id=");
}

TEST_F(OstrelFixture, OkAnswerFillsTheArmedFileOnceThenAnswersAreParsedAgain)
{
    client->setSession(sessionId, "2.1");
    // Seven bytes, among them a zero and a line end, to show that the body is saved unchanged. The
    // explicit length keeps the leading zero from making the string empty.
    server->putFile("/files/a.bin", std::string("\0\x01stl\r\n", 7));
    // Neither folder exists yet; the client has to create both.
    const std::string target = cacheFile("deep/er/a.bin");
    client->setOutputFile(target);
    HttpGetRequest download(server->baseUrl() + "/files/a.bin");
    std::string out;
    xercesc::DOMDocument* document = nullptr;
    out = printed([&] { document = client->makeRequest(download, false); });
    EXPECT_NE(out.find("Saving result to " + target + "\n"), std::string::npos);
    EXPECT_EQ(readFile(target), std::string("\0\x01stl\r\n", 7));
    // The .part file must be gone once the download is complete.
    EXPECT_FALSE(std::filesystem::exists(target + ".part"));
    // A saved download still returns an envelope, so callers get a document in either case.
    EXPECT_EQ(rootName(document), "ostrel");
    EXPECT_EQ(client->getOutputFile(), "");

    HttpGetRequest again(server->baseUrl() + "/api/revert_design/1");
    printed([&] { document = client->makeRequest(again, false); });
    // A child element shows that this answer was parsed and not written to the file of the
    // previous download.
    EXPECT_NE(document->getDocumentElement()->getFirstElementChild(), nullptr);

    // A name without a folder part leaves an empty folder name, hence the message that ends in a
    // space.
    client->setOutputFile("no-folder.bin");
    EXPECT_EQ(messageOf([&] { printed([&] { client->makeRequest(download, false); }); }),
              "Failure to create folder ");
    // A folder already stands at the target path, so the file cannot be put there.
    std::filesystem::create_directories(cacheFile("dir.bin"));
    client->setOutputFile(cacheFile("dir.bin"));
    EXPECT_EQ(messageOf([&] { printed([&] { client->makeRequest(download, false); }); }),
              "Couldn't write to " + cacheFile("dir.bin"));
}

TEST_F(OstrelFixture, DownloadsGoToTheirFileBeyondTheMemoryLimitOfAnswers)
{
    client->setSession(sessionId, "2.1");
    // The old settings must end before the new ones are made; assigning directly would construct
    // the new ones first and destroy the old ones afterwards.
    settings.reset();
    settings = std::make_unique<ScopedSettings>("*Ostrel*ServerURL: " + server->baseUrl() +
                                                "\n*Ostrel*Proxy: NULL\n*HttpRequest*MaxAnswerMiB: 1\n");
    // 2,097,152 + 3 bytes, about twice the limit of 1 MiB set above.
    const std::string big((2 << 20) + 3, 'q');
    server->putFile("/files/big.bin", big);
    // Computed after the settings were replaced, because cacheFile() uses the temporary folder of
    // the current ones.
    const std::string target = cacheFile("big/big.bin");
    client->setOutputFile(target);
    HttpGetRequest download(server->baseUrl() + "/files/big.bin");
    printed([&] { client->makeRequest(download, false); });
    EXPECT_EQ(readFile(target), big);
    EXPECT_FALSE(std::filesystem::exists(target + ".part"));
    // The download used up the armed file, so the same body now has to fit in memory and breaks
    // the limit of 1,048,576 bytes.
    HttpGetRequest inMemory(server->baseUrl() + "/files/big.bin");
    EXPECT_NE(messageOf([&] { printed([&] { client->makeRequest(inMemory, false); }); })
                  .find("its body is longer than 1048576 bytes"),
              std::string::npos);
}

TEST_F(OstrelFixture, FailedDownloadDisarmsTheFileSoALaterCommentLeavesTheCacheWhole)
{
    // With this value the 404 below returns an empty envelope instead of throwing, so the client
    // goes on to the next request.
    ScopedEnv app("QUORVANE_APP", "3D Arever");
    client->setSession(sessionId, "2.1");
    const std::string cached = cacheFile("7-user.qmf");
    // An empty name gives the cache folder itself.
    std::filesystem::create_directories(cacheFile(""));
    std::ofstream(cached) << "CACHED DESIGN";

    client->setOutputFile(cached);
    HttpGetRequest missing(server->baseUrl() + "/api/design_xml/404");
    std::string out = printed([&] { client->makeRequest(missing, false); });
    EXPECT_NE(out.find("handleResponse: HTTP code 404\n"), std::string::npos);

    HttpPostRequest comment(server->baseUrl() + "/api/comment/1");
    comment.setFormField("comment_body", "hello");
    // If the failed download had left its file armed, this answer would replace the cached design.
    printed([&] { client->makeRequest(comment, false); });
    EXPECT_EQ(readFile(cached), "CACHED DESIGN");

    // 202 is parsed, never saved.
    server->setAnswer("/api/accepted", Answer::http("202 Accepted", {}, "<ostrel><queued/></ostrel>"));
    client->setOutputFile(cached);
    HttpGetRequest accepted(server->baseUrl() + "/api/accepted");
    xercesc::DOMDocument* document = nullptr;
    printed([&] { document = client->makeRequest(accepted, false); });
    // The child element shows that the answer was parsed, although an output file was armed.
    EXPECT_NE(document->getDocumentElement()->getFirstElementChild(), nullptr);
    EXPECT_EQ(readFile(cached), "CACHED DESIGN");
}

TEST_F(OstrelFixture, ErrorStatusIsAnEmptyEnvelopeInTheEditorAndAnErrorElsewhere)
{
    client->setSession(sessionId, "2.1");
    server->setAnswer("/api/broken", Answer::http("500 Internal Server Error", {}, "<html>boom</html>"));
    HttpGetRequest request(server->baseUrl() + "/api/broken");
    {
        ScopedEnv app("QUORVANE_APP", "3D Arever");
        xercesc::DOMDocument* document = nullptr;
        const std::string out = printed([&] { document = client->makeRequest(request, false); });
        EXPECT_NE(out.find("handleResponse: HTTP code 500\n"), std::string::npos);
        EXPECT_EQ(rootName(document), "ostrel");
        // The envelope has no child, so nothing of the HTML body reaches the caller.
        EXPECT_EQ(document->getDocumentElement()->getFirstElementChild(), nullptr);
    }
    // The inner scope has ended, so this value does not overlap the editor's.
    ScopedEnv app("QUORVANE_APP", "Other");
    // Sent twice, once to check the type of the exception and once to check its text.
    EXPECT_THROW(printed([&] { client->makeRequest(request, false); }), OstrelHttpStatusError);
    EXPECT_EQ(messageOf([&] { printed([&] { client->makeRequest(request, false); }); }),
              "OstrelClient::handleResponse: HTTP code 500 was not 200/OK");
}

TEST_F(OstrelFixture, RedirectsKeepTheCookieAtHomeAndStopAfterFive)
{
    client->setSession(sessionId, "2.1");
    server->putFile("/files/moved.bin", "MOVED");
    // The header name is in lower case and its value has spaces around it; both must be accepted,
    // and the path is resolved against the server that answered.
    server->setAnswer("/old", Answer::http("302 Found", {"location:  /files/moved.bin "}, ""));
    client->setOutputFile(cacheFile("moved.bin"));
    HttpGetRequest request(server->baseUrl() + "/old");
    // The second argument makes the client follow redirects. The armed file has to survive the 302
    // and receive the final body.
    printed([&] { client->makeRequest(request, true); });
    EXPECT_EQ(readFile(cacheFile("moved.bin")), "MOVED");
    const auto requests = server->server().requests();
    EXPECT_EQ(requests.back().target, "/files/moved.bin");
    EXPECT_EQ(requests.back().header("Cookie"), std::string("_session_id=") + sessionId);

    // Another origin gets no cookie.
    LoopbackServer elsewhere([](const RecordedRequest&) { return Answer::http("200 OK", {}, "<ostrel/>"); });
    // The other server differs only in its port, which is enough to make it another origin.
    server->setAnswer("/away", Answer::http("302 Found", {"Location: " + elsewhere.url("/x")}, ""));
    HttpGetRequest away(server->baseUrl() + "/away");
    printed([&] { client->makeRequest(away, true); });
    ASSERT_EQ(elsewhere.requestCount(), 1u);
    EXPECT_FALSE(elsewhere.requests()[0].hasHeader("Cookie"));

    // A loop stops at the sixth 302.
    server->setAnswer("/loop", Answer::http("302 Found", {"Location: /loop"}, ""));
    const std::size_t before = server->server().requestCount();
    HttpGetRequest loop(server->baseUrl() + "/loop");
    std::string out;
    EXPECT_EQ(messageOf([&] { out = printed([&] { client->makeRequest(loop, true); }); }),
              "Too many redirects");
    // The first request and five followed redirects make six; the earlier requests of this test
    // are subtracted.
    EXPECT_EQ(server->server().requestCount() - before, 6u);

    // Not followed: a 302 is an error status.
    ScopedEnv app("QUORVANE_APP", "Other");
    // The same address that was followed above, now with following turned off.
    HttpGetRequest notFollowed(server->baseUrl() + "/old");
    EXPECT_EQ(messageOf([&] { printed([&] { client->makeRequest(notFollowed, false); }); }),
              "OstrelClient::handleResponse: HTTP code 302 was not 200/OK");
}

TEST_F(OstrelFixture, TextContentsOfElementsOnly)
{
    xercesc::DOMDocument* document = nullptr;
    // Text and CDATA directly inside the element are joined in order, while the text of the child
    // element is left out: a, b and c give "abc".
    printed([&] { document = client->parseResponse("<ostrel>a<![CDATA[b]]><x>skip</x>c</ostrel>"); });
    EXPECT_EQ(client->getTextContents(document->getDocumentElement()), "abc");
    // A document is a node but not an element, so it is refused.
    EXPECT_EQ(messageOf([&] { client->getTextContents(document); }),
              "OstrelClient::getTextContents: not a DOM element node");
    document->release();
}

TEST_F(OstrelFixture, RequestsGoThroughTheConfiguredProxy)
{
    LoopbackServer proxy([](const RecordedRequest&)
                         { return Answer::http("200 OK", {}, "<ostrel version=\"9\"/>"); });
    // Replaces the NULL proxy of the fixture's settings for this client.
    client->setProxy("127.0.0.1:" + std::to_string(proxy.port()));
    client->setSession(sessionId, "2.1");
    std::string version;
    printed([&] { version = client->getVersion(); });
    EXPECT_EQ(version, "9");
    HttpGetRequest request(server->baseUrl() + "/api/revert_design/3");
    printed([&] { client->makeRequest(request, false); });
    const auto requests = proxy.requests();
    ASSERT_EQ(requests.size(), 2u);
    // A proxy is sent the full URL as the target, not only the path, because it has to know which
    // server is meant.
    EXPECT_EQ(requests[0].target, server->baseUrl() + "/api");
    EXPECT_EQ(requests[1].target, server->baseUrl() + "/api/revert_design/3");
    EXPECT_EQ(requests[1].header("Cookie"), std::string("_session_id=") + sessionId);
    // Nothing may reach the server directly, neither the version query nor the later request.
    EXPECT_EQ(server->server().requestCount(), 0u);
}
