#include "plugin/PelkoCast.h"

#include "components/teeth/tests/DesignPoolTest.h"
#include "data/design/TransformerDAO.h"
#include "data/design/TransformerDAOFactory.h"
#include "editor/case/CastComponent.h"
#include "editor/case/tests/ScanFixtures.h"
#include "editor/model/RootComponent.h"
#include "services/Environment.h"

#include <vtkPolyData.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace pelko
{
namespace
{

namespace fs = std::filesystem;

constexpr int kPlacedCase = 1234;
constexpr int kUnplacedCase = 4321;

// The cast folder of the plug-in with its downloaded meshes; case 1234 has placement records that
// move each cast along x by its item number (101 upper cast, 102 lower cast).
class CastComponents : public KTV::test::DesignPoolTest
{
protected:
    void SetUp() override
    {
        DesignPoolTest::SetUp();
        KTV::setEnv("3DAREVER_CASTPATH", file("casts"));
        std::unique_ptr<KTV::TransformerDAO> records(KTV::TransformerDAOFactory::getDAO(""));
        for (int item = 101; item <= 106; ++item)
        {
            indexTooth(kPlacedCase, item);
            records->create(kPlacedCase, item, KTV::test::translationRecord(item, 0, 0), "Placement");
        }
    }
    void TearDown() override
    {
        KTV::setEnv("3DAREVER_CASTPATH", "");
        DesignPoolTest::TearDown();
    }

    std::string castFile(int caseNumber, const std::string& suffix) const
    {
        return file("casts") + "/" + std::to_string(caseNumber) + suffix;
    }

    brandel::RootComponent root{nullptr, "Root", brandel::CaseId(kPlacedCase), 0};
};

INSTANTIATE_TEST_SUITE_P(XmlFiles, CastComponents, ::testing::Values("DRIVER={XML File};PATH="),
                         KTV::test::backEndName);

TEST_P(CastComponents, FileChoiceScaleAndPlacementByKind)
{
    struct Row
    {
        int kind;
        std::vector<std::string> files; // suffixes present in the cast folder
        std::string chosen;             // suffix read; empty: no component
        double edge;                    // millimetres
        double shift;                   // placement along x
    };
    const std::vector<Row> rows = {
        {1, {"-lower.stl", "-lower.vtk"}, "-lower.stl", 25.4, 102},
        {0, {"-upper.stl"}, "-upper.stl", 25.4, 101},
        {0, {"-upper.vtk"}, "-upper.vtk", 1.0, 0},
        {2, {"-upper-restore.stl"}, "-upper-restore.stl", 25.4, 0},
        {3, {"-lower-restore.vtk"}, "-lower-restore.vtk", 1.0, 0},
        {4, {"-ConusStructure.stl"}, "-ConusStructure.stl", 1.0, 0},
        {5, {"-upper-bone.stl", "-upper-bone.vtk"}, "-upper-bone.stl", 25.4, 0},
        {6, {"-lower-bone.vtk"}, "-lower-bone.vtk", 1.0, 0},
        {6, {"-upper-bone.vtk"}, "", 0, 0},
        {7, {"-lower.stl"}, "", 0, 0},
    };
    for (const Row& row : rows)
    {
        fs::remove_all(file("casts"));
        for (const std::string& suffix : row.files)
            KTV::test::writeCube(castFile(kPlacedCase, suffix), 1.0);
        const std::string what = "kind " + std::to_string(row.kind) + " " + row.files.front();
        std::unique_ptr<brandel::CastComponent> cast(
            pelko::createCastComponent(&root, row.kind, kPlacedCase, "Cast"));
        if (row.chosen.empty())
        {
            EXPECT_EQ(cast, nullptr) << what;
            continue;
        }
        ASSERT_NE(cast, nullptr) << what;
        EXPECT_EQ(cast->getFileName(), castFile(kPlacedCase, row.chosen)) << what;
        EXPECT_EQ(cast->getName(), "Cast");
        double bounds[6];
        cast->getOutput()->GetBounds(bounds);
        EXPECT_NEAR(bounds[1] - bounds[0], row.edge, 1e-4) << what;
        EXPECT_NEAR(bounds[5] - bounds[4], row.edge, 1e-4) << what;
        EXPECT_DOUBLE_EQ(cast->getTransform()(0, 3), row.shift) << what;
    }
}

TEST_P(CastComponents, ScannedCastWithoutPlacementThrows)
{
    KTV::test::writeCube(castFile(kUnplacedCase, "-lower.stl"), 1.0);
    brandel::RootComponent other{nullptr, "Root", brandel::CaseId(kUnplacedCase), 0};
    EXPECT_THROW(pelko::createCastComponent(&other, 1, kUnplacedCase, "LowerCast"), std::runtime_error);
    // A VTK cast of the same case needs no placement.
    KTV::test::writeCube(castFile(kUnplacedCase, "-upper.vtk"), 1.0);
    std::unique_ptr<brandel::CastComponent> upper(
        pelko::createCastComponent(&other, 0, kUnplacedCase, "UpperCast"));
    EXPECT_NE(upper, nullptr);
}

} // namespace
} // namespace pelko
