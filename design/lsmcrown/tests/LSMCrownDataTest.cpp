/*
 * Checks how template data for a tooth gets from a folder of binary and text files into memory,
 * plain and mirrored, and what happens when one file is damaged. A fixture writes the folder, then
 * a test either loads an object of its own through the helper or asks for the shared one through
 * the static instance call. That call keeps its objects for the whole process, so the tests that
 * use it pick tooth names such as 601 or 2101 that no other test here requests. The last tests
 * work on the loaded regions and on plain neighbour lists.
 */
#include "design/lsmcrown/LSMCrownData.h"
#include "design/lsmcrown/tests/TemplateFixture.h"
#include "geometry/tests/LogCapture.h"
#include "services/Logger.h"

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <functional>
#include <locale>
#include <thread>

using namespace KTV;
using KTV::test::CommaDecimal;
using KTV::test::TemplateFixture;
using KTV::test::TemplateShape;

namespace
{

const char* const kDataLogger = "morvane.models.lsmcrowndata";

// T names the template and D the tooth whose default files are read, so a mirrored partner is T
// "8" with D "9". A failed load gives null, which is why callers assert the pointer before reading
// from it.
std::unique_ptr<LSMCrownData> loaded(const std::string& T, const std::string& D, int method, bool mirrored)
{
    auto data = std::make_unique<LSMCrownData>(method);
    if (!data->load(T, D, method, mirrored))
        return nullptr;
    return data;
}

} // namespace

TEST(LSMCrownData, LoadReadsEveryFileOfTheTemplate)
{
    TemplateFixture fixture;
    fixture.writeTemplate("5", {"5"});
    test::LogCapture log(kDataLogger);
    const auto data = loaded("5", "5", 2, false);
    ASSERT_TRUE(data);
    const TemplateShape s;
    // The default grid is 8 x 8, so n is 64, the mode table has 3 * 64 = 192 rows and the mesh 2 *
    // 7 * 7 = 98 triangles. Vertex 8 is the first of the second row, which is why the first face
    // is (0, 1, 8).
    const unsigned n = unsigned(s.rows * s.cols);
    EXPECT_EQ(data->averageMesh.points.size(), n);
    EXPECT_EQ(data->averageMesh.faces.size(), std::size_t(2 * (s.rows - 1) * (s.cols - 1)));
    EXPECT_EQ(data->defaultMesh.faces[0], IndexTriple(0, 1, 8));
    const std::vector<float> dome = TemplateFixture::domePoints(s);
    EXPECT_EQ(data->averageMesh.points[9], Point3(dome[27], dome[28], dome[29]));
    EXPECT_EQ(data->modes.rows(), 3 * n);
    EXPECT_EQ(data->modes.cols(), s.modeCount);
    // Rows run x, y, z per vertex, so row 7 is the y of vertex 2 (3 * 2 + 1) and column 2 is the
    // third mode. An off-centre entry like this one shows up a transposed read, which entry (0, 0)
    // would not.
    EXPECT_EQ(data->modes(7, 2), TemplateFixture::modeValue(7, 2, 3 * n));
    EXPECT_EQ(data->eigenvalues.rows(), 4u);
    EXPECT_EQ(data->eigenvalues.cols(), 1u);
    EXPECT_DOUBLE_EQ(data->eigenvalues(1, 0), 0.25);
    ASSERT_EQ(data->referencePoints.size(), 4u);
    EXPECT_NEAR(data->referencePoints[1].x, 1.0, 1e-15);
    EXPECT_NEAR(data->referencePoints[3].z, 2.0, 1e-15);
    EXPECT_EQ(data->defaultTransform(2, 3), 0.3);
    EXPECT_EQ(data->boundaryIndices.size(), std::size_t(s.cols));
    EXPECT_EQ(data->controlIndices.size(), 23u);
    EXPECT_EQ(data->proximityToBoundary.size(), n);
    EXPECT_EQ(data->regions.size(), 5u);
    EXPECT_EQ(data->sharpnessDisplacement.size(), n);
    EXPECT_TRUE(data->incisalEdgeDisplacement.empty());
    EXPECT_TRUE(data->lineAngleDisplacement.empty());
    const std::vector<std::string> infos = log.lines();
    EXPECT_NE(std::find(infos.begin(), infos.end(), "INFO Loaded 4 modes: rows = 192, cols = 4"),
              infos.end());
}

TEST(LSMCrownData, MirroringNegatesYReversesDefaultFacesAndSwapsSides)
{
    TemplateFixture fixture;
    fixture.writeTemplate("8", {"8", "9"});
    const auto plain = loaded("8", "8", 1, false);
    const auto mirror = loaded("8", "9", 1, true);
    ASSERT_TRUE(plain && mirror);
    ASSERT_EQ(plain->sharpnessDisplacement.size(), mirror->sharpnessDisplacement.size());
    ASSERT_FALSE(plain->incisalEdgeDisplacement.empty());
    for (std::size_t i = 0; i < plain->sharpnessDisplacement.size(); ++i)
    {
        EXPECT_EQ(mirror->sharpnessDisplacement[i].x, plain->sharpnessDisplacement[i].x);
        EXPECT_EQ(mirror->sharpnessDisplacement[i].y, -plain->sharpnessDisplacement[i].y);
        EXPECT_EQ(mirror->incisalEdgeDisplacement[i].y, -plain->incisalEdgeDisplacement[i].y);
        EXPECT_EQ(mirror->lineAngleDisplacement[i].z, plain->lineAngleDisplacement[i].z);
    }
    // The incisal and line-angle fields are doubled.
    EXPECT_FLOAT_EQ(static_cast<float>(plain->incisalEdgeDisplacement[0].x), 2 * 0.0005f);
    for (std::size_t t = 0; t < plain->defaultMesh.faces.size(); ++t)
    {
        const IndexTriple& a = plain->defaultMesh.faces[t];
        // A reflection turns triangles inside out, so two indices are swapped to turn them back.
        // The average mesh below keeps both faces and points: the crown itself applies the sign to
        // the mean shape and modes later, and doing it here as well would cancel it.
        EXPECT_EQ(mirror->defaultMesh.faces[t], IndexTriple(a[1], a[0], a[2]));
    }
    EXPECT_EQ(mirror->averageMesh.faces, plain->averageMesh.faces);
    EXPECT_EQ(mirror->averageMesh.points, plain->averageMesh.points);
    EXPECT_EQ(mirror->regions.at("left"), plain->regions.at("right"));
    EXPECT_EQ(mirror->regions.at("right"), plain->regions.at("left"));
    EXPECT_EQ(mirror->regions.at("occlusal"), plain->regions.at("occlusal"));
}

TEST(LSMCrownData, AverageMethodLoadsNoModes)
{
    TemplateFixture fixture;
    fixture.writeTemplate("20", {"20"});
    test::LogCapture log(kDataLogger);
    const auto data = loaded("20", "20", 0, false);
    ASSERT_TRUE(data);
    // With method 0 the table is a 6 x 6 block of zeros and not an empty one, so the size alone
    // does not tell that no modes were loaded.
    EXPECT_EQ(data->modes.rows(), 6u);
    EXPECT_EQ(data->modes.cols(), 6u);
    EXPECT_TRUE(data->modes.isZero());
    const std::vector<std::string> lines = log.lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "INFO No crown model data is loaded"), lines.end());
}

TEST(LSMCrownData, EigenvalueCountsGiveOneRowFewer)
{
    TemplateFixture fixture;
    TemplateShape shape;
    shape.eigenvalueCount = 30;
    fixture.writeTemplate("4", {"4"}, shape);
    const auto data = loaded("4", "4", 2, false);
    ASSERT_TRUE(data);
    EXPECT_EQ(data->eigenvalues.rows(), 30u);
    EXPECT_EQ(data->eigenvalues.cols(), 1u);
    EXPECT_NEAR(data->eigenvalues(29, 0), 0.5 / 30, 1e-6);
}

TEST(LSMCrownData, TextFilesIgnoreTheGlobalLocale)
{
    TemplateFixture fixture;
    fixture.writeTemplate("3", {"3"});
    // The comma locale is in force just for the load and is put back before the first assertion.
    // ASSERT_TRUE returns from the test on failure, and a locale restored after it would then leak
    // into the tests that follow.
    const std::locale saved = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
    const auto data = loaded("3", "3", 2, false);
    std::locale::global(saved);
    ASSERT_TRUE(data);
    EXPECT_DOUBLE_EQ(data->referencePoints[2].y, 0.5);
    EXPECT_DOUBLE_EQ(data->proximityToBoundary.back(), 0.7);
}

TEST(LSMCrownData, InstanceCachesPerToothAndMethodAndSaysSoOnReuse)
{
    TemplateFixture fixture;
    fixture.writeTemplate("6", {"601"});
    LSMCrownData* first = LSMCrownData::instance("6", "601", 2, false);
    ASSERT_NE(first, nullptr);
    // Capturing starts after the first request, so the text compared is that of the reuse alone.
    testing::internal::CaptureStdout();
    LSMCrownData* again = LSMCrownData::instance("6", "601", 2, false);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Reusing loaded LSMCrownData for tooth 601 with method 2\n");
    EXPECT_EQ(again, first);
    LSMCrownData* other = LSMCrownData::instance("6", "601", 1, false);
    ASSERT_NE(other, nullptr);
    EXPECT_NE(other, first);
    EXPECT_EQ(other->method, 1);
}

TEST(LSMCrownData, ForgottenDataLoadsAgainFromTheFolderOfTheTimeAndStaysValid)
{
    LSMCrownData* first = nullptr;
    {
        TemplateFixture fixture;
        fixture.writeTemplate("6", {"602"});
        first = LSMCrownData::instance("6", "602", 2, false);
        ASSERT_NE(first, nullptr);
    }
    TemplateFixture other;
    TemplateShape shape;
    shape.rows = 10;
    other.writeTemplate("6", {"602"}, shape);
    EXPECT_EQ(LSMCrownData::instance("6", "602", 2, false), first) << "kept until forgotten";

    LSMCrownData::forgetLoaded();
    LSMCrownData* again = LSMCrownData::instance("6", "602", 2, false);
    ASSERT_NE(again, nullptr);
    // The addresses can be compared because the forgotten object stays alive; had it been deleted,
    // the new one might have been given the same address.
    EXPECT_NE(again, first);
    EXPECT_EQ(again->averageMesh.points.size(), 80u) << "the new folder's ten rows";
    EXPECT_EQ(first->averageMesh.points.size(), 64u) << "earlier data stays readable";
}

TEST(LSMCrownData, EachCorruptFileFailsTheLoadCachesNothingAndARepairedFolderLoads)
{
    struct Fault
    {
        const char* name;
        const char* file; // in the folder of template 7; "D" stands for the tooth name
        std::function<void(const std::filesystem::path&)> damage;
        // True where the failure message is expected on standard output, false where it is
        // expected in the log at level ERROR. The text is the same in both cases, with a newline
        // added on standard output.
        bool toStandardOutput;
    };
    auto truncate = [](std::size_t keep)
    { return [keep](const std::filesystem::path& p) { std::filesystem::resize_file(p, keep); }; };
    auto replace = [](const std::string& text)
    { return [text](const std::filesystem::path& p) { std::ofstream(p, std::ios::trunc) << text; }; };
    auto remove = [](const std::filesystem::path& p) { std::filesystem::remove(p); };
    const std::vector<Fault> faults = {
        {"MissingAverageMesh", "avg-7.bin", remove, false},
        {"TruncatedAverageMesh", "avg-7.bin", truncate(100), false},
        {"TruncatedTriangles", "default-D.bin", truncate(4 + 64 * 12 + 4 + 10), false},
        {"TriangleIndexOutsideMesh", "default-D.bin",
         [](const std::filesystem::path& p)
         {
             std::fstream f(p, std::ios::in | std::ios::out | std::ios::binary);
             // Skips the point count (4 bytes), 64 points of 12 bytes, the triangle count (4
             // bytes) and one 2-byte index, so the next two bytes are the second index of the
             // first triangle. Writing 64, then 0, gives index 64, one past the last vertex 63.
             f.seekp(4 + 64 * 12 + 4 + 2);
             f.put(static_cast<char>(64));
             f.put(0);
         },
         false},
        {"NegativePointCount", "avg-7.bin",
         [](const std::filesystem::path& p)
         {
             std::fstream f(p, std::ios::in | std::ios::out | std::ios::binary);
             TemplateFixture::putI32(f, -3);
         },
         false},
        {"ShortSharpnessField", "avg-d-7-s.bin", truncate(12 * 63), false},
        {"MissingLineAngleField", "avg-d-7-r.bin", remove, false},
        {"ModesOfAnotherMesh", "eigvec-7.bin",
         [](const std::filesystem::path& p) {
             TemplateFixture::writeFloats(p, {3, 1}, {1.0f, 2.0f, 3.0f});
         },
         false},
        {"ModesShorterThanTheirCounts", "eigvec-7.bin", truncate(8 + 40), false},
        {"EigenvaluesCutShort", "eigval-7.dat", replace("5 1\n0.5 0.25\n"), false},
        // Counts that would ask for a table of 2^40 values from a file of a few bytes.
        {"EigenvalueCountsBeyondTheFile", "eigval-7.dat", replace("1048576 1048576\n0.5\n"), false},
        {"MissingReferencePoints", "default-D-ext.txt", remove, false},
        {"MissingDefaultTransform", "default-D.tfm", remove, true},
        {"DefaultTransformCutShort", "default-D.tfm", replace("1 0 0 0\n0 1 0 0\n"), true},
        {"MissingBoundary", "boundary-indices-7.txt", remove, false},
        {"BoundaryIndexOutsideMesh", "boundary-indices-7.txt", replace("0 1 64 2"), false},
        {"NegativeBoundaryIndex", "boundary-indices-7.txt", replace("0 -1 2"), false},
        {"TooFewControlIndices", "control-indices-7.txt",
         replace("0 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21"), false},
        {"ControlIndexNotANumber", "control-indices-7.txt", replace("0 1 x"), false},
        {"ControlIndexOutsideMesh", "control-indices-7.txt",
         replace("0 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 64"), false},
        {"MissingProximity", "proximity-to-boundary-7.txt", remove, false},
        {"MissingRegions", "region-indices-7.txt", remove, true},
        {"RegionIndexOutsideMesh", "region-indices-7.txt", replace("1\nocclusal 2\n3 64\n"), true},
    };
    TemplateFixture fixture;
    // Tooth names not used before in this process: the cache keeps what a repeated run loaded.
    static int round = 0;
    // The first run uses the names 71000, 71001 and so on, a repeated run in the same process
    // 72000 onwards. The step of 1000 leaves room for the whole table, so the names of two runs do
    // not meet.
    int k = 1000 * ++round;
    for (const Fault& fault : faults)
    {
        SCOPED_TRACE(fault.name);
        const std::string D = std::to_string(70000 + k++);
        fixture.writeTemplate("7", {D});
        std::string name = fault.file;
        // The search is for "-D" with a capital, so "default-D.bin" becomes "default-71000.bin"
        // while "avg-d-7-s.bin" stays as it is. Replacing at + 1 keeps the dash.
        const std::size_t at = name.find("-D");
        if (at != std::string::npos)
            name.replace(at + 1, 1, D);
        const std::filesystem::path path = fixture.file("7", name);
        fault.damage(path);

        test::LogCapture log(kDataLogger);
        testing::internal::CaptureStdout();
        EXPECT_EQ(LSMCrownData::instance("7", D, 2, false), nullptr);
        const std::string out = testing::internal::GetCapturedStdout();
        const std::string expected = "failed to read " + path.string();
        if (fault.toStandardOutput)
            EXPECT_EQ(out, expected + "\n");
        else
            EXPECT_EQ(log.messagesAt("ERROR"), std::vector<std::string>{expected});

        // Nothing was cached: the repaired folder loads on the next request.
        fixture.writeTemplate("7", {D});
        EXPECT_NE(LSMCrownData::instance("7", D, 2, false), nullptr);
    }
}

TEST(LSMCrownData, ThreadsMissingTogetherAllGetTheOneCachedObject)
{
    // The logging library sets itself up on its first logger; the program does that on its main
    // thread before any worker runs, so this test does too.
    Logger setUp("morvane.tests.lsmcrowndata");
    TemplateFixture fixture;
    fixture.writeTemplate("21", {"2101"});
    std::vector<LSMCrownData*> results(8, nullptr);
    std::atomic<int> ready{0};
    std::vector<std::thread> threads;
    for (std::size_t t = 0; t < results.size(); ++t)
        threads.emplace_back(
            [&, t]
            {
                ++ready;
                // Each thread spins until all eight have started, so that their requests reach the
                // empty cache together. Without the wait the first thread could finish loading
                // before the others exist, and the test would check plain reuse.
                while (ready < static_cast<int>(results.size()))
                    std::this_thread::yield();
                // Every thread writes its own slot of a vector that is not resized, so the results
                // need no lock; they are read after the joins.
                results[t] = LSMCrownData::instance("21", "2101", 1, false);
            });
    for (std::thread& thread : threads)
        thread.join();
    for (LSMCrownData* r : results)
    {
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r, results[0]);
        EXPECT_EQ(r->defaultMesh.points.size(), 64u);
    }
}

TEST(LSMCrownData, OcclusalZoneGrowsFromTheOcclusalRegionUntilTheSideFrontMeetsIt)
{
    TemplateFixture fixture;
    fixture.writeTemplate("19", {"19"});
    auto data = loaded("19", "19", 2, false);
    ASSERT_TRUE(data);
    data->computeOcclusalZone();
    // The 8 x 8 dome: occlusal starts at the centre 2 x 2, the sides at the outer ring; the fronts
    // meet after one step each, so the zone is the centre 4 x 4 block.
    std::vector<std::int32_t> expected;
    for (int r = 2; r <= 5; ++r)
        for (int c = 2; c <= 5; ++c)
            expected.push_back(r * 8 + c);
    // The expected list is in ascending order, 18 to 21, 26 to 29, 34 to 37 and 42 to 45, so the
    // order of the zone is checked along with its members.
    EXPECT_EQ(data->occlusalZone, expected);

    data->regions.erase("left");
    data->occlusalZone.clear();
    try
    {
        data->computeOcclusalZone();
        FAIL() << "no exception";
    }
    catch (const std::out_of_range& e)
    {
        EXPECT_STREQ(e.what(), "invalid map<K, T> key");
    }
}

// The result is the union of the neighbour lists and does not include the start set as such. From
// {0} it is {1, 2} without 0; from {1, 2} it is {0, 3}, since 0 is a neighbour of both and 3 of
// vertex 1.
TEST(LSMCrownData, ExpandToNeighboursUnitesTheOneRings)
{
    const std::vector<std::vector<std::int32_t>> neighbours = {{1, 2}, {0, 3}, {0}, {1}};
    EXPECT_EQ(LSMCrownData::expandToNeighbours({0}, neighbours), (std::set<std::int32_t>{1, 2}));
    EXPECT_EQ(LSMCrownData::expandToNeighbours({1, 2}, neighbours), (std::set<std::int32_t>{0, 3}));
    EXPECT_TRUE(LSMCrownData::expandToNeighbours({}, neighbours).empty());
}
