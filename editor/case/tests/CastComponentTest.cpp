// The scanned casts: the file chosen per kind among the case's scan files, the private cast cache
// (written through a fresh file, cleaned only inside itself), the millimetre surface, the placement
// by the transformer records, the alignment index and the mirrored copy.
#include "editor/case/CastComponent.h"
#include "editor/case/ConusStructureComponent.h"
#include "editor/case/FloAlignmentIndex.h"
#include "editor/case/MeshComponent.h"
#include "editor/case/MirroredCastComponent.h"
#include "editor/case/UpperCastComponent.h"
#include "editor/case/tests/ScanFixtures.h"
#include "editor/model/RootComponent.h"

#include "components/teeth/tests/DesignPoolTest.h"
#include "data/design/TransformerDAO.h"
#include "data/design/TransformerDAOFactory.h"
#include "geometry/vtk/VtkConversions.h"
#include "services/Config.h"
#include "services/Environment.h"

#include <gtest/gtest.h>

#include <vtkCellArray.h>
#include <vtkPointData.h>
#include <vtkPolyData.h>
#include <vtkSmartPointer.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

namespace
{

namespace fs = std::filesystem;
using KTV::test::translationRecord;
using KTV::test::writeCube;

// Part of the folder and file names too, so some tests spell it out as the prefix 12345.
constexpr int kCase = 12345;

// Runs each test against the storage back end named by its parameter. All files live in the test's
// folder, and the transformer records for the jaw casts exist before a test starts. Casts are
// created below root; a test that holds one in a unique_ptr destroys it while root is still alive.
class Casts : public KTV::test::DesignPoolTest
{
protected:
    void SetUp() override
    {
        DesignPoolTest::SetUp();
        KTV::setEnv("QUORVANE_DATA_DIR", file("data"));
        KTV::setEnv("XDG_CACHE_HOME", file("cache"));
        // These two settings are the starting point under which STL scans are cached; the file
        // choice test overrides them row by row.
        KTV::setEnv("ZPR_APP", "");
        KTV::setEnv("QUORVANE_APP", "ZPR");
        for (int item = 101; item <= 106; ++item)
        {
            indexTooth(kCase, item);
            // The x translation equals the item number, so a cast's transform tells which record
            // placed it: 103 in x means record 103.
            transformers()->create(kCase, item, translationRecord(item, 0, 0), "ZPR6 Operation");
        }
    }
    void TearDown() override
    {
        KTV::setEnv("QUORVANE_APP", "");
        KTV::setEnv("XDG_CACHE_HOME", "");
        DesignPoolTest::TearDown();
    }

    // Gives a new DAO on each call, owned by the caller, so an update goes through a different
    // object than the one that created the record.
    static std::unique_ptr<KTV::TransformerDAO> transformers()
    {
        return std::unique_ptr<KTV::TransformerDAO>(KTV::TransformerDAOFactory::getDAO(""));
    }
    fs::path scans() const { return fs::path(file("data")) / "Test" / "scans" / std::to_string(kCase); }
    fs::path conus() const
    {
        return fs::path(file("data")) / "Test" / "ConusStructure" / std::to_string(kCase);
    }
    // The private cache for this case, below the folder that XDG_CACHE_HOME names. It does not
    // exist until a cast or a test creates it.
    fs::path cache() const { return fs::path(file("cache")) / "quorvane" / "scans" / std::to_string(kCase); }
    // Turns a suffix such as upper.stl into the full path ending in 12345/12345-upper.stl.
    std::string scanFile(const std::string& suffix) const
    {
        return (scans() / (std::to_string(kCase) + "-" + suffix)).string();
    }

    brandel::RootComponent root{nullptr, "Root", brandel::CaseId(kCase), 0};
};

INSTANTIATE_TEST_SUITE_P(BackEnds, Casts, ::testing::Values("DRIVER={XML File};PATH="),
                         KTV::test::backEndName);

// Each row starts from empty folders, writes its files, sets the three switches and creates one
// cast. It then checks the chosen name, where the file was read from, the size of the surface and
// the fate of the cache copy.
TEST_P(Casts, FileChoiceFollowsKindVariantsApplicationAndCaching)
{
    // An empty chosen name means that createCastComponent returns null. The cached flag says that
    // the cast reads a copy in the cache folder instead of the scan itself.
    struct Row
    {
        int kind;
        std::vector<std::string> files; // below the case's scans folder ("conus:" below its conus folder)
        std::string zprApp;
        std::string application;
        bool caching;
        std::string chosen; // file name; empty: no component
        bool cached;
    };
    // The cut variant wins over the plain lower scan unless ZPR_APP is QUINTOR, and STL wins over
    // VTK. A copy is cached only for an STL jaw scan with caching on and the application ZPR; the
    // VTK, Viewer and conus rows read in place. Kind 9 looks in its own folder alone, and kind 2
    // gives no cast although an upper scan exists.
    const std::vector<Row> rows = {
        {1, {"lower.stl", "lower-cut.stl"}, "", "ZPR", true, "12345-lower-cut.stl", true},
        {1, {"lower.stl", "lower-cut.stl"}, "QUINTOR", "ZPR", true, "12345-lower.stl", true},
        {1, {"lower.stl"}, "", "ZPR", false, "12345-lower.stl", false},
        {1, {"lower.stl"}, "", "Viewer", true, "12345-lower.stl", false},
        {0, {"upper.vtk"}, "", "ZPR", true, "12345-upper.vtk", false},
        {0, {"upper.stl", "upper.vtk"}, "", "ZPR", true, "12345-upper.stl", true},
        {0, {"lower.stl"}, "", "ZPR", true, "", false},
        {3, {"upper-restore.stl"}, "", "ZPR", true, "12345-upper-restore.stl", true},
        {6, {"lower-bone-cut.stl"}, "", "ZPR", true, "12345-lower-bone-cut.stl", true},
        {7, {"upper-flo.stl", "upper-cut.stl"}, "", "ZPR", true, "12345-upper-flo.stl", true},
        {8, {"lower.stl"}, "", "ZPR", true, "12345-lower.stl", true},
        {9, {"conus:ConusStructure.stl"}, "", "ZPR", true, "12345-ConusStructure.stl", false},
        {9, {"ConusStructure.stl"}, "", "ZPR", true, "", false},
        {2, {"upper.stl"}, "", "ZPR", true, "", false},
    };
    for (const Row& row : rows)
    {
        // Without this, a file left by the row before could be chosen and hide a wrong preference.
        fs::remove_all(file("data"));
        fs::remove_all(file("cache"));
        for (const std::string& name : row.files)
        {
            // With start position 0 this rfind is a prefix test. The six characters of the prefix
            // are then cut off, so conus:ConusStructure.stl is written as
            // 12345-ConusStructure.stl.
            if (name.rfind("conus:", 0) == 0)
                writeCube(conus() / (std::to_string(kCase) + "-" + name.substr(6)), 1.0);
            else
                writeCube(scanFile(name), 1.0);
        }
        KTV::setEnv("ZPR_APP", row.zprApp);
        KTV::setEnv("QUORVANE_APP", row.application);
        // Must be set before the cast is created, since the choice between scan and copy is made
        // there.
        ASSERT_EQ(KTV::Config::overrideItem("OcclusalEvaluation", "UseLocalCastCaching",
                                            row.caching ? "yes" : "no"),
                  0);
        const std::string what = "kind " + std::to_string(row.kind) + " " + row.files.front() + " ZPR_APP '" +
                                 row.zprApp + "' app '" + row.application + "'";

        std::unique_ptr<brandel::CastComponent> cast(
            brandel::createCastComponent(&root, row.kind, kCase, "Cast"));
        if (row.chosen.empty())
        {
            EXPECT_EQ(cast, nullptr) << what;
            continue;
        }
        ASSERT_NE(cast, nullptr) << what;
        const fs::path read(cast->getFileName());
        EXPECT_EQ(read.filename().string(), row.chosen) << what;
        // Compares the folder and not just the name, because the copy in the cache has the same
        // file name as the scan.
        EXPECT_EQ(read.parent_path() == cache(), row.cached) << what << ": " << read;
        if (row.cached)
        {
            // Masked with all permission bits, the folder must be open to its owner alone, which
            // is mode 0700.
            EXPECT_EQ(fs::status(cache()).permissions() & fs::perms::all, fs::perms::owner_all) << what;
        }

        double bounds[6];
        cast->getOutput()->GetBounds(bounds);
        // The cube has an edge of 1 and jaw scans are scaled from inches to millimetres, giving
        // 25.4. The conus structure, kind 9, keeps its size.
        const double scale = row.kind == 9 ? 1.0 : 25.4;
        EXPECT_NEAR(bounds[1] - bounds[0], scale, 1e-4) << what;
        EXPECT_NEAR(bounds[5] - bounds[4], scale, 1e-4) << what;
        EXPECT_NE(cast->getOutput()->GetPointData()->GetNormals(), nullptr) << what;

        // Destroyed by hand so that the clean-up can be observed; the path was copied into read
        // beforehand. For a row without caching, read is the scan itself and the check below does
        // not apply.
        cast.reset();
        EXPECT_FALSE(row.cached && fs::exists(read)) << what << ": the cache copy goes with its cast";
    }
    // The override is shared by the process, so the last row's value must not reach the tests that
    // expect caching.
    KTV::Config::overrideItem("OcclusalEvaluation", "UseLocalCastCaching", "yes");
}

// The kinds have a gap at 2 while the item numbers run on, so kind 3 belongs to item 103 and kind
// 6 to item 106. The record for item n moves by n in x, which ties each kind to its own record.
TEST_P(Casts, CastsArePlacedByTheirTransformerRecordsAndTheConusStructureAtIdentity)
{
    const std::vector<std::pair<int, const char*>> kinds = {{0, "upper"},         {1, "lower"},
                                                            {3, "upper-restore"}, {4, "lower-restore"},
                                                            {5, "upper-bone"},    {6, "lower-bone"}};
    const std::vector<int> items = {101, 102, 103, 104, 105, 106};
    for (std::size_t i = 0; i < kinds.size(); ++i)
    {
        writeCube(scanFile(std::string(kinds[i].second) + ".stl"), 1.0);
        std::unique_ptr<brandel::CastComponent> cast(
            brandel::createCastComponent(&root, kinds[i].first, kCase, kinds[i].second));
        ASSERT_NE(cast, nullptr) << kinds[i].second;
        EXPECT_EQ(cast->getId(), items[i]);
        // The list alternates between upper and lower casts, so the even positions are the upper
        // ones.
        EXPECT_EQ(cast->isUpper(), i % 2 == 0);
        EXPECT_DOUBLE_EQ(cast->getTransform()(0, 3), items[i]) << kinds[i].second;
    }
    writeCube(conus() / "12345-ConusStructure.stl", 1.0);
    std::unique_ptr<brandel::CastComponent> conusCast(
        brandel::createCastComponent(&root, 9, kCase, "ConusStructure"));
    ASSERT_NE(conusCast, nullptr);
    // SetUp stores no record for item 111, yet the cast is made and its x translation is 0, so its
    // placement does not depend on one.
    EXPECT_EQ(conusCast->getId(), 111);
    EXPECT_FALSE(conusCast->isUpper());
    EXPECT_DOUBLE_EQ(conusCast->getTransform()(0, 3), 0.0);
}

TEST_P(Casts, AMissingOrAllZeroRecordStopsThePlacementWithItsMessage)
{
    writeCube(scanFile("upper.stl"), 1.0);
    // A default Transformer is all zero and overwrites the record from SetUp. A matrix of zeros
    // would collapse the cast, so it is treated like a missing record.
    transformers()->update(kCase, 101, KTV::Transformer(), false);
    try
    {
        brandel::createCastComponent(&root, 0, kCase, "UpperCast");
        ADD_FAILURE() << "an all-zero record placed the cast";
    }
    catch (const std::runtime_error& e)
    {
        EXPECT_STREQ(e.what(), "ERROR: UpperCastComponent::getTransformToParent got null value for "
                               "TransformerDAO. \n");
    }
    // The cast joins its parent before it is placed, so the exception leaves it there. A caller
    // that catches the error still finds the unplaced cast among the children.
    ASSERT_EQ(root.getChildren().size(), 1u) << "the created component stays below its parent";
    EXPECT_EQ(root.getChildren().front()->getName(), "UpperCast");
}

TEST_P(Casts, ALinkPlantedAtTheCachePathIsReplacedNotWrittenThrough)
{
    writeCube(scanFile("upper.stl"), 1.0);
    const fs::path victim = fs::path(file("victim.txt"));
    KTV::test::TempFolder::write(victim.string(), "keep me");
    fs::create_directories(cache());
    // The link has exactly the name that the cached copy will get. Opening that path for writing
    // would follow the link and overwrite victim.txt, whereas a fresh file put in its place leaves
    // the target alone.
    fs::create_symlink(victim, cache() / "12345-upper.stl");

    std::unique_ptr<brandel::CastComponent> cast(brandel::createCastComponent(&root, 0, kCase, "UpperCast"));
    ASSERT_NE(cast, nullptr);
    EXPECT_EQ(KTV::test::TempFolder::read(victim.string()), "keep me");
    EXPECT_FALSE(fs::is_symlink(cache() / "12345-upper.stl"));
    EXPECT_TRUE(fs::is_regular_file(cache() / "12345-upper.stl"));
    // Listing the whole folder also shows leftovers under names the test cannot know in advance.
    std::vector<fs::path> left;
    for (const auto& entry : fs::directory_iterator(cache()))
        left.push_back(entry.path().filename());
    EXPECT_EQ(left, std::vector<fs::path>{"12345-upper.stl"}) << "no temporary file is left";

    fs::create_directories(fs::path(file("cache")) / "quorvane");
    fs::remove_all(fs::path(file("cache")) / "quorvane" / "scans");
    // Now the folder above the case's own is a link. Replacing a single file would not help here,
    // because each path below it would lead elsewhere, so the creation has to throw.
    fs::create_symlink(file("elsewhere"), fs::path(file("cache")) / "quorvane" / "scans");
    EXPECT_THROW(brandel::createCastComponent(&root, 0, kCase, "UpperCast"), std::runtime_error)
        << "a linked cache folder is refused";
}

TEST_P(Casts, CleanUpRemovesOnlyFilesInsideTheCache)
{
    // A file whose path merely contains the cache folder's text lies outside it.
    const fs::path lookalike = fs::path(file("copy")) / cache().relative_path() / "12345-upper.stl";
    writeCube(lookalike, 1.0);
    {
        // Built directly instead of through createCastComponent, so the cast reads the lookalike
        // path itself and no copy is made. Its destructor runs at the end of this scope.
        brandel::UpperCastComponent cast(nullptr, "UpperCast", brandel::CaseId(kCase), lookalike.string(), 1);
        // Created empty while the cast is alive, so a clean-up that removed the folder without
        // having owned a copy in it would be noticed.
        fs::create_directories(cache());
    }
    EXPECT_TRUE(fs::exists(lookalike));
    EXPECT_TRUE(fs::exists(cache())) << "a folder is only removed after its cast's copy";
}

// Run for both formats, since each has its own reader whose data could be kept by mistake.
TEST_P(Casts, ACastHoldsItsSurfaceAloneNotTheReadersData)
{
    for (const char* name : {"12345-upper.stl", "12345-upper.vtk"})
    {
        const fs::path scan = fs::path(file("held")) / name;
        writeCube(scan, 1.0);
        brandel::UpperCastComponent cast(nullptr, "UpperCast", brandel::CaseId(kCase), scan.string(), 1);
        // The scan is removed before the surface is first asked for, so the cast must have read it
        // during construction.
        fs::remove(scan);
        vtkSmartPointer<vtkPolyData> surface = cast.getOutput();
        ASSERT_NE(surface, nullptr) << name;
        EXPECT_EQ(cast.getOutput().Get(), surface.Get()) << name;
        // Six faces of two triangles each.
        EXPECT_EQ(surface->GetNumberOfPolys(), 12) << name;
        EXPECT_NE(surface->GetPointData()->GetNormals(), nullptr) << name;
        double bounds[6];
        surface->GetBounds(bounds);
        EXPECT_NEAR(bounds[1] - bounds[0], 25.4, 1e-4) << name;
        // What the cast holds is its surface: no reader's or scaling's copy beside it.
        std::unordered_set<const void*> counted;
        // The sizes are counted with separate sets, so neither count influences the other. Equal
        // totals mean that the cast keeps nothing beyond the surface it hands out.
        const std::size_t held = cast.byteSize(counted);
        std::unordered_set<const void*> alone;
        EXPECT_EQ(held, KTV::polyDataByteSize(surface, alone)) << name;
        EXPECT_GT(held, 0u) << name;
    }
}

TEST_P(Casts, MeshComponentShowsOneFileInMillimetres)
{
    writeCube(file("mesh.vtk"), 2.0);
    brandel::MeshComponent vtkMesh(nullptr, "Mesh", brandel::CaseId(kCase), 8, file("mesh.vtk"), 1);
    double bounds[6];
    vtkMesh.getOutput()->GetBounds(bounds);
    EXPECT_NEAR(bounds[1] - bounds[0], 50.8, 1e-4);
    EXPECT_EQ(vtkMesh.getToothNumber(), 8);
    EXPECT_NE(vtkMesh.getOutputPort(), nullptr);

    writeCube(file("mesh.stl"), 2.0);
    brandel::MeshComponent stlMesh(nullptr, "Mesh", brandel::CaseId(kCase), 8, file("mesh.stl"), 0);
    stlMesh.getOutput()->GetBounds(bounds);
    EXPECT_NEAR(bounds[1] - bounds[0], 2.0, 1e-6);

    // No file of this name is written. The output is then an empty surface and not null, so
    // callers can use it without a check.
    brandel::MeshComponent none(nullptr, "Mesh", brandel::CaseId(kCase), 8, file("mesh.obj"), 1);
    EXPECT_EQ(none.getOutput()->GetNumberOfPoints(), 0);
}

// Of the names written here just two are indexed: flo-8-9 as the first upper alignment and flo-24
// as the first lower one. Names without a tooth, with tooth 40, without flo or ending in .vtk are
// passed over, which the -1 answers for index 1 prove.
TEST_P(Casts, AlignmentIndexNamesTheAlignmentCasts)
{
    for (const char* name : {"12345-flo-8-9.stl", "12345-flo-24.stl", "12345-flo.stl", "12345-flo-40.stl",
                             "12345-upper.stl", "12345-flo-3.vtk"})
        writeCube(scans() / name, 1.0);
    // A folder with a fitting name must not be taken for a scan file.
    fs::create_directories(scans() / "12345-flo-5.stl");
    const brandel::FloAlignmentIndex index(kCase);
    bool isUpper = false;
    // The call answers in two ways: the return value is the index within its jaw, and isUpper is
    // set to the jaw. The flag starts as false, so the true below must come from the call.
    EXPECT_EQ(index.findAlignment("FLOALIGN_UPPERCAST_0", isUpper), 0);
    EXPECT_TRUE(isUpper);
    EXPECT_EQ(index.upperName(0), "flo-8-9");
    EXPECT_EQ(index.findAlignment("FLOALIGN_LOWERCAST_0", isUpper), 0);
    EXPECT_FALSE(isUpper);
    EXPECT_EQ(index.lowerName(0), "flo-24");
    EXPECT_EQ(index.findAlignment("FLOALIGN_UPPERCAST_1", isUpper), -1);
    EXPECT_EQ(index.findAlignment("FLOALIGN_LOWERCAST_1", isUpper), -1);
    // An index past the end or below zero gives an empty name instead of an exception.
    EXPECT_EQ(index.upperName(1), "");
    EXPECT_EQ(index.lowerName(-1), "");
}

TEST_P(Casts, MirroredSurfaceIsBuiltOnceReversedAndNegatedInX)
{
    // The offset puts the cube at 0.5 to 1.5 in x, away from the origin. Negated, it runs from
    // -1.5 to -0.5, so a surface that was not mirrored cannot pass the bounds check below.
    writeCube(scanFile("upper.stl"), 1.0, 0.5);
    brandel::CastComponent* cast = brandel::createCastComponent(&root, 0, kCase, "UpperCast");
    ASSERT_NE(cast, nullptr);
    // The mirror is made on the first call, and later calls return the same object. It becomes a
    // sibling of the cast below root, not its child, and is not deleted by the test.
    brandel::MirroredCastComponent* mirror = cast->getMirroredCast(nullptr);
    EXPECT_EQ(cast->getMirroredCast(nullptr), mirror);
    EXPECT_EQ(mirror->getParent(), &root);
    EXPECT_EQ(mirror->getName(), "UpperCast_mirror");
    EXPECT_EQ(mirror->getId(), -1);
    EXPECT_TRUE(mirror->isUpper());

    vtkSmartPointer<vtkPolyData> surface = mirror->getOutput();
    EXPECT_EQ(mirror->getOutput().Get(), surface.Get()) << "built once";
    vtkPolyData* original = cast->getOutput();
    ASSERT_EQ(surface->GetNumberOfPoints(), original->GetNumberOfPoints());
    ASSERT_EQ(surface->GetNumberOfCells(), original->GetNumberOfCells());
    double bounds[6];
    surface->GetBounds(bounds);
    EXPECT_NEAR(bounds[0], -1.5 * 25.4, 1e-4);
    EXPECT_NEAR(bounds[1], -0.5 * 25.4, 1e-4);
    vtkIdType n = 0;
    const vtkIdType* ids = nullptr;
    surface->GetPolys()->InitTraversal();
    original->GetPolys()->InitTraversal();
    vtkIdType m = 0;
    const vtkIdType* originalIds = nullptr;
    // Both lists are walked in step, and the first triangle of each stands for the rest.
    surface->GetPolys()->GetNextCell(n, ids);
    original->GetPolys()->GetNextCell(m, originalIds);
    ASSERT_EQ(n, 3);
    double p[3], q[3];
    for (int k : {0, 1, 2})
    {
        surface->GetPoint(ids[k], p);
        // Maps corner 0 to 0, 1 to 2 and 2 to 1. Negating x alone would turn each triangle inside
        // out, so the mirrored one keeps its first corner and swaps the other two to face outwards
        // again.
        original->GetPoint(originalIds[k == 0 ? 0 : 3 - k], q);
        EXPECT_NEAR(p[0], -q[0], 1e-9);
        EXPECT_NEAR(p[1], q[1], 1e-9);
        EXPECT_NEAR(p[2], q[2], 1e-9);
    }
}

TEST_P(Casts, MirroredCastIsPlacedByTheReflectionAtItsPlane)
{
    writeCube(scanFile("upper.stl"), 1.0);
    brandel::CastComponent* cast = brandel::createCastComponent(&root, 0, kCase, "UpperCast");
    brandel::MirroredCastComponent* mirror = cast->getMirroredCast(nullptr);
    EXPECT_DOUBLE_EQ(mirror->getTransform()(0, 3), 101.0) << "without a plane: the cast's own transform";

    // x negated, moved by the cast (x + 101), reflected at x = 5: x -> 10 - (101 - x) = x - 91.
    mirror->setMirrorPlane(KTV::Plane4(1, 0, 0, -5), KTV::Point3(5, 0, 0));
    const KTV::XForm placed = mirror->getTransform();
    // The surface is already negated in x and the reflection negates it once more, so the two
    // cancel and the axis keeps its direction.
    EXPECT_DOUBLE_EQ(placed(0, 0), 1.0);
    EXPECT_DOUBLE_EQ(placed(0, 3), 10.0 - 101.0);

    // Without a combined arch the working plane stays invalid; enabling twice changes nothing.
    mirror->setEnabled(true);
    EXPECT_TRUE(mirror->isEnabled());
    EXPECT_FALSE(mirror->getWorkingPlane().isValid());
    EXPECT_FALSE(mirror->getAppliedPlane().isValid());
    // The plane set above no longer counts once the mirror is enabled with an invalid working
    // plane, so the result is the cast's own 101 again and not -91.
    EXPECT_DOUBLE_EQ(mirror->getTransform()(0, 3), 101.0);
}

} // namespace

// Several casts read at once join their parent in the given order, each as createCastComponent
// alone makes and places it; a kind without a file gives no cast, a failed placement stops there.
TEST_P(Casts, CastsReadAtOnceJoinInOrderAsOneByOne)
{
    const std::vector<std::pair<int, std::string>> kinds = {
        {0, "UpperCast"}, {1, "LowerCast"}, {3, "UpperRestoration"}, {4, "LowerRestoration"}};
    // Each cast a cube of its own edge; no lower restoration.
    const char* const files[] = {"upper.stl", "lower.stl", "upper-restore.stl"};
    // The edges are 1, 2 and 3, so the bounds tell the casts apart and an exchanged surface shows
    // up in the comparison.
    for (int k = 0; k < 3; ++k)
        writeCube(scanFile(files[k]), 1.0 + k);
    // Puts name, id, x translation, point count and bounds into one string, so that whole trees
    // can be compared as lists. A child that is not a cast becomes "none" and would spoil the
    // match.
    const auto described = [](brandel::Component* node)
    {
        auto* cast = dynamic_cast<brandel::CastComponent*>(node);
        if (!cast)
            return std::string("none");
        double bounds[6];
        cast->getOutput()->GetBounds(bounds);
        std::string text = cast->getName() + " " + std::to_string(cast->getId()) + " at " +
                           std::to_string(cast->getTransform()(0, 3)) + " points " +
                           std::to_string(cast->getOutput()->GetNumberOfPoints());
        for (double b : bounds)
            text += " " + std::to_string(b);
        return text;
    };
    // The reference is made one cast at a time in a tree of its own. Only the strings outlive that
    // scope, so nothing of the reference tree is shared with the ones built below.
    std::vector<std::string> expected;
    {
        brandel::RootComponent alone{nullptr, "Root", brandel::CaseId(kCase), 0};
        for (const auto& [kind, name] : kinds)
            brandel::createCastComponent(&alone, kind, kCase, name);
        for (brandel::Component* child : alone.getChildren())
            expected.push_back(described(child));
    }
    // Four kinds are asked for, but the lower restoration has no file.
    ASSERT_EQ(expected.size(), 3u);
    // The order and the placements must not depend on whether the files are read in parallel.
    for (const char* threaded : {"yes", "no"})
    {
        KTV::Config::overrideItem("Multithreading", "Enable", threaded);
        brandel::RootComponent together{nullptr, "Root", brandel::CaseId(kCase), 0};
        const std::vector<brandel::CastComponent*> casts =
            brandel::createCastComponents(&together, kinds, kCase);
        // The result has one entry per requested kind, null where there is no file, while the
        // parent holds only the three real casts. Positions in both lists agree below because the
        // missing kind is the last one.
        ASSERT_EQ(casts.size(), kinds.size());
        EXPECT_EQ(casts[3], nullptr) << threaded;
        std::vector<std::string> made;
        for (brandel::Component* child : together.getChildren())
            made.push_back(described(child));
        EXPECT_EQ(made, expected) << threaded;
        const std::vector<brandel::Component*> children(together.getChildren().begin(),
                                                        together.getChildren().end());
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(casts[k], children[k]) << threaded;
    }
    // Restores the shared setting, so the failing case below runs with threads.
    KTV::Config::overrideItem("Multithreading", "Enable", "yes");

    // The lower cast cannot be placed: the upper one stays, the later ones are not added.
    transformers()->update(kCase, 102, KTV::Transformer(), false);
    brandel::RootComponent failing{nullptr, "Root", brandel::CaseId(kCase), 0};
    EXPECT_THROW(brandel::createCastComponents(&failing, kinds, kCase), std::runtime_error);
    // The upper cast is placed, and the lower one joined before its placement failed. The upper
    // restoration has a file but comes later, so it must not appear although it may already have
    // been read.
    ASSERT_EQ(failing.getChildren().size(), 2u);
    EXPECT_EQ(failing.getChildren().front()->getName(), "UpperCast");
    EXPECT_EQ(failing.getChildren().back()->getName(), "LowerCast");
}
