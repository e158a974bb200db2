#include "plugin/PelkoCase.h"

#include "plugin/PelkoCast.h"
#include "plugin/PelkoTooth.h"
#include "plugin/tests/SessionTestSupport.h"

#include <QFileInfo>

#include <filesystem>
#include <string>
#include <vector>

namespace pelko
{
namespace
{

namespace fs = std::filesystem;

const uint caseOrder = 42;

std::string orderXml(const std::string& caseAttributes, const std::string& children)
{
    return "<?xml version=\"1.0\"?><ostrel><case " + caseAttributes + ">" + children + "</case></ostrel>";
}

class CaseSession : public test::SessionFixture
{
protected:
    void SetUp() override
    {
        test::SessionFixture::SetUp();
        KTV::OstrelClient::getInstance()->setAuthKey(authKey);
    }
    void TearDown() override
    {
        opened.reset();
        test::SessionFixture::TearDown();
    }

    // Opens the case of order 42 and waits until it loaded or failed; answers the console output.
    std::string open(bool original = false)
    {
        loaded = failed = 0;
        testing::internal::CaptureStdout();
        opened = std::make_unique<PelkoCase>(caseOrder, controller, manager.get(), false, original);
        QObject::connect(opened.get(), &PelkoCase::caseLoaded, listener.get(), [this] { ++loaded; });
        QObject::connect(opened.get(), &PelkoCase::caseLoadFailed, listener.get(), [this] { ++failed; });
        const bool ended = test::waitUntil([this] { return loaded + failed > 0; });
        drain(controller->workerThread());
        QCoreApplication::processEvents();
        const std::string printed = testing::internal::GetCapturedStdout();
        EXPECT_TRUE(ended) << printed;
        return printed;
    }

    // The request targets the server saw, in order, without the key and the version checks.
    std::vector<std::string> requestPaths() const
    {
        std::vector<std::string> paths;
        for (const auto& request : server->server().requests())
        {
            std::string target = request.target;
            const std::size_t key = target.find("auth_token=");
            if (key != std::string::npos)
                target.erase(key - 1);
            if (target != "/api")
                paths.push_back(target);
        }
        return paths;
    }

    void serveOrder(const std::string& xml) { server->putFile("/api/grellan_order/42", xml); }

    std::unique_ptr<PelkoCase> opened;
    int loaded = 0;
    int failed = 0;
};

struct OrderRow
{
    const char* fault;
    std::string xml;
    std::string line; // console line that must appear
};

TEST_F(CaseSession, OrderAnswersThatFailTheLoad)
{
    const std::vector<OrderRow> rows = {
        {"root named order", "<?xml version=\"1.0\"?><order><case id=\"42\" co=\"7\"/></order>",
         "Not a valid WBX response: order\n"},
        {"id with a leading zero", orderXml("id=\"0042\" co=\"7\"", ""), "Invalid case XML\n"},
        {"first child no case", "<ostrel><header/><case id=\"42\" co=\"7\"/></ostrel>", "Invalid case XML\n"},
        {"not xml", "this is no order", "Not a valid WBX response: \n"},
        {"case number not decimal", orderXml("id=\"42\" co=\"7x\"", ""), "Invalid case number \"7x\"\n"},
        {"negative case number", orderXml("id=\"42\" co=\"-7\"", ""), "Invalid case number \"-7\"\n"},
        {"case number zero", orderXml("id=\"42\" co=\"0\"", ""), "Invalid case number \"0\"\n"},
        {"unknown cast type", orderXml("id=\"42\" co=\"7\"", "<cast type=\"upper\" datafile=\"3\"/>"),
         "Unknown cast type upper\n"},
        {"datafile not decimal", orderXml("id=\"42\" co=\"7\"", "<cast type=\"UPPER\" datafile=\"3;rm\"/>"),
         "Invalid datafile \"3;rm\" of cast UPPER\n"},
    };
    for (const OrderRow& row : rows)
    {
        serveOrder(row.xml);
        const std::string printed = open();
        EXPECT_EQ(failed, 1) << row.fault;
        EXPECT_EQ(loaded, 0) << row.fault;
        EXPECT_NE(printed.find(row.line), std::string::npos) << row.fault << "\n" << printed;
    }
    // After an unknown cast type neither the cast features nor the design were asked for.
    for (const std::string& path : requestPaths())
    {
        EXPECT_EQ(path.find("/api/dfd2_xml/"), std::string::npos);
        EXPECT_EQ(path.find("design_xml"), std::string::npos);
    }
}

TEST_F(CaseSession, MissingOrderFailsTheLoad)
{
    open();
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(loaded, 0);
}

TEST_F(CaseSession, DownloadsInOrderWithProgressUntilLoaded)
{
    serveOrder(orderXml("id=\"42\" co=\"1234\"", "<abutment tooth=\"8\"/>"
                                                 "<cast type=\"UPPER\" datafile=\"17\"/>"
                                                 "<cast type=\"UPPER\" datafile=\"99\"/>"
                                                 "<cast type=\"LOWER\" datafile=\"30\" filetype=\"STL\"/>"
                                                 "<cast type=\"LOWER\" datafile=\"18\" filetype=\"VTK\"/>"));
    server->putFile("/api/datafile/42?file=17", "upper cast bytes");
    server->putFile("/api/datafile/42?file=18", "lower cast bytes");
    server->putFile("/api/design_xml/42", encipheredDesign());
    const std::string printed = open();
    ASSERT_EQ(loaded, 1) << printed;
    EXPECT_EQ(failed, 0);

    EXPECT_EQ(requestPaths(),
              (std::vector<std::string>{"/api/grellan_order/42", "/api/conus_structure_stl/42",
                                        "/api/datafile/42?file=17", "/api/datafile/42?file=18",
                                        "/api/dfd2_xml/42", "/api/design_xml/42"}));
    EXPECT_EQ(opened->caseNumber(), 1234);
    ASSERT_NE(opened->getCast(2), nullptr);
    ASSERT_NE(opened->getCast(1), nullptr);
    EXPECT_EQ(opened->getCast(3), nullptr);
    EXPECT_EQ(opened->getCast(7), nullptr);
    EXPECT_EQ(opened->getCast(2)->filePath().toStdString(), castFolder() + "1234-upper.vtk");
    EXPECT_EQ(opened->getCast(2)->viewName(), "UpperCastView#0");
    EXPECT_EQ(opened->getCast(1)->viewName(), "LowerCastView#0");
    EXPECT_EQ(test::readWhole(castFolder() + "1234-upper.vtk"), "upper cast bytes");
    EXPECT_EQ(test::readWhole(castFolder() + "1234-lower.vtk"), "lower cast bytes");
    EXPECT_EQ(test::readWhole(dataFolder() + "1234.qmf"), encipheredDesign());
    // Three downloads: two casts (0.6 - 0.4 * 2/3, 0.6 - 0.4 * 1/3), then the design (0.6).
    ASSERT_EQ(progress.size(), 3u);
    EXPECT_FLOAT_EQ(progress[0], float(0.6 - 0.4 * double(2.0f / 3.0f)));
    EXPECT_FLOAT_EQ(progress[1], float(0.6 - 0.4 * double(1.0f / 3.0f)));
    EXPECT_FLOAT_EQ(progress[2], 0.6f);
    EXPECT_NE(printed.find("Case fully loaded\n"), std::string::npos);
    EXPECT_FALSE(opened->castFeaturesReceived());
    EXPECT_FALSE(opened->conusStructureReceived());
    EXPECT_FALSE(opened->hasDesignFile());
}

TEST_F(CaseSession, OneCastGivesProgressPointFourThenPointSix)
{
    serveOrder(orderXml("id=\"42\" co=\"5\"", "<cast type=\"LOWER BONE\" datafile=\"4\"/>"));
    server->putFile("/api/datafile/42?file=4", "bone");
    server->putFile("/api/orig_design_xml/42", encipheredDesign(8192));
    open(true);
    ASSERT_EQ(loaded, 1);
    ASSERT_EQ(progress.size(), 2u);
    EXPECT_FLOAT_EQ(progress[0], 0.4f);
    EXPECT_FLOAT_EQ(progress[1], 0.6f);
    EXPECT_EQ(test::readWhole(castFolder() + "5-lower-bone.vtk"), "bone");
    EXPECT_TRUE(opened->hasDesignFile());
}

// A design the data layer cannot read fails the load and leaves the earlier design whole.
TEST_F(CaseSession, UnreadableDesignFailsTheLoad)
{
    serveOrder(orderXml("id=\"42\" co=\"5\"", ""));
    test::writeWhole(dataFolder() + "5.qmf", encipheredDesign());
    for (const std::string& design : {std::string("not enciphered"), std::string(4096, 'x')})
    {
        server->putFile("/api/design_xml/42", design);
        const std::string printed = open();
        EXPECT_EQ(loaded, 0);
        EXPECT_EQ(failed, 1);
        EXPECT_NE(printed.find("The design file of order 42 cannot be read: " + dataFolder() + "5.qmf"),
                  std::string::npos)
            << printed;
        EXPECT_EQ(test::readWhole(dataFolder() + "5.qmf"), encipheredDesign());
        EXPECT_FALSE(fs::exists(dataFolder() + "5.qmf.part"));
    }
}

TEST_F(CaseSession, MissingDatafileFailsTheLoad)
{
    serveOrder(orderXml("id=\"42\" co=\"5\"", "<cast type=\"UPPER BONE\" datafile=\"4\"/>"));
    server->putFile("/api/design_xml/42", encipheredDesign());
    const std::string printed = open();
    EXPECT_GE(failed, 1);
    EXPECT_NE(printed.find("Datafile load failed\n"), std::string::npos);
}

// Side files count only above 200 bytes; the design file only from 8192 bytes.
TEST_F(CaseSession, ThresholdSizesOfSideAndDesignFiles)
{
    struct Row
    {
        std::size_t sideSize;
        std::size_t designSize;
        bool sideTaken;
        bool design;
    };
    for (const Row& row : std::vector<Row>{{200, 8176, false, false}, {201, 8192, true, true}})
    {
        serveOrder(orderXml("id=\"42\" co=\"9\"", ""));
        server->putFile("/api/conus_structure_stl/42", std::string(row.sideSize, 's'));
        server->putFile("/api/dfd2_xml/42", std::string(row.sideSize, 'f'));
        server->putFile("/api/design_xml/42", encipheredDesign(row.designSize));
        // An earlier copy never survives a small download.
        test::writeWhole(castFolder() + "9-ConusStructure.stl", "old");
        test::writeWhole(dataFolder() + "9-dfd2.xml", "old");
        open();
        ASSERT_EQ(loaded, 1) << row.sideSize;
        EXPECT_EQ(opened->conusStructureReceived(), row.sideTaken) << row.sideSize;
        EXPECT_EQ(opened->castFeaturesReceived(), row.sideTaken) << row.sideSize;
        EXPECT_EQ(fs::exists(castFolder() + "9-ConusStructure.stl"), row.sideTaken) << row.sideSize;
        EXPECT_EQ(fs::exists(dataFolder() + "9-dfd2.xml"), row.sideTaken) << row.sideSize;
        EXPECT_EQ(opened->getCast(7) != nullptr, row.sideTaken) << row.sideSize;
        EXPECT_EQ(opened->hasDesignFile(), row.design) << row.designSize;
        if (row.sideTaken)
        {
            EXPECT_EQ(opened->getCast(7)->filePath().toStdString(), castFolder() + "9-ConusStructure.stl");
            EXPECT_EQ(opened->getCast(7)->viewName(), "ConusStructureView#0");
        }
    }
}

TEST_F(CaseSession, CastViewCommandsReachTheMainScene)
{
    serveOrder(orderXml("id=\"42\" co=\"1234\"", "<cast type=\"UPPER RESTORATION\" datafile=\"6\"/>"));
    server->putFile("/api/datafile/42?file=6", "wax-up");
    server->putFile("/api/design_xml/42", encipheredDesign());
    open();
    ASSERT_EQ(loaded, 1);
    PelkoCast* cast = opened->getCast(4);
    ASSERT_NE(cast, nullptr);
    EXPECT_EQ(cast->filePath().toStdString(), castFolder() + "1234-upper-restore.vtk");
    cast->setTranslucency(49);
    cast->setTranslucency(99);
    cast->setVisibility(true);
    cast->setVisibility(false);
    cast->setVisibility(false);
    cast->setColor(QColor(255, 0, 51));
    EXPECT_EQ(sent, (std::vector<std::string>{
                        "UpperRestorationView#0 Transparency 0.5", "UpperRestorationView#0 Transparency 1",
                        "UpperRestorationView#0 Visibility false", "render MainSceneManager repaint",
                        "UpperRestorationView#0 Color 1,0,0.2,1 Color"}));
}

TEST_F(CaseSession, CastThatCannotBeCopiedFailsAfterTheLastAttempt)
{
    detail::setCastCopyRetryPause(1);
    serveOrder(orderXml("id=\"42\" co=\"77\"", "<cast type=\"LOWER\" datafile=\"8\"/>"));
    server->putFile("/api/datafile/42?file=8", "lower");
    server->putFile("/api/design_xml/42", encipheredDesign());
    // A folder where the cast file should go: neither removed nor copied over.
    fs::create_directories(castFolder() + "77-lower.vtk/kept");
    const std::string printed = open();
    detail::setCastCopyRetryPause(1000);
    EXPECT_EQ(loaded, 0);
    EXPECT_GE(failed, 1);
    EXPECT_NE(printed.find("[retry 8]"), std::string::npos) << printed;
    EXPECT_EQ(printed.find("[retry 9]"), std::string::npos);
    EXPECT_TRUE(fs::is_directory(castFolder() + "77-lower.vtk/kept"));
}

TEST_F(CaseSession, ToothNumbersBetweenUniversalAndFdi)
{
    const std::vector<std::pair<int, int>> rows = {{1, 18},  {8, 11},  {9, 21},  {16, 28},
                                                   {17, 38}, {24, 31}, {25, 41}, {32, 48}};
    for (const auto& [universal, fdi] : rows)
    {
        EXPECT_EQ(toFdiNumber(universal), fdi) << universal;
        EXPECT_EQ(toUniversalNumber(fdi), universal) << fdi;
    }
    for (int universal = 1; universal <= 32; ++universal)
        EXPECT_EQ(toUniversalNumber(toFdiNumber(universal)), universal);
}

// The abutment teeth count as invalid until each reported valid once more than invalid.
TEST_F(CaseSession, ValidityIsSummedOverTheAbutments)
{
    serveOrder(orderXml("id=\"42\" co=\"3\"", ""));
    server->putFile("/api/design_xml/42", encipheredDesign());
    open();
    ASSERT_EQ(loaded, 1);
    std::vector<std::string> changes;
    QObject::connect(opened.get(), &PelkoCase::caseValid, listener.get(),
                     [&changes] { changes.push_back("valid"); });
    QObject::connect(opened.get(), &PelkoCase::caseInvalid, listener.get(),
                     [&changes] { changes.push_back("invalid"); });
    QObject::connect(opened.get(), &PelkoCase::modified, listener.get(),
                     [&changes] { changes.push_back("modified"); });
    PelkoTooth* abutment = opened->addTooth(8, true);
    ASSERT_NE(abutment, nullptr);
    EXPECT_EQ(opened->addTooth(8, false), nullptr);
    PelkoTooth* plain = opened->addTooth(9, false);
    ASSERT_NE(plain, nullptr);
    abutment->setAbutment(true);
    plain->setHealingAbutment(true);
    PelkoTooth* other = opened->addTooth(3, false);
    EXPECT_EQ(opened->getAbutmentTeeth(), (std::map<int, PelkoTooth*>{{8, abutment}, {9, plain}}));
    EXPECT_EQ(opened->getTeeth().size(), 3u);
    EXPECT_EQ(opened->getTooth(3), other);
    EXPECT_EQ(opened->getTooth(4), nullptr);

    emit abutment->valid();
    emit abutment->valid();
    emit abutment->invalid();
    emit abutment->modified();
    emit plain->valid();
    EXPECT_EQ(changes, (std::vector<std::string>{"valid", "modified"}));
    opened->stopParameterSetters();
}

TEST_F(CaseSession, UploadSendsTheNoteThenTheDesign)
{
    serveOrder(orderXml("id=\"42\" co=\"3\"", ""));
    server->putFile("/api/orig_design_xml/42", encipheredDesign());
    server->putFile("/api/design_xml/42", encipheredDesign());
    worker->setSessionCookie(sessionId);
    drain(worker);
    struct Row
    {
        bool fdi;
        bool original;
        bool morphed;
        std::string note;
    };
    const std::string teeth = "Abutment.Core.Height.Scale: 0.5\n";
    const std::vector<Row> rows = {
        {false, false, false, "!*  *!"},
        {true, true, false,
         "!* Design was reverted to the original Varnholt design.\n\nTooth 11:\n" + teeth + "\nTooth 31:\n" +
             teeth + "\n *!"},
        {false, true, true,
         "!* Design was edited using crown morphing. \n\nTooth 8:\n" + teeth + "\nTooth 24:\n" + teeth +
             "\n *!"},
    };
    for (const Row& row : rows)
    {
        opened.reset();
        loaded = failed = 0;
        opened = std::make_unique<PelkoCase>(caseOrder, controller, manager.get(), row.fdi, row.original);
        QObject::connect(opened.get(), &PelkoCase::caseLoaded, listener.get(), [this] { ++loaded; });
        QObject::connect(opened.get(), &PelkoCase::caseLoadFailed, listener.get(), [this] { ++failed; });
        ASSERT_TRUE(test::waitUntil([this] { return loaded + failed > 0; }));
        ASSERT_EQ(loaded, 1);
        opened->setCrownMorphed(row.morphed);
        if (row.fdi || row.morphed)
            for (int tooth : {24, 8})
                // An anterior tooth: the core height follows the facial cusp.
                opened->addTooth(tooth, false)->updateCoreHeightFromCusps(0.0, 0.5, 0.0, 0.0);
        const std::size_t before = server->uploads().size();
        int uploaded = 0;
        QObject::connect(controller->workerThread(), &PelkoOstrelClientThread::designSaved, listener.get(),
                         [&uploaded] { ++uploaded; });
        opened->upload();
        ASSERT_TRUE(test::waitUntil([&uploaded] { return uploaded > 0; }));
        const auto uploads = server->uploads();
        ASSERT_EQ(uploads.size(), before + 2);
        const auto& comment = uploads[before];
        EXPECT_EQ(comment.path, "/api/comment/42");
        EXPECT_EQ(comment.fields.at("comment_subject"), "Quorvane 3D Arever changes saved (r3.3.2-1\n)");
        EXPECT_EQ(comment.fields.at("comment_body"), row.note);
        EXPECT_EQ(uploads[before + 1].path, "/api/save_user_design/42");
        ASSERT_EQ(uploads[before + 1].files.size(), 1u);
        EXPECT_EQ(uploads[before + 1].files[0].content, encipheredDesign());
        // The progress reaches 1 once the design is saved.
        EXPECT_FLOAT_EQ(progress.back(), 1.0f);
    }
}

} // namespace
} // namespace pelko
