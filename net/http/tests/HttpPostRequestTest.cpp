#include "http/HttpPostRequest.h"
#include "http/HttpDetail.h"
#include "orderserver/LoopbackServer.h"
#include "services/tests/SettingsTestSupport.h"

#include <gtest/gtest.h>

#include <sstream>

using KTV::HttpPostRequest;
using KTV::orderserver::Answer;
using KTV::orderserver::LoopbackServer;

namespace
{

std::string bodyOf(HttpPostRequest& request, std::string& contentType)
{
    contentType.clear();
    return request.getBody(contentType);
}

// The boundary the next multipart body will use, when its first draw fits.
std::string firstBoundary(std::uint32_t seed)
{
    KTV::detail::seedBoundaryGenerator(seed);
    const std::string boundary = "----" + KTV::detail::drawBoundaryCharacters(4);
    KTV::detail::seedBoundaryGenerator(seed);
    return boundary;
}

} // namespace

TEST(HttpPostRequestTest, FormBodyIsEncodedInNameOrder)
{
    struct Case
    {
        std::map<std::string, std::string> fields;
        std::string body;
    };
    const std::vector<Case> cases = {
        {{}, ""},
        {{{"b", "2"}, {"a", "1"}}, "a=1&b=2"},
        {{{"v", "x y&z"}}, "v=x+y%26z"},
        {{{"n m", "\xC3\xA9~._-"}}, "n+m=%C3%A9~._-"},
    };
    for (const Case& c : cases)
    {
        HttpPostRequest request("http://h/");
        request.setFormFields(c.fields);
        request.setJson("{\"ignored\":true}");
        std::string type;
        EXPECT_EQ(bodyOf(request, type), c.body);
        EXPECT_EQ(type, "application/x-www-form-urlencoded");
    }
}

TEST(HttpPostRequestTest, EmptyFormStillSendsItsLength)
{
    LoopbackServer server(std::vector<Answer>{Answer::http("200 OK", {}, "")});
    HttpPostRequest request(server.url("/post"));
    request.send();
    EXPECT_EQ(
        server.requests().at(0).raw,
        "POST /post HTTP/1.1\r\nHost: 127.0.0.1\r\nAccept: */*\r\nConnection: close\r\nContent-Length: 0\r\n"
        "Content-Type: application/x-www-form-urlencoded\r\n\r\n");
}

TEST(HttpPostRequestTest, MultipartBodyIsByteExact)
{
    const std::string b = firstBoundary(11);
    HttpPostRequest request("http://h/");
    request.addFile("p", "text/plain", "f.txt", "abc");
    std::string type;
    EXPECT_EQ(bodyOf(request, type),
              "\r\n--" + b +
                  "\r\nContent-Disposition: form-data; name=\"p\"; filename=\"f.txt\"\r\n"
                  "Content-Type: text/plain\r\n\r\nabc\r\n--" +
                  b + "--\r\n");
    EXPECT_EQ(type, "multipart/form-data; boundary=" + b);
    EXPECT_EQ(b.size(), 8u);

    const std::string b2 = firstBoundary(12);
    HttpPostRequest full("http://h/");
    full.setFormField("z", "last");
    full.setFormField("a", "first");
    full.addFile("f2", "image/png", "two.png", std::string("\x89PNG\0", 5));
    full.addFile("f1", "application/x-qmf", "one.qmf", "q");
    full.setJson("{\"k\":1}");
    const std::string expected =
        "\r\n--" + b2 + "\r\nContent-Disposition: form-data; name=\"a\"\r\n\r\nfirst" + "\r\n--" + b2 +
        "\r\nContent-Disposition: form-data; name=\"z\"\r\n\r\nlast" + "\r\n--" + b2 +
        "\r\nContent-Disposition: form-data; name=\"f1\"; filename=\"one.qmf\"\r\n"
        "Content-Type: application/x-qmf\r\n\r\nq" +
        "\r\n--" + b2 +
        "\r\nContent-Disposition: form-data; name=\"f2\"; filename=\"two.png\"\r\n"
        "Content-Type: image/png\r\n\r\n" +
        std::string("\x89PNG\0", 5) + "\r\n--" + b2 +
        "\r\nContent-Type: application/json; charset=utf-8\r\nContent-Disposition: form-data\r\n\r\n"
        "{\"k\":1}\r\n" +
        "\r\n--" + b2 + "--\r\n";
    EXPECT_EQ(bodyOf(full, type), expected);
}

TEST(HttpPostRequestTest, ForcedMultipartAndOtherFlagValues)
{
    HttpPostRequest request("http://h/");
    request.setFormField("a", "1");
    request.setMultipart(1);
    EXPECT_EQ(request.isMultipart(), 1);
    std::string type;
    const std::string body = bodyOf(request, type);
    const std::string boundary = type.substr(type.find('=') + 1);
    EXPECT_EQ(boundary.size(), 8u);
    EXPECT_EQ(boundary.substr(0, 4), "----");
    request.setMultipart(2);
    EXPECT_EQ(bodyOf(request, type), "");
    EXPECT_EQ(type, "");
    request.addFile("f", "t/t", "n", "c");
    EXPECT_EQ(request.isMultipart(), 1);
    request.removeFile("f");
    request.removeFormField("a");
    request.setMultipart(0);
    EXPECT_EQ(bodyOf(request, type), "");
}

TEST(HttpPostRequestTest, BoundaryGrowsWhileTheContentHoldsIt)
{
    struct Case
    {
        int collisions; // how many drawn boundaries the content holds
        std::size_t length;
    };
    const std::size_t halves[] = {4, 16, 64, 128, 256};
    for (const Case& c : std::vector<Case>{{0, 8}, {1, 32}, {2, 128}, {3, 256}, {4, 512}})
    {
        // Replays the draws to put the first boundaries into the content.
        KTV::detail::seedBoundaryGenerator(99);
        std::string value;
        for (int i = 0; i < c.collisions; ++i)
            value += std::string(halves[i], '-') + KTV::detail::drawBoundaryCharacters(halves[i]) + "|";
        KTV::detail::seedBoundaryGenerator(99);
        HttpPostRequest request("http://h/");
        request.setMultipart(1);
        if (c.collisions % 2)
            request.setFormField("v", value);
        else
            request.addFile("f", "t/t", "n", value);
        std::ostringstream out;
        EXPECT_EQ(request.writeMultipartBody(out).size(), c.length) << c.collisions;
    }
}

TEST(HttpPostRequestTest, FilesFromPathsAndUnreadablePaths)
{
    KTV::test::SettingsTempFolder folder;
    const std::string path = folder.write("sub/design.qmf", std::string("d\0e", 3));
    HttpPostRequest request("http://h/");
    request.addFile("file0[file]", "application/x-qmf", path);
    EXPECT_FALSE(request.readFailed());
    request.addFile("wide", "text/plain", std::wstring(path.begin(), path.end()));
    std::string type;
    const std::string body = bodyOf(request, type);
    EXPECT_NE(
        body.find("name=\"file0[file]\"; filename=\"design.qmf\"\r\nContent-Type: application/x-qmf\r\n\r\n" +
                  std::string("d\0e", 3)),
        std::string::npos);
    EXPECT_NE(body.find("name=\"wide\"; filename=\"design.qmf\""), std::string::npos);

    HttpPostRequest missing("http://h/");
    missing.addFile("f", "t/t", folder.path() + "/absent.bin");
    EXPECT_TRUE(missing.readFailed());
    EXPECT_NE(bodyOf(missing, type).find("filename=\"absent.bin\"\r\nContent-Type: t/t\r\n\r\n\r\n--"),
              std::string::npos);
}

TEST(HttpPostRequestTest, MappedFileIsSentWholeWithABoundaryItDoesNotHold)
{
    KTV::test::SettingsTempFolder folder;
    std::string content((2 << 20) + 11, '\0');
    for (std::size_t i = 0; i < content.size(); ++i)
        content[i] = static_cast<char>((i * 7919) >> 3);
    const std::string path = folder.write("big.bin", content);
    LoopbackServer server(std::vector<Answer>{Answer::http("200 OK", {}, "")});
    HttpPostRequest request(server.url("/upload"));
    request.addFile("file0[file]", "application/octet-stream", path);
    EXPECT_EQ(request.send()->status, 200u);
    const std::string body = server.requests().at(0).body;
    const std::string boundary = server.requests().at(0).header("Content-Type").substr(30);
    EXPECT_NE(body.find("filename=\"big.bin\"\r\nContent-Type: application/octet-stream\r\n\r\n" + content +
                        "\r\n--" + boundary + "--\r\n"),
              std::string::npos);
    EXPECT_EQ(content.find(boundary), std::string::npos);
}

TEST(HttpPostRequestTest, PartNamesWithLineBreaksAreRefusedBeforeSending)
{
    LoopbackServer server(std::vector<Answer>{Answer::http("200 OK", {}, "")});
    const std::vector<std::function<void(HttpPostRequest&)>> faults = {
        [](HttpPostRequest& r) { r.addFile("f\r\nX: 1", "t/t", "n", "c"); },
        [](HttpPostRequest& r) { r.addFile("f", "t/t", "n\"\r\n", "c"); },
        [](HttpPostRequest& r) { r.addFile("f", "t/t\n", "n", "c"); },
        [](HttpPostRequest& r)
        {
            r.setMultipart(1);
            r.setFormField("a\nb", "v");
        },
    };
    for (const auto& fault : faults)
    {
        HttpPostRequest request(server.url("/"));
        fault(request);
        EXPECT_THROW(request.send(), std::invalid_argument);
    }
    // A form-encoded name is encoded, so it is sent.
    HttpPostRequest encoded(server.url("/"));
    encoded.setFormField("a\nb", "v\r\n");
    encoded.send();
    ASSERT_EQ(server.requestCount(), 1u);
    EXPECT_EQ(server.requests()[0].body, "a%0Ab=v%0D%0A");
}
