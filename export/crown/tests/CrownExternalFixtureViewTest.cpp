// The external fixture view on real cemented crowns in their tooth unit: the written fixture, the
// failures with their messages, no file left behind, and the counterbore switch afterwards.
#include "export/crown/CrownExternalFixtureView.h"
#include "components/abutments/TitaniumAbutmentComp.h"
#include "components/crowns/CementedCrownComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "data/material/DetermineMaterial.h"
#include "design/features/CObj3D.h"
#include "design/lsmcrown/LSMCrown.h"
#include "design/solids/CementedCrownSolid.h"
#include "services/tests/ScopedSetting.h"

#include "export/abutment/tests/AbutmentExportFixtures.h"
#include "export/crown/tests/CrownUnitFixture.h"
#include "export/views/tests/StlReadBack.h"
#include "geometry/tests/LogCapture.h"

#include <gtest/gtest.h>
#include <vtkNew.h>
#include <vtkPolyData.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace KTV::test
{
namespace
{

namespace fs = std::filesystem;

constexpr int kExternalFixtureCase = 6767;
constexpr int kExternalFixtureTooth = 14;
const char* const kLogger = "morvane.zpr.components.CrownExternalFixtureView";

// The statistical crown's closed bottom is not built yet: its shell, open at the rim, is capped here
// by a fan to the rim's centre and wound outward, and the crown shows it as its closed bottom.
void closeCrownShell(LSMCrown& model)
{
    model.update();
    CObj3D shell = model.getMesh(false);
    std::map<std::pair<int, int>, int> uses;
    for (const IndexTriple& face : shell.faces)
        for (int e = 0; e < 3; ++e)
            ++uses[std::minmax(face[e], face[(e + 1) % 3])];
    std::vector<std::pair<int, int>> rim;
    double sum[3] = {0.0, 0.0, 0.0};
    for (const IndexTriple& face : shell.faces)
        for (int e = 0; e < 3; ++e)
            if (uses[std::minmax(face[e], face[(e + 1) % 3])] == 1)
            {
                rim.emplace_back(face[e], face[(e + 1) % 3]);
                const Point3& p = shell.points[face[e]];
                sum[0] += p.x;
                sum[1] += p.y;
                sum[2] += p.z;
            }
    ASSERT_FALSE(rim.empty());
    const double n = static_cast<double>(rim.size());
    const int apex = static_cast<int>(shell.points.size());
    shell.addPoint(Point3(sum[0] / n, sum[1] / n, sum[2] / n));
    for (const auto& [a, b] : rim)
        shell.addFace(IndexTriple(b, a, apex));
    double volume = 0.0;
    for (const IndexTriple& face : shell.faces)
    {
        const Point3& p = shell.points[face[0]];
        const Point3& q = shell.points[face[1]];
        const Point3& r = shell.points[face[2]];
        volume +=
            p.x * (q.y * r.z - q.z * r.y) - p.y * (q.x * r.z - q.z * r.x) + p.z * (q.x * r.y - q.y * r.x);
    }
    if (volume < 0.0)
        for (IndexTriple& face : shell.faces)
            face = IndexTriple(face[0], face[2], face[1]);
    model.bottomMesh = shell;
    model.closedBottom = true;
    model.refreshPolyData();
}

// One fixture segment in the templates' "asa" folder for the scope (the other tests need none).
class OneFixtureSegment
{
public:
    explicit OneFixtureSegment(const double bounds[6])
        : m_folder(crownShapeData().path() / "templates" / "asa")
    {
        std::filesystem::create_directories(m_folder);
        writeBoxStl((m_folder / "ASAFixture_1.stl").string(), bounds);
    }
    ~OneFixtureSegment()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }
    OneFixtureSegment(const OneFixtureSegment&) = delete;
    OneFixtureSegment& operator=(const OneFixtureSegment&) = delete;

private:
    std::filesystem::path m_folder;
    ScopedSetting m_segments{"CementedCrown", "ASAFixtureNumberOfSegments", "1"};
};

// A cemented crown on the real inner models of the export tests, with or without its unit's
// abutment.
class CrownExternalFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        crownShapeData();
        DetermineMaterial::clearAnswers();
    }
    void TearDown() override
    {
        unit.reset();
        DetermineMaterial::clearAnswers();
    }

    CementedCrownComp* addCrown(bool withAbutment)
    {
        unit = std::make_unique<ToothUnitComp>("ToothUnit", brandel::CaseId(kExternalFixtureCase),
                                               kExternalFixtureTooth);
        if (withAbutment)
            unit->addChild(new TitaniumAbutmentComp("Abutment", brandel::CaseId(kExternalFixtureCase),
                                                    kExternalFixtureTooth, false));
        auto* crown =
            new CementedCrownComp("Crown", brandel::CaseId(kExternalFixtureCase), kExternalFixtureTooth);
        unit->addChild(crown);
        CementedCrownSolid& solid = *crown->getSolid();
        wireRealModels(*solid.innerSolid, innerModels, innerProfile, innerBore, fixtureAbutment());
        solid.innerMargin = &innerModels.margin;
        crown->updateExportTransforms();
        return crown;
    }

    TempFolder folder{"CrownExternalFixture"};
    OcclusionFixture innerModels{1};
    OcclusalProfile innerProfile{true};
    CounterBore innerBore;
    std::unique_ptr<ToothUnitComp> unit;
};

TEST_F(CrownExternalFixture, ACrownWithoutItsUnitsAbutmentWritesNothing)
{
    for (bool inUnit : {false, true})
    {
        SCOPED_TRACE(inUnit ? "unit without abutment" : "no unit");
        std::unique_ptr<CementedCrownComp> loose;
        CementedCrownComp* crown = nullptr;
        if (inUnit)
            crown = addCrown(false);
        else
        {
            loose = std::make_unique<CementedCrownComp>("Crown", brandel::CaseId(kExternalFixtureCase),
                                                        kExternalFixtureTooth);
            crown = loose.get();
        }
        geometry_support::LogCapture log(kLogger);
        CrownExternalFixtureView view("CrownExternalFixtureView", crown);
        const std::string path = folder.file("missing.stl");
        EXPECT_FALSE(view.definition(path));
        EXPECT_FALSE(fs::exists(path));
        EXPECT_EQ(
            log.messagesAt("ERROR"),
            std::vector<std::string>{"Failed to save Crown ExternalFixture STL file! ToothUnit component or "
                                     "abutment component missing."});
    }
}

// A crown whose shell is closed: without a margin the fixture rule puts the crown's lowest point 9.5
// ("ASAFixtureToCrownHeight") below the origin (the unit's transforms are the identity), so a box
// whose top lies a little above that point has the crown's lowest part cut out of it.
TEST_F(CrownExternalFixture, AClosedCrownGivesAClosedFixtureWithTheCrownCutOut)
{
    for (bool counterbore : {false, true})
    {
        SCOPED_TRACE(counterbore ? "counterbore on" : "counterbore off");
        CementedCrownComp* crown = addCrown(true);
        CementedCrownSolid& solid = *crown->getSolid();
        closeCrownShell(*solid.crown);
        solid.counterboreEnabled = counterbore;
        solid.forceUpdate = true;
        double crownBounds[6];
        solid.crown->polyData->GetBounds(crownBounds);
        // A top height that meets no vertex row of the shell.
        const double top = -9.5 + 0.37 * (crownBounds[3] - crownBounds[2]);
        const double box[6] = {-1.0, 1.0, -12.0, top, -1.0, 1.0};
        const OneFixtureSegment segment(box);

        geometry_support::LogCapture log(kLogger);
        CrownExternalFixtureView view("CrownExternalFixtureView", crown);
        const std::string path = folder.file("fixture.stl");
        ASSERT_TRUE(view.definition(path));
        EXPECT_EQ(log.messagesAt("INFO"),
                  std::vector<std::string>{"Crown External Fixture STL file created."});
        EXPECT_TRUE(log.messagesAt("ERROR").empty());
        EXPECT_EQ(solid.counterboreEnabled, counterbore);

        const vtkSmartPointer<vtkPolyData> fixture = readStlBack(path);
        EXPECT_EQ(openEdges(fixture), 0) << "the fixture is closed";
        EXPECT_GT(fixture->GetNumberOfCells(), 12)
            << "more than the box's own triangles: the crown is cut out";
        double bounds[6];
        fixture->GetBounds(bounds);
        for (int k = 0; k < 6; ++k)
            EXPECT_NEAR(bounds[k], box[k], 1e-4) << "the segment keeps its outline, bound " << k;
        std::filesystem::remove(path);
    }
}

// Without the fixture segments in the data folder (and on a statistical crown whose shell is open at
// its margin) no fixture can be built: that is a failed file, not an empty one counted as written.
TEST_F(CrownExternalFixture, AFixtureThatCannotBeBuiltIsAFailureAndTheCounterboreSwitchComesBack)
{
    for (bool counterbore : {false, true})
    {
        SCOPED_TRACE(counterbore ? "counterbore on" : "counterbore off");
        CementedCrownComp* crown = addCrown(true);
        crown->getSolid()->counterboreEnabled = counterbore;
        geometry_support::LogCapture log(kLogger);
        geometry_support::LogCapture crownLog("morvane.zpr.components.cementedcrowncomp");
        CrownExternalFixtureView view("CrownExternalFixtureView", crown);
        const std::string path = folder.file("fixture.stl");
        EXPECT_FALSE(view.definition(path));
        EXPECT_FALSE(fs::exists(path));
        EXPECT_EQ(log.messagesAt("ERROR"),
                  std::vector<std::string>{"Failed to save Crown ExternalFixture STL file!"});
        EXPECT_EQ(crownLog.messagesAt("ERROR").size(), 1u) << "the crown says why";
        EXPECT_EQ(crown->getSolid()->counterboreEnabled, counterbore);
    }
}

TEST_F(CrownExternalFixture, TheViewAnswersItsTypeAndWritesNothingOnTheStreamRoad)
{
    CementedCrownComp* crown = addCrown(true);
    CrownExternalFixtureView view("CrownExternalFixtureView", crown);
    EXPECT_EQ(view.getTypeId(), 9178);
    EXPECT_TRUE(view.isA(9178));
    std::ostringstream out;
    EXPECT_TRUE(view.runOnStream(out));
    EXPECT_EQ(out.str(), "");
}

} // namespace
} // namespace KTV::test
