// The casts' surfaces read on threads of their own while the case goes on: the same surfaces as
// read in turn, one join whoever asks first, and casts that go before their reads end.
#include "editor/case/CastComponent.h"
#include "editor/case/tests/ScanFixtures.h"
#include "editor/model/RootComponent.h"

#include "components/teeth/tests/DesignPoolTest.h"
#include "data/design/TransformerDAO.h"
#include "data/design/TransformerDAOFactory.h"
#include "services/Config.h"
#include "services/Environment.h"

#include <gtest/gtest.h>

#include <vtkCellArray.h>
#include <vtkDataArray.h>
#include <vtkPointData.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkSTLWriter.h>
#include <vtkSmartPointer.h>
#include <vtkSphereSource.h>

#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace
{

namespace fs = std::filesystem;

// The number names the scan folder, the prefix of each scan file and the cache folder, so the
// fixture and the tests must share it.
constexpr int kCase = 23456;

// createCastComponents answers in this order, so casts[0] is the upper cast and casts[3] the lower
// restoration, for which SetUp writes no scan.
const std::vector<std::pair<int, std::string>> kKinds = {
    {0, "UpperCast"}, {1, "LowerCast"}, {3, "UpperRestoration"}, {4, "LowerRestoration"}};

// Each test gets a data folder and a cache folder of its own through the environment, with four
// placed teeth and three scan files, so a cast reads from and copies into test folders.
class CastReads : public KTV::test::DesignPoolTest
{
protected:
    void SetUp() override
    {
        DesignPoolTest::SetUp();
        KTV::setEnv("QUORVANE_DATA_DIR", file("data"));
        KTV::setEnv("XDG_CACHE_HOME", file("cache"));
        KTV::setEnv("ZPR_APP", "");
        // The editor application copies the scans into its private cache; a cast removes its copy.
        KTV::setEnv("QUORVANE_APP", "ZPR");
        // Without local caching no copy would appear below cache(), and the last test would have
        // nothing to check. A fatal failure in SetUp also keeps the test body from running.
        ASSERT_EQ(KTV::Config::overrideItem("OcclusalEvaluation", "UseLocalCastCaching", "yes"), 0);
        std::unique_ptr<KTV::TransformerDAO> transformers(KTV::TransformerDAOFactory::getDAO(""));
        // Each tooth gets a record built from its own number, 101 to 104, so the records differ
        // from one another.
        for (int item = 101; item <= 104; ++item)
        {
            indexTooth(kCase, item);
            transformers->create(kCase, item, KTV::test::translationRecord(item, 0, 0), "ZPR6 Operation");
        }
        // Spheres of some thousand points; the restorations a cube.
        const fs::path scans = fs::path(file("data")) / "Test" / "scans" / std::to_string(kCase);
        fs::create_directories(scans);
        const std::string prefix = (scans / (std::to_string(kCase) + "-")).string();
        // The two spheres differ in radius and resolution, so surfaces swapped between casts could
        // not compare equal. Three files for four kinds leave one cast without a scan.
        writeSphere(prefix + "upper.stl", 1.0, 60);
        writeSphere(prefix + "lower.stl", 0.8, 45);
        KTV::test::writeCube(prefix + "upper-restore.stl", 0.5);
    }
    void TearDown() override
    {
        // One test turns threads off; later tests in the process must find them on again.
        KTV::Config::overrideItem("Multithreading", "Enable", "yes");
        KTV::setEnv("QUORVANE_APP", "");
        KTV::setEnv("XDG_CACHE_HOME", "");
        DesignPoolTest::TearDown();
    }

    static void writeSphere(const std::string& path, double radius, int resolution)
    {
        auto sphere = vtkSmartPointer<vtkSphereSource>::New();
        sphere->SetRadius(radius);
        sphere->SetThetaResolution(resolution);
        sphere->SetPhiResolution(resolution);
        auto writer = vtkSmartPointer<vtkSTLWriter>::New();
        writer->SetInputConnection(sphere->GetOutputPort());
        writer->SetFileTypeToBinary();
        writer->SetFileName(path.c_str());
        writer->Write();
    }
    // Lies below the XDG_CACHE_HOME set in SetUp, with one folder per case, so a leftover copy can
    // be found by the folder alone.
    fs::path cache() const { return fs::path(file("cache")) / "quorvane" / "scans" / std::to_string(kCase); }
};

INSTANTIATE_TEST_SUITE_P(BackEnds, CastReads, ::testing::Values("DRIVER={XML File};PATH="),
                         KTV::test::backEndName);

// Every value of a surface: name, placement, points, point normals and triangles.
std::vector<double> valuesOf(brandel::Component* node)
{
    // A null or a component of another type gives an empty list, which the tests tell from a read
    // surface by its size.
    auto* cast = dynamic_cast<brandel::CastComponent*>(node);
    if (!cast)
        return {};
    vtkPolyData* surface = cast->getOutput();
    // Element (0, 3) is the x shift of the placement. The counts come first, so surfaces of
    // different size differ early in the list.
    std::vector<double> values{double(cast->getId()), cast->getTransform()(0, 3),
                               double(surface->GetNumberOfPoints()), double(surface->GetNumberOfPolys())};
    vtkDataArray* normals = surface->GetPointData()->GetNormals();
    for (vtkIdType k = 0; k < surface->GetNumberOfPoints(); ++k)
    {
        const double* p = surface->GetPoint(k);
        values.insert(values.end(), p, p + 3);
        // Normals are optional: a surface that has them on one side of the comparison and not on
        // the other gives lists of different length.
        if (normals)
        {
            const double* n = normals->GetTuple3(k);
            values.insert(values.end(), n, n + 3);
        }
    }
    vtkIdType count = 0;
    const vtkIdType* ids = nullptr;
    // The cell array keeps its own traversal position, so it is reset before the loop; a second
    // traversal of the same surface at the same time would disturb it.
    surface->GetPolys()->InitTraversal();
    while (surface->GetPolys()->GetNextCell(count, ids))
        values.insert(values.end(), ids, ids + count);
    return values;
}

TEST_P(CastReads, SurfacesOnThreadsEqualThoseReadInTurn)
{
    std::vector<std::vector<double>> expected;
    {
        // The reference is read with threads off, in a scope of its own, so the first root and its
        // casts are gone before the second set is made.
        KTV::Config::overrideItem("Multithreading", "Enable", "no");
        brandel::RootComponent root{nullptr, "Root", brandel::CaseId(kCase), 0};
        const std::vector<brandel::CastComponent*> casts =
            brandel::createCastComponents(&root, kKinds, kCase);
        // A kind without a scan file keeps its place in the answer as null but adds no child,
        // hence four casts asked for and three children.
        EXPECT_EQ(casts[3], nullptr);
        for (brandel::Component* child : root.getChildren())
            expected.push_back(valuesOf(child));
    }
    ASSERT_EQ(expected.size(), 3u);
    // Guards against comparing two empty results. The upper sphere has 60 * 58 + 2 = 3482 points
    // and 6960 triangles, whose corners alone give 20880 values.
    ASSERT_GT(expected[0].size(), 10000u);
    KTV::Config::overrideItem("Multithreading", "Enable", "yes");
    brandel::RootComponent root{nullptr, "Root", brandel::CaseId(kCase), 0};
    const std::vector<brandel::CastComponent*> casts = brandel::createCastComponents(&root, kKinds, kCase);
    // Placed below the root in order while the surfaces are read.
    ASSERT_EQ(root.getChildren().size(), 3u);
    EXPECT_EQ(root.getChildren().front(), casts[0]);
    EXPECT_EQ(root.getChildren().back(), casts[2]);
    brandel::awaitCastSurfaces(&root);
    std::vector<std::vector<double>> made;
    for (brandel::Component* child : root.getChildren())
        made.push_back(valuesOf(child));
    // Compared without tolerance: the same file read on another thread has to give the very same
    // numbers.
    EXPECT_EQ(made, expected);
}

// Several threads asking for one surface at once all get it, read once.
TEST_P(CastReads, ThreadsAskingAtOnceGetTheOneSurface)
{
    brandel::RootComponent root{nullptr, "Root", brandel::CaseId(kCase), 0};
    brandel::CastComponent* upper = brandel::createCastComponents(&root, kKinds, kCase)[0];
    ASSERT_NE(upper, nullptr);
    // Sized before the threads start and never grown, so each thread writes an element of its own
    // and no lock is needed; k is captured by value because the loop changes it.
    std::vector<vtkPolyData*> seen(4, nullptr);
    std::vector<std::thread> askers;
    for (std::size_t k = 0; k < seen.size(); ++k)
        askers.emplace_back([&, k] { seen[k] = upper->getOutput(); });
    // All threads are joined before seen is read, which makes their writes visible here.
    for (std::thread& asker : askers)
        asker.join();
    vtkPolyData* surface = upper->getOutput();
    ASSERT_NE(surface, nullptr);
    EXPECT_GT(surface->GetNumberOfPoints(), 1000);
    for (vtkPolyData* one : seen)
        EXPECT_EQ(one, surface);
}

// The names of the entries of folder, for a failure's message.
std::string entriesOf(const fs::path& folder)
{
    std::string names;
    // The error code keeps a missing folder from throwing: the loop then does not run and the
    // result is empty.
    std::error_code error;
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error))
        names += " " + entry->path().filename().string();
    return names;
}

// Casts that go while their surfaces are read: each read ends first, then the cached copies go.
TEST_P(CastReads, CastsGoingBeforeTheirReadsEndLeaveNoCachedCopy)
{
    // Repeated because the reads may be at a different point each time the root goes.
    for (int round = 0; round < 3; ++round)
    {
        {
            // Nothing waits for the reads here, so the closing brace destroys the casts while
            // reads may still be running.
            brandel::RootComponent root{nullptr, "Root", brandel::CaseId(kCase), 0};
            brandel::createCastComponents(&root, kKinds, kCase);
            // The copy is already there when createCastComponents returns, which proves that there
            // is something to remove.
            ASSERT_TRUE(fs::is_regular_file(cache() / (std::to_string(kCase) + "-upper.stl")));
        }
        // The whole case folder has to be gone, not just its files. The list of entries is built
        // only when the check fails.
        EXPECT_FALSE(fs::exists(cache())) << "round " << round << ", left:" << entriesOf(cache());
    }
}

} // namespace
