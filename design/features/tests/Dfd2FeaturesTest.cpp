/*
 * Checks the cast-feature file and its container from end to end: features are built in memory,
 * written as XML, read back, and compared as text and as values. A golden file fixes the written
 * text, and two tables fix which odd texts the reader refuses and which it lets pass. The
 * remaining tests cover lookups by cast, gap and tooth, and the settings behind load and save.
 * Cast 0 is the upper cast and cast 1 the lower one. Files go into temporary folders.
 */
#include "design/features/Dfd2Features.h"
#include "design/features/FeatureAdjacentTeeth.h"
#include "design/features/FeatureArch.h"
#include "design/features/FeatureBox.h"
#include "design/features/FeatureContralateralTeeth.h"
#include "design/features/FeatureEnvironment.h"
#include "design/features/FeatureOpposingTeeth.h"
#include "design/features/FeaturePlane.h"
#include "design/features/FeaturePreppedTeeth.h"
#include "design/features/FeatureRestoration.h"
#include "design/features/FeatureSegmentation.h"
#include "design/features/FeatureSoftTissue.h"
#include "design/features/FeatureXForm.h"
#include "design/features/tests/DataRoot.h"
#include "design/features/tests/Dfd2Fixture.h"

#include "services/Config.h"
#include "services/tests/ScopedSetting.h"
#include "services/tests/SettingsTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <vector>

namespace
{

using namespace KTV;
using KTV::test::LogCapture;
using KTV::test::ScopedEnv;
using KTV::test::ScopedSetting;
using KTV::test::SettingsTempFolder;

// Reads the bytes unchanged, so line ends count in a comparison. A file that cannot be opened
// gives an empty string, so a caller that needs content has to check for it.
std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The case's cast-feature file below a fresh data root.
struct DataFolder : KTV::test::DataRoot
{
    // Also creates models/N, so a test can write the file at once.
    std::string models(int caseId) const
    {
        return caseFolder(caseId) + "/" + std::to_string(caseId) + "-dfd2.xml";
    }
};

// Removes the arch of both casts together with its line end. The pattern relies on a body of plain
// numbers: with a child element inside, [^<]* would stop early and the arch would stay in the
// text.
std::string withoutArch(const std::string& text)
{
    return std::regex_replace(text, std::regex("<feature name=\"arch\">\n[^<]*</feature>\n"), "");
}

TEST(Dfd2File, WriterMatchesTheGoldenText)
{
    Dfd2Features features(1234);
    auto frame = std::make_unique<FeatureXForm>("ccs:");
    frame->xform(1, 3) = 2.5;
    features.addCastFeature(0, std::move(frame));
    auto plane = std::make_unique<FeaturePlane>();
    // These values test the number format: 123.4567 is written with six significant digits and
    // comes back as 123.457 in the next test, while 1e-7 comes back whole.
    plane->points = {Point3(0, 0, 0), Point3(1.5, 0, 0), Point3(1, 123.4567, 1e-7)};
    plane->status = GOOD;
    features.addCastFeature(0, std::move(plane));
    auto segmentation = std::make_unique<FeatureSegmentation>();
    segmentation->halfCast = true;
    FeatureInterstice segment;
    segment.points = {Point3(0, 0, 0), Point3(0, 1, 0), Point3(0, 0, 1)};
    segmentation->addSegment(segment, 8);
    features.addCastFeature(0, std::move(segmentation));
    // The teeth, the neighbours and the features of a gap are held in separate lists joined by the
    // gap's index. All three need an entry 0 here, so that tooth 8 leads to the box and the soft
    // tissue.
    features.gapTeeth[0].push_back({8});
    features.gapNeighbours[0].emplace_back(7, 9);
    auto box = std::make_unique<FeatureBox>();
    box->pseudo = 2;
    box->lists[0] = {Point3(1, 2, 3)};
    box->grids[0] = PointMatrix(1, 2);
    box->grids[0].getPoint(0, 0) = Point3(0.05, 0, 0);
    box->grids[0].getPoint(0, 1) = Point3(0, 0, -1);
    features.addGapFeature(0, 0, std::move(box));
    auto softTissue = std::make_unique<FeatureSoftTissue>();
    softTissue->size = 0.0;
    features.addGapFeature(0, 0, std::move(softTissue));
    auto extra = std::make_unique<FeatureEnvironment>();
    extra->id = "t";
    extra->mesh = PointMatrix(1, 1);
    extra->mesh.getPoint(0, 0) = Point3(0.5, -2, 3);
    extra->size = 0.05;
    features.extraFeatures.push_back(std::move(extra));

    EXPECT_EQ(features.toXml(), readFile(std::string(KTV_TEST_DATA_DIR) + "/golden-dfd2.xml"));
}

TEST(Dfd2File, GoldenTextReadsBackIntoTheSameFeatures)
{
    Dfd2Features features(0);
    features.readXml(std::string(KTV_TEST_DATA_DIR) + "/golden-dfd2.xml");
    // The frame was built with "ccs:" but is looked up as "ccs".
    auto* frame = dynamic_cast<FeatureXForm*>(features.getCastFeature(0, "ccs"));
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->xform(1, 3), 2.5);
    auto* plane = dynamic_cast<FeaturePlane*>(features.getCastFeature(0, "plane"));
    ASSERT_NE(plane, nullptr);
    EXPECT_EQ(plane->status, GOOD);
    EXPECT_EQ(plane->points[2], Point3(1, 123.457, 1e-7));
    ASSERT_EQ(features.getGapCount(0), 1);
    // The gap holds seven features after the read, although the writer test added only a box and a
    // soft tissue to it.
    EXPECT_EQ(features.gaps[0][0].size(), 7u);
    EXPECT_EQ(features.gapTeeth[0][0], std::vector<int>{8});
    EXPECT_EQ(features.gapNeighbours[0][0], std::make_pair(7, 9));
    auto* box = dynamic_cast<FeatureBox*>(features.findGapFeature(8, "box"));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->pseudo, 2);
    EXPECT_EQ(box->grids[0].cols(), 2u);
    EXPECT_EQ(box->grids[0].getPoint(0, 1), Point3(0, 0, -1));
    auto* softTissue = dynamic_cast<FeatureSoftTissue*>(features.findGapFeature(8, "soft tissue"));
    ASSERT_NE(softTissue, nullptr);
    // A colour is written with two hex digits per channel, so 0.8 may come back off by half a step
    // of 1/255. The text has no fourth channel, and alpha is read as 1.
    EXPECT_NEAR(softTissue->color[0], 0.8, 0.5 / 255);
    EXPECT_EQ(softTissue->color[3], 1.0);
    ASSERT_EQ(features.extraFeatures.size(), 1u);
    EXPECT_EQ(features.extraFeatures[0]->id, "t");
    EXPECT_TRUE(features.extraFeatures[0]->name.empty());
    auto* segmentation = dynamic_cast<FeatureSegmentation*>(features.getCastFeature(0, "segmentation"));
    ASSERT_NE(segmentation, nullptr);
    EXPECT_TRUE(segmentation->halfCast);
    EXPECT_EQ(segmentation->getTooth(0), 8);
}

TEST(Dfd2File, ReadWriteReadKeepsTheFixture)
{
    // Two rounds are compared: the second text shows what one read and write keeps, the third that
    // a file written from read features changes nothing more. The fixture is built afresh for each
    // use.
    const std::string first = KTV::test::buildDfd2Fixture()->toXml();
    Dfd2Features second(1234);
    second.readXmlText(first, "fixture");
    const std::string secondText = second.toXml();
    Dfd2Features third(1234);
    third.readXmlText(secondText, "second");
    // Every feature comes back; only the arch is refitted from its written samples.
    EXPECT_EQ(withoutArch(secondText), withoutArch(first));
    EXPECT_EQ(withoutArch(third.toXml()), withoutArch(first));
    const auto fixture = KTV::test::buildDfd2Fixture();
    for (int cast = 0; cast < 2; ++cast)
    {
        auto* arch = dynamic_cast<FeatureArch*>(second.getCastFeature(cast, "arch"));
        auto* original = dynamic_cast<FeatureArch*>(fixture->getCastFeature(cast, "arch"));
        ASSERT_NE(arch, nullptr);
        ASSERT_EQ(arch->points.size(), 100u);
        // The refit keeps the shape (not the parameters): each new sample lies near the old
        // curve (a fresh 7-point fit of 100 samples moves the arch by about 0.1 mm here).
        for (std::size_t i = 0; i < 100; ++i)
        {
            // The distance is taken to the foot of the sample on the original curve, not to the
            // sample of the same number, since a refit can spread its samples differently.
            Point3 foot;
            original->projectPointOnCurve(arch->points[i], foot);
            EXPECT_LT(arch->points[i].distance(foot), 0.2);
        }
    }
    // What the features hold, not only their text.
    EXPECT_EQ(second.getGapCount(0), 1);
    EXPECT_EQ(second.getGapCount(1), 0);
    auto* adjacent = dynamic_cast<FeatureAdjacentTeeth*>(second.getGapFeature(0, 0, "adjacent teeth"));
    ASSERT_NE(adjacent, nullptr);
    ASSERT_EQ(adjacent->teeth.size(), 1u);
    EXPECT_EQ(adjacent->teeth[0].secondMesh.getPoint(1, 1), Point3(122, 121.5, 120.5));
    auto* prepped = dynamic_cast<FeaturePreppedTeeth*>(second.getGapFeature(0, 0, "prepped teeth"));
    ASSERT_EQ(prepped->teeth.size(), 1u);
    EXPECT_EQ(prepped->teeth[0].tooth, 8);
    auto* contralateral =
        dynamic_cast<FeatureContralateralTeeth*>(second.getGapFeature(0, 0, "contralateral teeth"));
    EXPECT_EQ(contralateral->teeth.size(), 1u);
    EXPECT_EQ(contralateral->mesh.rows(), 2u);
    auto* box = dynamic_cast<FeatureBox*>(second.getGapFeature(0, 0, "box"));
    EXPECT_EQ(box->points.size(), 8u);
    EXPECT_EQ(box->gingivalMargins.size(), 1u);
    EXPECT_EQ(box->gingivalSulciExtended[0].rows(), 3u);
    auto* restoration = dynamic_cast<FeatureRestoration*>(second.getCastFeature(0, "restoration"));
    EXPECT_FALSE(restoration->empty);
    EXPECT_EQ(restoration->secondMesh.getPoint(0, 0), Point3(140, 140, 140));
    auto* segmentation = dynamic_cast<FeatureSegmentation*>(second.getCastFeature(1, "segmentation"));
    EXPECT_EQ(segmentation->segments.size(), 3u);
    EXPECT_EQ(segmentation->getTooth(2), 25);
}

TEST(Dfd2File, TextsAreEscapedAndReadBack)
{
    Dfd2Features features(1);
    auto extra = std::make_unique<FeatureEnvironment>();
    // These characters would end the quoted attribute or be taken for markup. The expected text
    // also shows that the ampersands brought in by the other replacements are not escaped again.
    extra->id = "a&b<c>\"d";
    features.extraFeatures.push_back(std::move(extra));
    const std::string text = features.toXml();
    EXPECT_NE(text.find("<feature type=\"a&amp;b&lt;c&gt;&quot;d\""), std::string::npos);
    Dfd2Features back(1);
    back.readXmlText(text, "escaped");
    ASSERT_EQ(back.extraFeatures.size(), 1u);
    EXPECT_EQ(back.extraFeatures[0]->id, "a&b<c>\"d");
}

// Wraps a body into a complete file with one upper cast, so a failing case fails for its body or
// extra part alone. The gaps attribute says 1 even for bodies without a gap.
std::string document(const std::string& castBody, const std::string& extraBody = "")
{
    return "<?xml version=\"1.0\" ?>\n<dfd2 case=\"1\" version=\"2.10\">\n<cast type=\"upper\" "
           "gaps=\"1\">\n" +
           castBody + "</cast>\n<extra>\n" + extraBody + "</extra>\n</dfd2>\n";
}

// size and rows go in as plain text, so a table can pass values that are no numbers at all. The
// body keeps its two points whatever rows says.
std::string restoration(const std::string& size, const std::string& rows = "1")
{
    return "<feature name=\"restoration\" rows=\"" + rows + "\" cols=\"1\" color=\"#336699\" size=\"" + size +
           "\">\n1 2 3\n4 5 6\n</feature>\n";
}

// A gap whose cusp point list holds the given text.
std::string pointList(const std::string& text)
{
    return "<gap teeth=\"11\">\n<feature name=\"cusp points\">\n" + text + "</feature>\n</gap>\n";
}

TEST(Dfd2File, MalformedFilesFailTheRead)
{
    // Entity a has 10 characters and each later one repeats its predecessor ten times, so g would
    // grow to 10^7 characters out of a few hundred bytes. The read has to fail instead.
    const std::string bomb = "<?xml version=\"1.0\"?>\n<!DOCTYPE dfd2 [\n<!ENTITY a \"aaaaaaaaaa\">\n"
                             "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">\n"
                             "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">\n"
                             "<!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\">\n"
                             "<!ENTITY e \"&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;\">\n"
                             "<!ENTITY f \"&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;\">\n"
                             "<!ENTITY g \"&f;&f;&f;&f;&f;&f;&f;&f;&f;&f;\">\n]>\n"
                             "<dfd2><extra><feature type=\"&g;\" rows=\"0\" cols=\"0\" color=\"#000000\" "
                             "size=\"0\"></feature></extra></dfd2>\n";
    SettingsTempFolder folder;
    // The file exists and can be read, so a parser that resolved the external entity would put its
    // text into the feature's type. The loop after each read looks for it there.
    const std::string secret = folder.write("secret.txt", "SECRET-CONTENT");
    const std::string external = "<?xml version=\"1.0\"?>\n<!DOCTYPE dfd2 [\n<!ENTITY x SYSTEM \"file://" +
                                 secret +
                                 "\">\n]>\n<dfd2><extra><feature type=\"&x;\" rows=\"0\" cols=\"0\" "
                                 "color=\"#000000\" size=\"0\"></feature></extra></dfd2>\n";
    const std::string badCast = "bad lexical cast: source type value could not be interpreted as target";
    // Some rows rest on a number. 4294967297 is 2^32 + 1 and would pass as 1 if cut to 32 bits.
    // 2048 x 2048 asks for 4194304 points where the text has none. 1e999 is beyond the largest
    // double, about 1.8e308. The overlong number has 82 characters, more than 63. An empty message
    // means that the failure is enough, whatever its wording.
    const struct
    {
        const char* fault;
        std::string text;
        std::string message;
    } cases[] = {
        {"wrong root", "<?xml version=\"1.0\" ?>\n<dfd3/>\n", "Not a valid dfd2 xml file"},
        {"not xml", "no markup here", "Couldn't parse dfd2 xml file: "},
        {"raw ampersand in a type", document("", "<feature type=\"a&b\" rows=\"0\" cols=\"0\"></feature>\n"),
         "Couldn't parse dfd2 xml file: "},
        {"size 1e", document(restoration("1e")), badCast},
        {"size with a blank", document(restoration(" 1")), badCast},
        {"missing size", document("<feature name=\"restoration\" rows=\"0\" cols=\"0\"></feature>\n"),
         badCast},
        {"rows -1", document(restoration("1", "-1")), "negative grid size"},
        {"rows 99999999", document(restoration("1", "99999999")), "grid too large"},
        {"rows 2x", document(restoration("1", "2x")), badCast},
        {"rows beyond int", document(restoration("1", "4294967297")), badCast},
        {"segment outside a segmentation", document("<segment tooth=\"8\">\n0 0 0\n</segment>\n"),
         "segment element outside a segmentation"},
        {"segment tooth +-1", document("<segmentation><segment tooth=\"+-1\">\n</segment></segmentation>\n"),
         badCast},
        {"sulcus grid without points",
         document("<gap teeth=\"11\">\n<feature name=\"gingival sulcus\" rows=\"2048\" cols=\"2048\">\n"
                  "</feature>\n</gap>\n"),
         "feature \"gingival sulcus\" declares a grid of 2048 x 2048 points but holds 0 points"},
        {"grid short of one point",
         document("<gap teeth=\"11\">\n<feature name=\"soft tissue\" rows=\"1\" cols=\"2\" color=\"#000000\" "
                  "size=\"1\">\n1 1 1\n</feature>\n</gap>\n"),
         "feature \"soft tissue\" declares a grid of 1 x 2 points but holds 1 points"},
        {"nan point", document(pointList("1 2 3\n4 nan 6\n")),
         "feature \"cusp points\": \"nan\" is not a finite"},
        {"inf point", document(pointList("inf 2 3\n")), "feature \"cusp points\": \"inf\" is not a finite"},
        {"-Infinity point", document(pointList("1 -Infinity 3\n")),
         "feature \"cusp points\": \"-Infinity\" is not a finite"},
        {"1e999 point", document(pointList("1 2 1e999\n")),
         "feature \"cusp points\": \"1e999\" is out of the range of numbers"},
        {"overlong number", document(pointList("1 2 0." + std::string(80, '1') + "\n")),
         "feature \"cusp points\": a number of more than 63 characters"},
        {"teeth abc", document("<gap teeth=\"abc\">\n</gap>\n"),
         "gap: teeth \"abc\" holds \"abc\", not a tooth"},
        {"teeth of 20 digits", document("<gap teeth=\"11 12345678901234567890\">\n</gap>\n"),
         "gap: teeth \"11 12345678901234567890\" holds \"12345678901234567890\", not a tooth"},
        {"neighbours 7 x", document("<gap teeth=\"11\" neighbors=\"7 x\">\n</gap>\n"),
         "gap: neighbors \"7 x\" holds \"x\", not a tooth"},
        {"entity bomb", bomb, ""},
        {"external entity", external, ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.fault);
        const std::string path = folder.write("case.xml", c.text);
        Dfd2Features features(1);
        try
        {
            features.readXml(path);
            ADD_FAILURE() << "read succeeded";
        }
        catch (const std::exception& e)
        {
            const std::string what = e.what();
            // The prefix is shared by all these failures. The part that tells them apart is only
            // searched for, so parser details or further text may surround it.
            EXPECT_EQ(what.rfind("Error parsing dfd2 xml file: ", 0), 0u) << what;
            EXPECT_NE(what.find(c.message), std::string::npos) << what;
        }
        for (const auto& extra : features.extraFeatures)
            EXPECT_EQ(extra->id.find("SECRET"), std::string::npos);
    }
    Dfd2Features missing(1);
    try
    {
        missing.readXml(folder.file("none.xml"));
        ADD_FAILURE() << "read succeeded";
    }
    catch (const std::exception& e)
    {
        EXPECT_EQ(std::string(e.what()),
                  "Error parsing dfd2 xml file: Couldn't open dfd2 xml file: " + folder.file("none.xml"));
    }
}

TEST(Dfd2File, LenientValuesTable)
{
    {
        // "Upper" is not "upper": the lower cast.
        Dfd2Features f(1);
        f.readXmlText("<dfd2><cast type=\"Upper\"><feature name=\"plane\">\n1 2 3\n</feature></cast></dfd2>",
                      "t");
        EXPECT_EQ(f.getCastFeature(0, "plane"), nullptr);
        EXPECT_NE(f.getCastFeature(1, "plane"), nullptr);
    }
    {
        // Neighbours other than two numbers, a single tooth, pseudo texts, a feature after the gap.
        Dfd2Features f(1);
        f.readXmlText(
            document("<gap teeth=\"11 \" neighbors=\"7\">\n<feature name=\"cusp points\" pseudo=\"abc\">"
                     "\n1 2 3\n4 5\n</feature>\n</gap>\n<gap teeth=\"12 13\" neighbors=\"7 8 9\">\n"
                     "<feature name=\"facial points\" pseudo=\"\">\n</feature>\n</gap>\n"
                     "<feature name=\"contralateral teeth\" rows=\"1\" cols=\"2\" color=\"#000000\" "
                     "size=\"1\">\n1 1 1\n2 2 2\n3 3 3\n</feature>\n"
                     "<feature name=\"soft tissue\" rows=\"1\" cols=\"1\" color=\"#zz\" size=\"inf\">\n"
                     "1 1 1\n</feature>\n"),
            "t");
        // Neighbours are taken only as a pair: one number and three numbers both give (0, 0). The
        // teeth list takes one or more, and the blank after 11 adds no tooth.
        EXPECT_EQ(f.gapNeighbours[0][0], std::make_pair(0, 0));
        EXPECT_EQ(f.gapNeighbours[0][1], std::make_pair(0, 0));
        EXPECT_EQ(f.gapTeeth[0][0], std::vector<int>{11});
        EXPECT_EQ(f.gapTeeth[0][1], (std::vector<int>{12, 13}));
        auto* first = dynamic_cast<FeatureBox*>(f.getGapFeature(0, 0, "box"));
        // A pseudo text that is no number gives 0, while an empty one gives -1.
        EXPECT_EQ(first->pseudo, 0);
        EXPECT_EQ(first->lists[1].size(), 1u) << "the incomplete last point is dropped";
        EXPECT_EQ(dynamic_cast<FeatureBox*>(f.getGapFeature(0, 1, "box"))->pseudo, -1);
        // The soft tissue after the second gap's end belongs to that gap.
        auto* tissue = dynamic_cast<FeatureSoftTissue*>(f.getGapFeature(0, 1, "soft tissue"));
        EXPECT_EQ(tissue->mesh.getPoint(0, 0), Point3(1, 1, 1));
        auto* contralateral =
            dynamic_cast<FeatureContralateralTeeth*>(f.getGapFeature(0, 1, "contralateral teeth"));
        // One row of two columns makes two points per grid. The first two points of the text fill
        // mesh, the third goes to (0, 0) of secondMesh, and there is no fourth.
        EXPECT_EQ(contralateral->secondMesh.getPoint(0, 0), Point3(3, 3, 3));
        EXPECT_EQ(contralateral->secondMesh.getPoint(0, 1), Point3(0, 0, 0))
            << "points of the second grid the text lacks stay zero";
        // An infinite size is let through here, though an infinite coordinate fails the read, and
        // a colour that cannot be read gives 0 for red.
        EXPECT_TRUE(std::isinf(tissue->size));
        EXPECT_EQ(tissue->color[0], 0.0);
    }
    {
        // Deep nesting of unknown elements is walked without exhausting the stack.
        std::string deep;
        // At a million levels, a walk that called itself once per level would run out of stack.
        // The plane at the bottom still has to be found.
        for (int i = 0; i < 1000000; ++i)
            deep += "<n>";
        deep += "<feature name=\"plane\">\n1 2 3\n</feature>";
        for (int i = 0; i < 1000000; ++i)
            deep += "</n>";
        Dfd2Features f(1);
        f.readXmlText("<dfd2><cast type=\"lower\">" + deep + "</cast></dfd2>", "deep");
        ASSERT_NE(f.getCastFeature(1, "plane"), nullptr);
        EXPECT_EQ(f.getCastFeature(1, "plane")->points.size(), 1u);
    }
    // The size text of a restoration decides only whether it is empty: 2.5 is stored as 1, not as
    // 2.5. Zero of either sign means empty and is stored as 0. NaN and -Infinity are not equal to
    // zero, so they count as not empty.
    const struct
    {
        const char* size;
        bool empty;
        double stored;
    } sizes[] = {{"2.5", false, 1.0},   {"0", true, 0.0},    {"-0", true, 0.0},
                 {"+1e-3", false, 1.0}, {"NaN", false, 1.0}, {"-Infinity", false, 1.0}};
    for (const auto& s : sizes)
    {
        Dfd2Features f(1);
        f.readXmlText(document(restoration(s.size)), "t");
        auto* r = dynamic_cast<FeatureRestoration*>(f.getCastFeature(0, "restoration"));
        ASSERT_NE(r, nullptr) << s.size;
        EXPECT_EQ(r->empty, s.empty) << s.size;
        EXPECT_EQ(r->size, s.stored) << s.size;
        // In #336699 the third channel is 0x99 = 153, and 153 / 255 = 0.6.
        EXPECT_NEAR(r->color[2], 0.6, 1e-12);
    }
}

TEST(Dfd2File, FailedWritesLeaveTheOldFile)
{
    SettingsTempFolder folder;
    const std::string path = folder.file("1234-dfd2.xml");
    ASSERT_TRUE(KTV::test::writeDfd2Fixture(path));
    const std::string before = readFile(path);
    ASSERT_FALSE(before.empty());

    Dfd2Features broken(1234);
    auto segmentation = std::make_unique<FeatureSegmentation>();
    FeatureInterstice segment;
    // A segment of these two points makes the writer throw, where the golden test's segment of
    // three is written. A good file is already in place, so the comparison below shows that the
    // old content outlives the failure.
    segment.points = {Point3(0, 0, 0), Point3(1, 0, 0)};
    segmentation->addSegment(segment, 8);
    broken.addCastFeature(0, std::move(segmentation));
    try
    {
        broken.writeXml(path);
        ADD_FAILURE() << "write succeeded";
    }
    catch (const std::exception& e)
    {
        EXPECT_STREQ(e.what(), "format mismatch detected while writing dfd output.");
    }
    EXPECT_EQ(readFile(path), before);

    LogCapture log("morvane.lib.featuredetector.dfd2features");
    // A missing folder is answered with false and an ERROR line, not with an exception as for the
    // features that cannot be written.
    EXPECT_FALSE(Dfd2Features(1).writeXml(folder.file("missing/1-dfd2.xml")));
    ASSERT_EQ(log.events().size(), 1u);
    EXPECT_EQ(log.events()[0].level, "ERROR");
    EXPECT_EQ(log.events()[0].message, "Failed to write to xml file: " + folder.file("missing/1-dfd2.xml"));
    // No temporary file is left behind.
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
        files += entry.is_regular_file();
    EXPECT_EQ(files, 1);
}

TEST(Dfd2Container, Lookups)
{
    auto f = KTV::test::buildDfd2Fixture();
    EXPECT_NE(f->getCastFeature(0, "arch"), nullptr);
    // Names have to match exactly: neither a shortened name nor one with a trailing blank is
    // found, and the answer is null.
    EXPECT_EQ(f->getCastFeature(0, "arc"), nullptr);
    EXPECT_EQ(f->getCastFeature(0, "arch "), nullptr);
    // An unknown name gives null for a cast feature but throws for a gap feature, and
    // findGapFeature reports it with getGapFeature's text. addGapFeature accepts an index up to
    // the current number of gaps; with one gap, index 2 would leave a hole. The messages are
    // compared letter by letter.
    const struct
    {
        std::function<void()> call;
        const char* message;
    } failures[] = {
        {[&] { f->getCastFeature(2, "arch"); }, "illegam cast number in Dfd2Features::getCastFeature"},
        {[&] { f->getGapFeature(0, 1, "box"); }, "illegal gap number in Dfd2Features::getGapFeature"},
        {[&] { f->getGapFeature(0, -1, "box"); }, "illegal gap number in Dfd2Features::getGapFeature"},
        {[&] { f->getGapFeature(0, 0, "arch"); }, "exception occurred in Dfd2Features::getGapFeature"},
        {[&] { f->findGapFeature(8, "arch"); }, "exception occurred in Dfd2Features::getGapFeature"},
        {[&] { f->addGapFeature(0, 2, std::make_unique<FeatureBox>()); },
         "illegal gap number in Dfd2Features::addGapFeature"},
        {[&] { f->addGapFeature(1, -1, std::make_unique<FeatureBox>()); },
         "illegal gap number in Dfd2Features::addGapFeature"},
    };
    for (const auto& c : failures)
    {
        try
        {
            c.call();
            ADD_FAILURE() << c.message;
        }
        catch (const std::exception& e)
        {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
    EXPECT_NE(f->findGapFeature(8, "box"), nullptr);
    // A tooth that no gap lists gives null; only a bad name or index throws.
    EXPECT_EQ(f->findGapFeature(9, "box"), nullptr);
    // Tooth 17 searches the lower cast, 16 the upper one.
    f->gapTeeth[1].push_back({17});
    // Index 0 equals the number of gaps in the lower cast, so this call opens its first gap, the
    // one that the teeth entry 17 belongs to.
    f->addGapFeature(1, 0, std::make_unique<FeatureBox>());
    // Only the teeth list gets a second entry here. The gap itself is opened by the addGapFeature
    // call further down, so a lookup in between has to throw.
    f->gapTeeth[0].push_back({16});
    EXPECT_EQ(f->findGapFeature(17, "box"), f->getGapFeature(1, 0, "box"));
    EXPECT_THROW(f->findGapFeature(16, "box"), std::exception) << "gap 1 of the upper cast does not exist";
    f->addGapFeature(0, 1, std::make_unique<FeatureSoftTissue>());
    EXPECT_EQ(f->getGapCount(0), 2);
    // In the universal numbering from 1 to 32, the first molars are 3 and 14 in the upper jaw and
    // 19 and 30 in the lower.
    for (int tooth = 1; tooth <= 32; ++tooth)
        EXPECT_EQ(isFirstMolar(tooth), tooth == 3 || tooth == 14 || tooth == 19 || tooth == 30);
}

// Features that list none of the case's teeth in a gap are refused naming the teeth; features that
// list one of them are taken whole, whichever cast's gap lists it.
TEST(Dfd2Container, FeaturesOfNoneOfTheTeethAreRefused)
{
    // Teeth 18 and 22 stand here as neighbours only, so a request for just these two is refused
    // although the file mentions them.
    const std::string lower = "<cast type=\"lower\" gaps=\"1\">\n<gap teeth=\"19 20 21 \" "
                              "neighbors=\"18 22\">\n</gap>\n</cast>\n";
    const std::string castFeaturesOnly =
        "<cast type=\"upper\" gaps=\"0\">\n<feature name=\"plane\" halfCast=\"false\" "
        "status=\"GOOD\">\n1 2 3\n</feature>\n</cast>\n";
    const struct
    {
        const char* what;
        std::string dfd2; // the root element's content
        std::vector<int> teeth;
        std::string refusal; // empty: taken
    } rows[] = {
        {"an empty root",
         "",
         {8, 19, 20, 21, 30},
         "holds no features for teeth 8, 19, 20, 21 or 30: no <gap> lists any of them"},
        {"one tooth, an empty root", "", {8}, "holds no features for tooth 8: no <gap> lists it"},
        {"cast features without gaps",
         castFeaturesOnly,
         {8},
         "holds no features for tooth 8: no <gap> lists it"},
        {"a gap of the neighbours only",
         lower,
         {18, 22},
         "holds no features for teeth 18 or 22: no <gap> lists any of them"},
        {"a gap of some of the teeth", lower, {8, 19, 20, 21, 30}, ""},
        {"a gap of the pontic only", lower, {20}, ""},
        {"a gap of the other cast", lower, {8, 21}, ""},
        {"no teeth", "", {}, ""},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.what);
        Dfd2Features features(1001);
        features.readXmlText("<?xml version=\"1.0\" ?>\n<dfd2 case=\"1001\" version=\"2.10\">\n" + row.dfd2 +
                                 "</dfd2>\n",
                             "1001-dfd2.xml");
        try
        {
            // A refusal throws, and a plain return means taken. Both ways out compare with the
            // row's refusal, so a row that expects one cannot pass when nothing is thrown.
            features.requireFeaturesOfAnyTooth(row.teeth);
            EXPECT_EQ(row.refusal, "") << "taken";
        }
        catch (const std::runtime_error& e)
        {
            EXPECT_EQ(std::string(e.what()), row.refusal);
        }
    }
}

TEST(Dfd2Container, LoadAndSaveFollowTheSettings)
{
    DataFolder data;
    const std::string path = data.models(1234);
    {
        // With the setting off, save and load both return false: no file appears, and a readable
        // file is not taken in. The override ends with the block, so the rest runs with load and
        // save enabled.
        ScopedSetting off("DebugTools", "EnableDFDLoadAndSave", "no");
        Dfd2Features f(1234);
        EXPECT_FALSE(f.save());
        EXPECT_FALSE(std::filesystem::exists(path));
        ASSERT_TRUE(KTV::test::writeDfd2Fixture(path));
        EXPECT_FALSE(f.load());
        EXPECT_EQ(f.getCastFeature(0, "arch"), nullptr);
    }
    Dfd2Features f(1234);
    LogCapture log("morvane.lib.featuredetector.dfd2features");
    ASSERT_TRUE(f.load());
    ASSERT_TRUE(f.load()) << "a second load replaces, not doubles";
    EXPECT_EQ(f.castFeatures[0].size(), 6u);
    EXPECT_EQ(f.getGapCount(0), 1);
    EXPECT_EQ(f.gapTeeth[0].size(), 1u);
    EXPECT_EQ(f.extraFeatures.size(), 1u);
    EXPECT_EQ(log.messages().front(), "loading dfd2 from xml file...");

    // Saved where it was loaded from; the text is what the fixture writes.
    f.castFeatures[0].pop_back();
    // One of the six cast features was removed before saving, so five read back show that the file
    // was rewritten.
    ASSERT_TRUE(f.save());
    Dfd2Features again(1234);
    ASSERT_TRUE(again.load());
    EXPECT_EQ(again.castFeatures[0].size(), 5u);

    // A failed read: false, WARN with the message, the features read before stay.
    std::ofstream(path) << document("<feature name=\"plane\">\n1 2 3\n</feature>\n" + restoration("x"));
    // The plane stands before the restoration with size x, so it is already in the container when
    // the read fails. load answers with false and a WARN line and leaves in place what was read up
    // to then.
    Dfd2Features bad(1234);
    EXPECT_FALSE(bad.load());
    EXPECT_NE(bad.getCastFeature(0, "plane"), nullptr);
    bool warned = false;
    // The capture also holds the lines of the earlier loads, so the warning is searched for among
    // all events.
    for (const auto& e : log.events())
        warned = warned ||
                 (e.level == "WARN" && e.message.rfind("Error parsing dfd2 xml file: bad lexical", 0) == 0);
    EXPECT_TRUE(warned);
}

TEST(Dfd2Container, LoadFromTheDataFolderSavesIntoModels)
{
    DataFolder data;
    ScopedSetting pelko("Pelko", "LoadDFDFromPelko", "yes");
    // The data folder is given without and with a closing slash; both forms have to lead to the
    // same files.
    for (const std::string& dataDir : {data.folder.path(), data.folder.path() + "/"})
    {
        ScopedEnv dir("QUORVANE_DATA_DIR", dataDir);
        // The file is put straight into the data folder and not below models/, which is where save
        // is expected to write.
        ASSERT_TRUE(KTV::test::writeDfd2Fixture(data.folder.file("1234-dfd2.xml")));
        Dfd2Features f(1234);
        ASSERT_TRUE(f.load()) << dataDir;
        EXPECT_NE(f.getCastFeature(1, "arch"), nullptr);
        const std::string models = data.models(1234);
        // A file left by the previous pass would let the exists check succeed without a save, so
        // it is removed first. The call of models() has also made sure that the folder is there.
        std::filesystem::remove(models);
        ASSERT_TRUE(f.save());
        EXPECT_TRUE(std::filesystem::exists(models));
        // Removed so that the next pass depends on the file it writes itself.
        std::filesystem::remove(data.folder.file("1234-dfd2.xml"));
    }
}

} // namespace
