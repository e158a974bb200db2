/*
 * Runs the order-server commands against a fake server in the test process and compares the
 * recorded requests, the files written and the text printed. The fixture supplies the server, the
 * client and a temporary cache folder; a test arranges answers or input files, runs commands
 * inside printed(), then reads back what the server recorded. A session is set for each test here,
 * while the key is set only where a test needs it. Several tests set QUORVANE_APP, because the
 * client treats a failed status differently inside the editor.
 */
#include "ostrel/OstrelClientCommentCmd.h"
#include "ostrel/OstrelClientDesignApprovalCmd.h"
#include "ostrel/OstrelClientDesignUploadCmd.h"
#include "ostrel/OstrelClientGetConusStructureCmd.h"
#include "ostrel/OstrelClientGetDatafileCmd.h"
#include "ostrel/OstrelClientGetDesignCmd.h"
#include "ostrel/OstrelClientGetDfd2Cmd.h"
#include "ostrel/OstrelClientGetFileCmd.h"
#include "ostrel/OstrelClientGrellanOrderCmd.h"
#include "ostrel/OstrelClientRevertDesignCmd.h"
#include "ostrel/OstrelClientUploadCmd.h"
#include "ostrel/tests/OstrelTestSupport.h"

#include <xercesc/dom/DOM.hpp>

#include <filesystem>
#include <fstream>

using KTV::OstrelHttpStatusError;
using KTV::orderserver::Answer;
using KTV::orderserver::FakeOrderServer;
using KTV::test::OstrelFixture;
using KTV::test::readFile;
using KTV::test::ScopedEnv;

namespace
{

// The fixture's authKey "K+y/=" as it must appear in a query: + becomes %2B, / becomes %2F and =
// becomes %3D.
const std::string encodedKey = "K%2By%2F%3D";

} // namespace

class OstrelCommandsTest : public OstrelFixture
{
protected:
    void SetUp() override
    {
        // Must run first: it creates the client and the settings whose temporary folder
        // cacheFile() uses.
        OstrelFixture::SetUp();
        client->setSession(sessionId, "2.1");
        // Only a path; a test that writes input files there has to create the folder itself.
        folder = cacheFile("case");
    }
    std::string folder;
};

TEST_F(OstrelCommandsTest, DownloadsRequestTheirPathAndFillTheirFile)
{
    struct Case
    {
        std::function<void()> run;
        std::string target;
        std::string file;
        // Expected first line of output; empty means the output is not checked.
        std::string printedLine;
    };
    const std::string grellan = cacheFile("orders/12.xml");
    const std::string fetched = cacheFile("fetched/a.stl");
    // The original and the current design share the file 7-user.qmf, so the later row passes only
    // if it replaces the earlier content. The row for /files/a.stl expects no auth_token even
    // though a key is set.
    const std::vector<Case> cases = {
        {[&] { KTV::OstrelClientGrellanOrderCmd(12, grellan).execute(); },
         "/api/grellan_order/12?auth_token=" + encodedKey, grellan, ""},
        {[&] { KTV::OstrelClientGetDatafileCmd(12, 3, folder).execute(); },
         "/api/datafile/12?file=3&auth_token=" + encodedKey, folder + "/3", ""},
        {[&] { KTV::OstrelClientGetDesignCmd(12, 7, folder, false).execute(); },
         "/api/design_xml/12?auth_token=" + encodedKey, folder + "/7-user.qmf",
         "Getting design, storing at " + folder},
        {[&] { KTV::OstrelClientGetDesignCmd(12, 7, folder, true).execute(); },
         "/api/orig_design_xml/12?auth_token=" + encodedKey, folder + "/7-user.qmf", ""},
        {[&] { KTV::OstrelClientGetFileCmd("/files/a.stl", fetched).execute(); }, "/files/a.stl", fetched,
         ""},
        {[&] { KTV::OstrelClientGetDfd2Cmd(12, 7, folder).execute(); },
         "/api/dfd2_xml/12?auth_token=" + encodedKey, folder + "/7-dfd2.xml",
         "Getting DFD2 xml, storing at " + folder},
        {[&] { KTV::OstrelClientGetConusStructureCmd(12, 7, folder).execute(); },
         "/api/conus_structure_stl/12?auth_token=" + encodedKey, folder + "/7-ConusStructure.stl",
         "Getting Conus Structure stl, storing at " + folder},
    };
    // Setting the key after the table is early enough, because each lambda constructs its command
    // only when it runs.
    client->setAuthKey(authKey);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.target);
        const std::size_t query = c.target.find("auth_token");
        // Cuts the key and the ? or & before it, since the fake server is given its files without
        // the key. "/api/datafile/12?file=3&auth_token=..." is served as
        // "/api/datafile/12?file=3", and a target without a key is used whole.
        const std::string served =
            c.target.substr(0, query == std::string::npos ? std::string::npos : query - 1);
        server->putFile(served, "bytes of " + served);
        const std::string out = printed(c.run);
        const auto request = server->server().requests().back();
        EXPECT_EQ(request.method, "GET");
        EXPECT_EQ(request.target, c.target);
        EXPECT_EQ(request.header("Cookie"), std::string("_session_id=") + sessionId);
        EXPECT_EQ(readFile(c.file), "bytes of " + served);
        // The output file must be disarmed after a download, or the next answer would be written
        // over it.
        EXPECT_EQ(client->getOutputFile(), "");
        if (!c.printedLine.empty())
        {
            // rfind from position 0 matches only at the start, so this line has to be the first
            // one printed.
            EXPECT_EQ(out.rfind(c.printedLine + "\n", 0), 0u) << out;
        }
    }
}

TEST_F(OstrelCommandsTest, WithoutAKeyNoQueryIsAdded)
{
    // SetUp gives the client a session but no key, so the targets must end without a question
    // mark.
    server->putFile("/api/design_xml/12", "design");
    printed([&] { KTV::OstrelClientGetDesignCmd(12, 7, folder, false).execute(); });
    EXPECT_EQ(server->server().requests().back().target, "/api/design_xml/12");
    printed([&] { KTV::OstrelClientRevertDesignCmd(12).execute(); });
    EXPECT_EQ(server->server().requests().back().target, "/api/revert_design/12");
}

TEST_F(OstrelCommandsTest, UploadsSendTheirPartsAndFields)
{
    std::filesystem::create_directories(folder);
    // The length is given because the text holds a zero byte: 8 + 1 + 9 = 18. Without it the
    // string would end after "<design>", and the test could not show that uploads keep binary
    // content.
    std::ofstream(folder + "/7.qmf", std::ios::binary) << std::string("<design>\0</design>", 18);
    std::ofstream(folder + "/shot.png", std::ios::binary) << "PNG1";
    std::ofstream(folder + "/note.txt", std::ios::binary) << "note";

    std::string out = printed([&] { KTV::OstrelClientDesignUploadCmd(12, 7, folder).execute(); });
    EXPECT_NE(out.find("**************Adding file " + folder + "/7.qmf\n"), std::string::npos);
    EXPECT_NE(out.find("************* execute\n"), std::string::npos);
    printed(
        [&]
        {
            // The second argument selects the encoding: false sends a URL-encoded form, true sends
            // multipart.
            KTV::OstrelClientCommentCmd form(12, false);
            form.setComment("Subj", "Body & more", "a@b.example", false);
            form.execute();
            KTV::OstrelClientCommentCmd multipart(13, true);
            multipart.setComment("S", "B", "e", true);
            multipart.execute();
            KTV::OstrelClientUploadCmd upload(12);
            upload.addFile(folder + "/shot.png", "image/png", true);
            upload.addFile(folder + "/note.txt", "text/plain", false);
            upload.execute();
        });

    const auto uploads = server->uploads();
    // One entry for each command, in the order run: design, form comment, multipart comment, file
    // upload.
    ASSERT_EQ(uploads.size(), 4u);
    EXPECT_EQ(uploads[0].path, "/api/save_user_design/12");
    ASSERT_EQ(uploads[0].files.size(), 1u);
    EXPECT_EQ(uploads[0].files[0].name, "file0[file]");
    EXPECT_EQ(uploads[0].files[0].fileName, "7.qmf");
    EXPECT_EQ(uploads[0].files[0].contentType, "application/x-qmf");
    EXPECT_EQ(uploads[0].files[0].content, std::string("<design>\0</design>", 18));
    EXPECT_EQ(uploads[0].fields, (std::map<std::string, std::string>{{"file0[direction]", "Incoming"}}));

    const auto requests = server->server().requests();
    // Third from the end of the requests, since the multipart comment and the file upload follow
    // it.
    const auto formRequest = requests[requests.size() - 3];
    EXPECT_EQ(formRequest.target, "/api/comment/12");
    // Fields come out sorted by name, not in the order given. The space becomes +, & becomes %26
    // and @ becomes %40.
    EXPECT_EQ(formRequest.body,
              "comment_body=Body+%26+more&comment_subject=Subj&email=a%40b.example&hold_case=false");
    EXPECT_EQ(uploads[2].path, "/api/comment/13");
    EXPECT_EQ(uploads[2].contentType.rfind("multipart/form-data; boundary=", 0), 0u);
    EXPECT_EQ(uploads[2].fields,
              (std::map<std::string, std::string>{
                  {"comment_body", "B"}, {"comment_subject", "S"}, {"email", "e"}, {"hold_case", "true"}}));

    EXPECT_EQ(uploads[3].path, "/api/upload/12");
    ASSERT_EQ(uploads[3].files.size(), 2u);
    EXPECT_EQ(uploads[3].files[0].name, "file0[file]");
    EXPECT_EQ(uploads[3].files[0].fileName, "shot.png");
    EXPECT_EQ(uploads[3].files[0].contentType, "image/png");
    // Parts are numbered from zero in the order of the addFile calls, and the direction fields use
    // the same numbers.
    EXPECT_EQ(uploads[3].files[1].name, "file1[file]");
    EXPECT_EQ(uploads[3].files[1].content, "note");
    EXPECT_EQ(uploads[3].fields, (std::map<std::string, std::string>{{"file0[direction]", "Outgoing"},
                                                                     {"file1[direction]", "Incoming"}}));
}

TEST_F(OstrelCommandsTest, MissingDesignSendsNothing)
{
    // No 8.qmf exists, so the command reports the path it looked for and must stop before any
    // request.
    const std::string out = printed([&] { KTV::OstrelClientDesignUploadCmd(12, 8, folder).execute(); });
    EXPECT_NE(out.find("Design file missing: " + folder + "/8.qmf\n"), std::string::npos);
    EXPECT_EQ(server->server().requestCount(), 0u);
}

TEST_F(OstrelCommandsTest, FailedUploadsThrowEvenInsideTheEditor)
{
    // In the editor a plain request with a failed status yields an empty envelope instead of an
    // exception. These commands must still throw, so that a lost upload is noticed.
    ScopedEnv app("QUORVANE_APP", "3D Arever");
    for (const char* path : {"/api/save_user_design/12", "/api/comment/12", "/api/upload/12"})
        server->setAnswer(path, Answer::http("500 Internal Server Error", {}, "<html>boom</html>"));
    std::filesystem::create_directories(folder);
    std::ofstream(folder + "/7.qmf") << "design";
    const std::string expected = "OstrelClient::handleResponse: HTTP code 500 was not 200/OK";
    const std::vector<std::function<void()>> commands = {
        [&] { KTV::OstrelClientDesignUploadCmd(12, 7, folder).execute(); },
        [&]
        {
            KTV::OstrelClientCommentCmd comment(12, false);
            comment.setComment("s", "b", "e", false);
            comment.execute();
        },
        [&]
        {
            KTV::OstrelClientUploadCmd upload(12);
            upload.addFile(folder + "/7.qmf", "application/x-qmf", true);
            upload.execute();
        },
    };
    for (const auto& command : commands)
    {
        // Stays empty if the command does not throw, which then fails the comparison below.
        std::string message;
        try
        {
            printed(command);
        }
        catch (const OstrelHttpStatusError& e)
        {
            message = e.what();
        }
        EXPECT_EQ(message, expected);
    }
}

TEST_F(OstrelCommandsTest, ApprovalAnswersTheLocationOrTheFailure)
{
    ScopedEnv app("QUORVANE_APP", "3D Arever");
    struct Case
    {
        Answer answer;
        std::string result;
    };
    // The first location with a non-empty url wins, so the empty one before it is skipped. With no
    // location the result is empty. Service errors and a failed status come back as the result
    // text instead of being thrown, and an answer whose length cannot be read gives the general
    // message.
    const std::vector<Case> cases = {
        {Answer::http("200 OK", {},
                      "<ostrel><location url=\"\"/><location url=\"https://o/1\"/><location/></ostrel>"),
         "https://o/1"},
        {Answer::http("200 OK", {}, "<ostrel><done/></ostrel>"), ""},
        {Answer::http("200 OK", {}, "<ostrel><error type=\"usage\">not yours</error></ostrel>"),
         "Ostrel usage error: not yours"},
        {Answer::http("500 Internal Server Error", {}, ""),
         "OstrelClient::handleResponse: HTTP code 500 was not 200/OK"},
        {Answer::raw("HTTP/1.1 200 OK\r\nContent-Length: many\r\n\r\n"), "Failed to approve design."},
    };
    for (const Case& c : cases)
    {
        server->setAnswer("/api/design_approval/12", c.answer);
        std::string result;
        const std::string out = printed([&] { result = KTV::OstrelClientDesignApprovalCmd(12).execute(); });
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(server->server().requests().back().method, "POST");
    }
}
