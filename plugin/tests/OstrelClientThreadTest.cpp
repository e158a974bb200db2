/*
 * Drives the order-server worker against a fake server and checks what it signals, what it stores
 * on disk and what reached the server. The fixture turns the worker's signals into lines of text,
 * kept in arrival order. A test prepares the server's answers and the key or session, calls the
 * worker's request methods, waits until enough lines have come, and then compares lines, files and
 * recorded requests. The requests only queue work, so a result may be looked at only after the
 * wait. Key or session must be set before a case request, as the client sends nothing without
 * either.
 */
#include "plugin/PelkoOstrelClientThread.h"

#include "plugin/tests/PluginTestSupport.h"

#include <QFileInfo>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace pelko
{
namespace
{

using KTV::orderserver::Answer;

// The server paths in the tests spell 42 out, so a change here has to be made in them too.
const uint orderNo = 42;

// Every result of the worker, in arrival order, as a line of text.
class WorkerResults : public test::WorkerFixture
{
protected:
    // The base runs first because record() connects the worker and the listener, which have to
    // exist by then.
    void SetUp() override
    {
        test::WorkerFixture::SetUp();
        record();
    }

    // Connects the signals to lambdas that each append one line: a word for the signal, then its
    // numbers and texts. Paths are cut to the file name, so that expectations do not depend on
    // where the test's folder lies. The listener is the context object, so the lambdas run in its
    // thread and not in the worker's.
    void record()
    {
        QObject* context = listener.get();
        // Copied into each lambda below together with this pointer, so the fixture has to outlive
        // the connections.
        auto add = [this](const QString& text) { events.push_back(text.toStdString()); };
        QObject::connect(worker, &PelkoOstrelClientThread::connectionOk, context,
                         [add] { add("connectionOk"); });
        QObject::connect(worker, &PelkoOstrelClientThread::connectionFailed, context,
                         [add] { add("connectionFailed"); });
        QObject::connect(worker, &PelkoOstrelClientThread::receivedOrderXml, context,
                         [add](uint order, QString xml) { add(QString("order %1 %2").arg(order).arg(xml)); });
        // Text from outside is appended with + or filled in by the last arg(). Otherwise a "%2"
        // inside it would be taken for a place still to be filled.
        QObject::connect(worker, &PelkoOstrelClientThread::receivedDesignXml, context,
                         [add](uint order, uint caseNo, QByteArray xml)
                         { add(QString("design %1 %2 ").arg(order).arg(caseNo) + QString::fromUtf8(xml)); });
        QObject::connect(
            worker, &PelkoOstrelClientThread::receivedDatafile, context,
            [add](uint order, uint file, QString path)
            { add(QString("datafile %1 %2 %3").arg(order).arg(file).arg(QFileInfo(path).fileName())); });
        // This line and the next signal's leave the order number out: case 7 gives "dfd2 7 " and
        // the file name.
        QObject::connect(worker, &PelkoOstrelClientThread::receivedDfd2Xml, context,
                         [add](uint, uint caseNo, QString path)
                         { add(QString("dfd2 %1 %2").arg(caseNo).arg(QFileInfo(path).fileName())); });
        QObject::connect(worker, &PelkoOstrelClientThread::receivedConusStructureFile, context,
                         [add](uint, uint caseNo, QString path)
                         { add(QString("conus %1 %2").arg(caseNo).arg(QFileInfo(path).fileName())); });
        QObject::connect(worker, &PelkoOstrelClientThread::designSaved, context,
                         [add](uint order, uint caseNo)
                         { add(QString("designSaved %1 %2").arg(order).arg(caseNo)); });
        // The signal names no order, and failed comments and image uploads arrive through it as
        // well, so only the position in events tells which request it belongs to.
        QObject::connect(worker, &PelkoOstrelClientThread::designSaveFailed, context,
                         [add](QString reason) { add("designSaveFailed " + reason); });
        QObject::connect(worker, &PelkoOstrelClientThread::gotFile, context,
                         [add](QString outFile) { add("gotFile " + QFileInfo(outFile).fileName()); });
        QObject::connect(worker, &PelkoOstrelClientThread::commented, context,
                         [add](uint order, QString subject, QString body)
                         { add(QString("commented %1 ").arg(order) + subject + "|" + body); });
        QObject::connect(worker, &PelkoOstrelClientThread::addedImage, context,
                         [add](uint order, QString) { add(QString("addedImage %1").arg(order)); });
        QObject::connect(worker, &PelkoOstrelClientThread::reverted, context,
                         [add](uint order) { add(QString("reverted %1").arg(order)); });
        QObject::connect(worker, &PelkoOstrelClientThread::designApproved, context,
                         [add](uint order, QString url)
                         { add(QString("designApproved %1 ").arg(order) + url); });
        QObject::connect(worker, &PelkoOstrelClientThread::designApproveFailed, context,
                         [add](uint order, QString message)
                         { add(QString("designApproveFailed %1 ").arg(order) + message); });
        QObject::connect(worker, &PelkoOstrelClientThread::requestFailed, context,
                         [add](uint order, QString reason)
                         { add(QString("requestFailed %1 ").arg(order) + reason); });
    }

    // Waits for count results in all.
    void waitForResults(std::size_t count)
    {
        // The count runs from the start of the test, not from the last wait: after two results,
        // the third is awaited with 3. A failed ASSERT leaves only this function and the calling
        // test goes on, which is why some tests check the size again before they index.
        ASSERT_TRUE(test::waitUntil([&] { return events.size() >= count; }))
            << "results so far: " << events.size();
    }

    // The key is set on the one shared client and not on a worker, so it holds for every worker in
    // the test.
    void useKey() { KTV::OstrelClient::getInstance()->setAuthKey(authKey); }

    // Holds the results of the fixture's worker only; tests that make another worker connect it
    // themselves.
    std::vector<std::string> events;
};

TEST_F(WorkerResults, RequestRightAfterConstructionIsHandled)
{
    // Capturing begins before the worker is made, so that its very first line is caught too.
    testing::internal::CaptureStdout();
    auto* fresh = new PelkoOstrelClientThread();
    fresh->setOstrelUrl(QString::fromStdString(server->baseUrl()));
    bool ok = false;
    QObject::connect(fresh, &PelkoOstrelClientThread::connectionOk, listener.get(), [&ok] { ok = true; });
    // Called with no wait for the thread to be ready: a request made this early must be kept until
    // the thread can take it.
    fresh->testConnection();
    // The outcome is stored and checked only after the capture has ended, so that a failure does
    // not leave standard output captured.
    const bool arrived = test::waitUntil([&ok] { return ok; });
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_TRUE(arrived);
    const std::size_t starting = printed.find("Starting PelkoOstrelClientThread\n");
    const std::size_t ready = printed.find("PelkoOstrelClientThread ready to go\n");
    ASSERT_NE(starting, std::string::npos) << printed;
    ASSERT_NE(ready, std::string::npos) << printed;
    // Compares positions in the text: the start must have been printed before the thread said that
    // it was ready.
    EXPECT_LT(starting, ready);
    EXPECT_NE(printed.find("PelkoOstrelClientThread::testConnection()\n"), std::string::npos) << printed;
    EXPECT_NE(printed.find("PelkoOstrelClientThread: connection ok\n"), std::string::npos) << printed;
}

TEST_F(WorkerResults, AWorkerThatIsDestroyedEndsItsThreadFirst)
{
    auto* spare = new PelkoOstrelClientThread();
    bool ok = false;
    QObject::connect(spare, &PelkoOstrelClientThread::connectionOk, listener.get(), [&ok] { ok = true; });
    spare->setOstrelUrl(QString::fromStdString(server->baseUrl()));
    spare->testConnection();
    ASSERT_TRUE(test::waitUntil([&ok] { return ok; }));
    // Shows that the thread is still alive after its answer, so that the delete below really meets
    // a running thread. Nothing here asks it to stop; that is left to the destructor.
    EXPECT_TRUE(spare->isRunning());
    delete spare;
    // The fixture's worker still answers.
    worker->testConnection();
    waitForResults(1);
    // The spare worker's answer went into ok, so this line can only come from the fixture's
    // worker.
    EXPECT_EQ(events.back(), "connectionOk");
}

// Two workers on threads of their own share the one order-server client, as the window's worker and
// its network controller's do: their requests take turns on it (each parses its answer into the
// client's last document), and every one is answered.
TEST_F(WorkerResults, TwoWorkersShareTheOneClientInTurns)
{
    auto* second = new PelkoOstrelClientThread();
    second->setOstrelUrl(QString::fromStdString(server->baseUrl()));
    // The second worker is not connected to events, so its answers are counted apart and the two
    // workers cannot stand in for each other.
    int secondOk = 0;
    QObject::connect(second, &PelkoOstrelClientThread::connectionOk, listener.get(),
                     [&secondOk] { ++secondOk; });
    // Twenty rounds queue forty requests, taken in turns from both workers, to give their threads
    // a chance to meet on the client.
    const int rounds = 20;
    for (int i = 0; i < rounds; ++i)
    {
        worker->testConnection();
        second->testConnection();
    }
    waitForResults(rounds);
    EXPECT_TRUE(test::waitUntil([&secondOk] { return secondOk >= rounds; })) << secondOk;
    // The wait is content with any twenty lines. If one of them were connectionFailed, only
    // nineteen would match here.
    EXPECT_EQ(std::count(events.begin(), events.end(), "connectionOk"), rounds);
    drain(second);
    delete second;
}

TEST_F(WorkerResults, ResultsComeInRequestOrderBehindASlowFirstAnswer)
{
    useKey();
    const std::string xml = "<?xml version=\"1.0\"?><ostrel><order id=\"42\"/></ostrel>";
    // The length covers the whole document, so the client must go on reading after the first ten
    // characters and cannot take them for the full answer.
    const std::string head = "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(xml.size()) + "\r\n\r\n";
    Answer slow;
    slow.pieces = {head, xml.substr(0, 10), xml.substr(10)};
    slow.pauseMs = 300;
    server->setAnswer("/api/grellan_order/42", slow);
    server->putFile("/api/datafile/42?file=17", "seventeen");
    server->putFile("/api/datafile/42?file=18", "eighteen");

    worker->requestOrderXml(orderNo);
    worker->requestDatafile(orderNo, 17);
    worker->requestDatafile(orderNo, 18);
    waitForResults(3);

    // If the requests ran side by side, the quick data files would overtake the order, whose
    // answer comes in three pieces with pauses.
    EXPECT_EQ(events,
              (std::vector<std::string>{"order 42 " + xml, "datafile 42 17 17", "datafile 42 18 18"}));
    // A data file is stored under its bare number, with no extension.
    EXPECT_EQ(test::readWhole(downloadFolder() + "/17"), "seventeen");
    EXPECT_EQ(test::readWhole(downloadFolder() + "/18"), "eighteen");
    // The order file is read and removed.
    EXPECT_FALSE(std::filesystem::exists(downloadFolder() + "/42-order.xml"));
}

// Which requests carry the key: the downloads of the case, never the posts, the revert or getFile.
TEST_F(WorkerResults, KeyTravelsOnlyWithTheCaseDownloads)
{
    // No session is set in this test, so the key alone has to be enough for the requests to go
    // out.
    useKey();
    server->putFile("/api/grellan_order/42", "<ostrel/>");
    server->putFile("/api/design_xml/42", "design");
    server->putFile("/api/dfd2_xml/42", "<dfd2/>");
    server->putFile("/api/conus_structure_stl/42", "solid");
    server->putFile("/api/datafile/42?file=3", "cast");
    struct Row
    {
        // The call is stored and not made here, so that the loop below can run the rows one at a
        // time.
        std::function<void()> request;
        std::string path;
        // Whether the request's target must contain the auth_token parameter.
        bool withKey;
    };
    const std::string image = home.write("shot.png", "png bytes");
    const std::vector<Row> rows = {
        {[&] { worker->requestOrderXml(orderNo); }, "/api/grellan_order/42", true},
        {[&] { worker->requestDesignXml(orderNo, 7, false); }, "/api/design_xml/42", true},
        {[&] { worker->requestDatafile(orderNo, 3); }, "/api/datafile/42", true},
        {[&] { worker->requestDfd2Xml(orderNo, 7); }, "/api/dfd2_xml/42", true},
        {[&] { worker->requestConusStructureFile(orderNo, 7); }, "/api/conus_structure_stl/42", true},
        {[&] { worker->comment(orderNo, "s", "b"); }, "/api/comment/42", false},
        {[&] { worker->addImage(orderNo, QString::fromStdString(image)); }, "/api/upload/42", false},
        {[&] { worker->approveDesign(orderNo); }, "/api/design_approval/42", false},
        {[&] { worker->getFile("/basexml/x.qmf", QString::fromStdString(home.path() + "/x.qmf")); },
         "/basexml/x.qmf", false},
    };
    for (std::size_t i = 0; i < rows.size(); ++i)
    {
        // Each row waits for its own result before the next one starts, so events[i] belongs to
        // rows[i].
        rows[i].request();
        waitForResults(i + 1);
    }
    const auto requests = server->server().requests();
    for (const Row& row : rows)
    {
        bool seen = false;
        for (const auto& request : requests)
        {
            // Only the start is compared, as the recorded target also holds the query:
            // "/api/datafile/42?file=3" belongs to the row "/api/datafile/42".
            if (request.target.compare(0, row.path.size(), row.path) != 0)
                continue;
            // Without this flag, a row whose request never reached the server would pass with
            // nothing checked.
            seen = true;
            EXPECT_EQ(request.target.find("auth_token=") != std::string::npos, row.withKey) << request.target;
        }
        EXPECT_TRUE(seen) << row.path;
    }
    // The second row's result: order 42, case 7 and the file's content.
    EXPECT_EQ(events[1], "design 42 7 design");
}

TEST_F(WorkerResults, SessionCookieGoesWithEveryRequestAfterIt)
{
    server->putFile("/api/grellan_order/42", "<ostrel><order/></ostrel>");
    // Without key and session the client sends nothing and the request fails.
    worker->requestOrderXml(orderNo);
    // Set while the first request may still be waiting. It has to take its place in the queue, or
    // the first request would go out with the cookie and succeed.
    worker->setSessionCookie(sessionId);
    worker->requestOrderXml(orderNo);
    waitForResults(2);
    ASSERT_EQ(events.size(), 2u);
    // An rfind from position 0 that answers 0 means "starts with"; the reason after the prefix is
    // left open.
    EXPECT_EQ(events[0].rfind("requestFailed 42 ", 0), 0u) << events[0];
    EXPECT_EQ(events[1], "order 42 <ostrel><order/></ostrel>");
    const auto requests = server->server().requests();
    std::vector<std::string> cookies;
    for (const auto& request : requests)
        if (request.target.rfind("/api/grellan_order/", 0) == 0)
            cookies.push_back(request.header("Cookie"));
    // One cookie for two requests: the first was refused in the client and never reached the
    // server.
    ASSERT_EQ(cookies.size(), 1u);
    EXPECT_NE(cookies[0].find("_session_id=s3ss10n"), std::string::npos);
}

TEST_F(WorkerResults, MissingOrderAndDesignFailTheirRequest)
{
    useKey();
    // No file was put on the server for this order, so both requests find nothing.
    worker->requestOrderXml(orderNo);
    // The last argument picks the original design, which has a path of its own; with false, the
    // key test above sees "/api/design_xml/42".
    worker->requestDesignXml(orderNo, 7, true);
    waitForResults(2);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0], "requestFailed 42 No order XML for order 42");
    EXPECT_EQ(events[1], "requestFailed 42 No design file for order 42");
    // The original design was asked for.
    bool original = false;
    for (const auto& request : server->server().requests())
        original = original || request.target.rfind("/api/orig_design_xml/42", 0) == 0;
    EXPECT_TRUE(original);
}

TEST_F(WorkerResults, ServerErrorsOnPostsGiveTheFailureSignals)
{
    useKey();
    const std::string image = home.write("shot.png", "png bytes");
    const std::string caseFolder = home.path() + "/design";
    // saveDesign is given the folder and the case number, and the file it sends is named after the
    // case: 7 gives "7.qmf".
    home.write("design/7.qmf", "design bytes");
    for (const char* path :
         {"/api/comment/42", "/api/upload/42", "/api/save_user_design/42", "/api/design_approval/42"})
        server->setAnswer(path, Answer::http("500 Internal Server Error", {}, "broken"));
    worker->comment(orderNo, "subject", "body");
    worker->addImage(orderNo, QString::fromStdString(image));
    worker->saveDesign(orderNo, 7, QString::fromStdString(caseFolder));
    worker->approveDesign(orderNo);
    waitForResults(4);
    ASSERT_EQ(events.size(), 4u);
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(events[i].rfind("designSaveFailed ", 0), 0u) << events[i];
        // The HTTP status has to show in the reason, so that the user's message tells more than
        // that it failed.
        EXPECT_NE(events[i].find("500"), std::string::npos) << events[i];
    }
    EXPECT_EQ(events[3].rfind("designApproveFailed 42 ", 0), 0u) << events[3];
}

TEST_F(WorkerResults, PostsThatSucceedReportTheirResult)
{
    // Only the session is set here: posts go out without a key.
    worker->setSessionCookie(sessionId);
    const std::string image = home.write("shot.png", "png bytes");
    const std::string caseFolder = home.path() + "/design";
    home.write("design/7.qmf", "design bytes");
    worker->comment(orderNo, "Quorvane", "Tooth 11");
    worker->addImage(orderNo, QString::fromStdString(image));
    worker->saveDesign(orderNo, 7, QString::fromStdString(caseFolder));
    worker->approveDesign(orderNo);
    waitForResults(4);
    EXPECT_EQ(events,
              (std::vector<std::string>{"commented 42 Quorvane|Tooth 11", "addedImage 42", "designSaved 42 7",
                                        "designApproved 42 https://orders.example/approved/42"}));
    // Uploads are kept in the order of the requests: comment, image, design, approval.
    const auto uploads = server->uploads();
    ASSERT_EQ(uploads.size(), 4u);
    EXPECT_EQ(uploads[0].fields.at("comment_subject"), "Quorvane");
    EXPECT_EQ(uploads[0].fields.at("comment_body"), "Tooth 11");
    // The field is sent even though it is empty. A missing field would make at() throw, so this
    // tells the two apart.
    EXPECT_EQ(uploads[0].fields.at("email"), "");
    EXPECT_EQ(uploads[0].fields.at("hold_case"), "true");
    ASSERT_EQ(uploads[1].files.size(), 1u);
    EXPECT_EQ(uploads[1].files[0].name, "file0[file]");
    // The type fits the image's .png name; its content is plain text and could not have given it.
    EXPECT_EQ(uploads[1].files[0].contentType, "image/png");
    EXPECT_EQ(uploads[1].files[0].content, "png bytes");
    EXPECT_EQ(uploads[1].fields.at("file0[direction]"), "Outgoing");
    ASSERT_EQ(uploads[2].files.size(), 1u);
    EXPECT_EQ(uploads[2].files[0].content, "design bytes");
}

// Approval answers: only an http(s) address approves; the command's failure texts and an empty answer fail.
TEST_F(WorkerResults, ApprovalNeedsAnAddress)
{
    // Each row pairs a server answer with the line it must lead to. The status is 200 throughout,
    // so the body alone decides. An address of another kind, such as ftp, is refused and handed
    // back as the message, and an error element becomes "Ostrel usage error: " plus its text.
    const std::vector<std::pair<std::string, std::string>> rows = {
        {"<ostrel><location url=\"http://orders.example/a\"/></ostrel>",
         "designApproved 42 http://orders.example/a"},
        {"<ostrel/>", "designApproveFailed 42 Failed to approve design."},
        {"<ostrel><location url=\"ftp://orders.example/a\"/></ostrel>",
         "designApproveFailed 42 ftp://orders.example/a"},
        {"<ostrel><error type=\"usage\">Order is on hold</error></ostrel>",
         "designApproveFailed 42 Ostrel usage error: Order is on hold"},
    };
    worker->setSessionCookie(sessionId);
    for (std::size_t i = 0; i < rows.size(); ++i)
    {
        // Replaces the answer of the round before, whose result has arrived by then.
        server->setAnswer("/api/design_approval/42", Answer::http("200 OK", {}, rows[i].first));
        worker->approveDesign(orderNo);
        waitForResults(i + 1);
        EXPECT_EQ(events[i], rows[i].second) << rows[i].first;
    }
}

// A data file of at most 1000 bytes left over is fetched again; a bigger one is kept when the server
// has nothing, and a failed download never replaces it.
TEST_F(WorkerResults, SmallLeftoverDatafilesAreFetchedAgain)
{
    // The key lets the requests out, so a missing file is the server's answer and not a refusal in
    // the client.
    useKey();
    // The leftovers are written before the worker's first download, so the folder cannot be
    // expected to exist yet.
    std::filesystem::create_directories(downloadFolder());
    // The two sizes lie on either side of the limit: at 1000 bytes the leftover goes, at 1001 it
    // stays.
    const std::vector<std::pair<std::size_t, bool>> rows = {{1000, false}, {1001, true}};
    std::size_t results = 0;
    for (const auto& [size, kept] : rows)
    {
        // The size serves as the file number too, which gives each row a path of its own.
        const uint file = uint(size);
        const std::string path = downloadFolder() + "/" + std::to_string(file);
        test::writeWhole(path, std::string(size, 'x'));
        worker->requestDatafile(orderNo, file);
        waitForResults(++results);
        // The signal comes with the same text whether or not a file is there, so only the look at
        // the disk below tells the two cases apart.
        EXPECT_EQ(events.back(), "datafile 42 " + std::to_string(file) + " " + std::to_string(file));
        EXPECT_EQ(std::filesystem::exists(path), kept) << size;
    }
    // File 1000 was removed in the loop and the server now has it, so this request must bring the
    // new content.
    server->putFile("/api/datafile/42?file=1000", "fresh");
    worker->requestDatafile(orderNo, 1000);
    waitForResults(++results);
    EXPECT_EQ(test::readWhole(downloadFolder() + "/1000"), "fresh");
}

TEST_F(WorkerResults, DatafileRedirectIsFollowed)
{
    useKey();
    // The answer is set for the path without a query, yet it serves the request for file 5.
    server->setAnswer("/api/datafile/42",
                      Answer::http("302 Found", {"Location: " + server->baseUrl() + "/store/cast.stl"}, ""));
    server->setAnswer("/store/cast.stl", Answer::http("200 OK", {}, "solid cast"));
    worker->requestDatafile(orderNo, 5);
    waitForResults(1);
    // The name comes from the number asked for and not from the redirect's "cast.stl".
    EXPECT_EQ(events[0], "datafile 42 5 5");
    EXPECT_EQ(test::readWhole(downloadFolder() + "/5"), "solid cast");
}

TEST_F(WorkerResults, ConnectionTestNeedsAVersion)
{
    worker->testConnection();
    // Each result is awaited before the answer is changed, or a request still under way could meet
    // the next answer.
    waitForResults(1);
    // Well-formed and with status 200, but without a version: reaching the server is not enough.
    server->setAnswer("/api", Answer::http("200 OK", {}, "<ostrel/>"));
    worker->testConnection();
    waitForResults(2);
    server->setAnswer("/api", Answer::http("200 OK", {}, "not xml"));
    worker->testConnection();
    waitForResults(3);
    EXPECT_EQ(events, (std::vector<std::string>{"connectionOk", "connectionFailed", "connectionFailed"}));
}

TEST_F(WorkerResults, ErrorTextsCarryNeitherKeyNorSession)
{
    useKey();
    // Key and session are both set, and the answer below repeats them, so an error text that
    // quotes it unchanged would show them.
    worker->setSessionCookie(sessionId);
    // The answer is no envelope: the client's error names what it got.
    server->setAnswer("/api/revert_design/42",
                      Answer::http("200 OK", {}, std::string("K+y/= s3ss10n K%2By%2F%3D")));
    // Captured only to keep the worker's output out of the test's; the text is dropped after the
    // wait.
    testing::internal::CaptureStdout();
    worker->revert(orderNo);
    waitForResults(1);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(events[0].rfind("requestFailed 42 ", 0), 0u) << events[0];
    EXPECT_EQ(events[0].find(authKey), std::string::npos) << events[0];
    EXPECT_EQ(events[0].find(sessionId), std::string::npos) << events[0];
    // The key must not show in its URL-encoded form either, where + is %2B, / is %2F and = is %3D;
    // a search for the plain key would miss that.
    EXPECT_EQ(events[0].find("K%2By%2F%3D"), std::string::npos) << events[0];
}

} // namespace
} // namespace pelko
