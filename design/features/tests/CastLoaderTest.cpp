/*
 * Checks how cast files are found, moved into place and turned the right way round. Each test
 * writes small STL files below a temporary data root, loads them by kind number, and compares the
 * mesh and the captured log lines. Kind 101 is the upper cast, 102 the lower one, and 103 an upper
 * restoration with a second file name to fall back on.
 */
#include "design/features/CastLoader.h"
#include "design/features/CObj3D.h"

#include "design/features/tests/DataRoot.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace
{

using namespace KTV;
using KTV::test::LogCapture;

// A cast whose vertex normals average to -y (an upper cast seen from below) or +y.
CObj3D bowl(bool facingDown)
{
    // The first triangle has the edges (1, 0, 0) and (0, 0, 1), whose cross product is (0, -1, 0);
    // the second gives (0.5, -1, 0.5). flipFaces turns both towards +y.
    CObj3D o;
    o.addPoint(Point3(0, 0, 0));
    o.addPoint(Point3(1, 0, 0));
    o.addPoint(Point3(0, 0, 1));
    o.addPoint(Point3(1, 0.5, 1));
    o.addFace(IndexTriple(0, 1, 2));
    o.addFace(IndexTriple(1, 3, 2));
    if (!facingDown)
        o.flipFaces();
    return o;
}

struct Scans : KTV::test::DataRoot
{
    // Writes a binary STL where a loader given nullptr as its folder looks, by way of the
    // environment that DataRoot sets.
    void write(const std::string& stem, const CObj3D& mesh)
    {
        std::filesystem::create_directories(folder.path() + "/scans/1234");
        ASSERT_TRUE(mesh.writeStl(folder.path() + "/scans/1234/1234-" + stem + ".stl", 1));
    }
};

XForm shiftUp()
{
    return XForm(Vector3(1, 0, 0), Vector3(0, 1, 0), Vector3(0, 0, 1), Vector3(0, 0, 5), Triplet(1, 1, 1));
}

TEST(CastLoader, RestorationFallsBackToTheUncutStem)
{
    Scans scans;
    scans.write("upper-restore", bowl(true));
    CastLoader loader(1234, nullptr);
    LogCapture log("morvane.lib.featuredetector.castloader");
    // Only the uncut file exists. The cut one is tried first and leaves a single INFO line, and
    // the load still succeeds.
    auto loaded = loader.load(103, shiftUp(), false, false);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->faces.size(), 2u);
    EXPECT_NEAR(loaded->points[0].z, 5.0, 1e-6) << "transformed";
    ASSERT_EQ(log.events().size(), 1u);
    EXPECT_EQ(log.events()[0].level, "INFO");
    EXPECT_EQ(log.events()[0].message, "failed to load cast file: " + loader.filePath("upper-restore-cut"));
    EXPECT_NE(loader.filePath("upper").find("/scans/1234/1234-upper.stl"), std::string::npos);
}

TEST(CastLoader, RefusalsAndMissingFiles)
{
    Scans scans;
    scans.write("upper", bowl(true));
    CastLoader loader(1234, (scans.folder.path() + "/scans").c_str());
    LogCapture log("morvane.lib.featuredetector.castloader");
    XForm zero;
    zero.zero();
    // An all-zero transform counts as none found: the load is refused with a log line although the
    // file exists.
    EXPECT_EQ(loader.load(101, zero, false, false), nullptr);
    ASSERT_EQ(log.events().size(), 1u);
    EXPECT_EQ(log.events()[0].message,
              "failed to find transformer for cast file: " + loader.filePath("upper"));
    EXPECT_EQ(loader.load(105, XForm(), false, false), nullptr);
    EXPECT_EQ(loader.load(100, XForm(), false, false), nullptr);
    EXPECT_EQ(log.events().size(), 1u) << "no line for an unknown kind";
    // A known kind whose files are missing adds two lines, where the unknown kinds 105 and 100
    // added none.
    EXPECT_EQ(loader.load(104, XForm(), false, false), nullptr);
    EXPECT_EQ(log.events().size(), 3u);
    EXPECT_FALSE(loader.normalsFlipped(nullptr, 101));
}

TEST(CastLoader, UnreadableCastNamesItsFileAndTheFault)
{
    Scans scans;
    CObj3D flat;
    flat.addPoint(Point3(0, 0, 0));
    flat.addPoint(Point3(0, 0, 0));
    flat.addPoint(Point3(0, 0, 0));
    flat.addFace(IndexTriple(0, 1, 2));
    scans.write("upper", flat);
    CastLoader loader(1234, nullptr);
    try
    {
        loader.load(101, XForm(), false, false);
        ADD_FAILURE() << "an all-zero cast was loaded";
    }
    catch (const std::runtime_error& e)
    {
        const std::string text = e.what();
        EXPECT_EQ(text.rfind("Cast file " + loader.filePath("upper") +
                                 ": Stl::compress2 -- Cannot compress STL file due to zero delta. ",
                             0),
                  0u)
            << text;
        EXPECT_NE(text.find("surface is flat"), std::string::npos) << text;
    }
}

TEST(CastLoader, InwardFacingCastsAreFlippedBack)
{
    Scans scans;
    // Upper casts face -y on average, lower ones +y.
    scans.write("upper", bowl(false));
    scans.write("lower", bowl(false));
    CastLoader loader(1234, nullptr);
    LogCapture log("morvane.lib.featuredetector.castloader");
    // This mesh faces +y, which is wrong for an upper cast and right for a lower one. The third
    // argument of load reverses the faces, the fourth skips the check.
    auto upper = loader.load(101, XForm(), false, false);
    ASSERT_NE(upper, nullptr);
    EXPECT_FALSE(loader.normalsFlipped(upper.get(), 101));
    ASSERT_EQ(log.events().size(), 1u);
    EXPECT_EQ(log.events()[0].message, "normals are flipped for upper cast. now flipping back...");
    auto lower = loader.load(102, XForm(), false, false);
    EXPECT_FALSE(loader.normalsFlipped(lower.get(), 102));
    EXPECT_EQ(log.events().size(), 1u) << "the lower cast stays as read";
    auto skipped = loader.load(101, XForm(), false, true);
    EXPECT_TRUE(loader.normalsFlipped(skipped.get(), 101));
    auto forced = loader.load(102, XForm(), true, false);
    EXPECT_TRUE(loader.normalsFlipped(forced.get(), 102)) << "flip reverses without checking";
    EXPECT_EQ(log.events().size(), 1u);
}

} // namespace
