// The external fixture views (plain and screw-access) on real cemented crowns in their tooth unit: the
// written fixture, the failures with their messages, no file left behind, and the counterbore switch
// afterwards.
#include "export/crown/CrownExternalFixtureView.h"
#include "components/abutments/TitaniumAbutmentComp.h"
#include "components/crowns/CementedCrownComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "data/material/DetermineMaterial.h"
#include "design/features/CObj3D.h"
#include "design/lsmcrown/LSMCrown.h"
#include "design/solids/CementedCrownSolid.h"
#include "export/crown/asa/AsaCrownExternalFixtureView.h"
#include "geometry/mesh/MeshClosure.h"
#include "services/tests/ScopedSetting.h"

#include "export/abutment/tests/AbutmentExportFixtures.h"
#include "export/crown/tests/CrownUnitFixture.h"
#include "export/views/tests/StlReadBack.h"
#include "geometry/tests/LogCapture.h"

#include <gtest/gtest.h>
#include <vtkCleanPolyData.h>
#include <vtkCubeSource.h>
#include <vtkLinearSubdivisionFilter.h>
#include <vtkMassProperties.h>
#include <vtkNew.h>
#include <vtkPolyData.h>
#include <vtkSTLWriter.h>
#include <vtkTriangleFilter.h>

#include <algorithm>
#include <filesystem>
#include <functional>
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

// The closed box (xmin, xmax, ymin, ymax, zmin, zmax) as a text STL file, each of its triangles split
// into 4^subdivisions.
void writeTessellatedBoxStl(const std::string& path, const double bounds[6], int subdivisions)
{
    vtkNew<vtkCubeSource> cube;
    cube->SetBounds(bounds[0], bounds[1], bounds[2], bounds[3], bounds[4], bounds[5]);
    vtkNew<vtkTriangleFilter> triangles;
    triangles->SetInputConnection(cube->GetOutputPort());
    vtkNew<vtkCleanPolyData> merged;
    merged->SetInputConnection(triangles->GetOutputPort());
    vtkNew<vtkLinearSubdivisionFilter> split;
    split->SetInputConnection(merged->GetOutputPort());
    split->SetNumberOfSubdivisions(subdivisions);
    vtkNew<vtkSTLWriter> writer;
    writer->SetInputConnection(subdivisions > 0 ? split->GetOutputPort() : triangles->GetOutputPort());
    writer->SetFileName(path.c_str());
    writer->Write();
}

// One fixture segment in the templates' "asa" folder for the scope (the other tests need none).
class OneFixtureSegment
{
public:
    explicit OneFixtureSegment(const double bounds[6], int subdivisions = 0)
        : m_folder(crownShapeData().path() / "templates" / "asa")
    {
        std::filesystem::create_directories(m_folder);
        writeTessellatedBoxStl((m_folder / "ASAFixture_1.stl").string(), bounds, subdivisions);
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

// The plain and the screw-access external fixture views, with their loggers and success messages.
struct FixtureView
{
    const char* name;
    const char* logger;
    const char* created;
    std::function<bool(CementedCrownComp*, const std::string&)> write;
};

const std::vector<FixtureView>& fixtureViews()
{
    static const std::vector<FixtureView> views = {
        {"plain view", kLogger, "Crown External Fixture STL file created.",
         [](CementedCrownComp* c, const std::string& p)
         { return CrownExternalFixtureView("CrownExternalFixtureView", c).definition(p); }},
        {"screw-access view", "morvane.zpr.components.AsaCrownExternalFixtureView",
         "ASA Crown External Fixture STL file created.",
         [](CementedCrownComp* c, const std::string& p)
         { return AsaCrownExternalFixtureView("AsaCrownExternalFixtureView", c).definition(p); }},
    };
    return views;
}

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

// The volume of the closed crown shell (mm^3).
double shellVolume(vtkPolyData* shell)
{
    vtkNew<vtkMassProperties> mass;
    mass->SetInputData(shell);
    mass->Update();
    return mass->GetVolume();
}

// A crown whose shell is closed: without a margin the fixture rule puts the crown's lowest point 9.5
// ("ASAFixtureToCrownHeight") below the origin (the unit's transforms are the identity), so a box
// whose top lies part way up the crown has the crown's lowest part cut out of it. VTK's boolean
// splits each box triangle the cut crosses on its own: the rows keep that split sound (a small crown
// in a plain box cut low, a 12 mm crown in a box of triangles nearer its own size).
TEST_F(CrownExternalFixture, AClosedCrownGivesAClosedFixtureWithTheCrownCutOut)
{
    struct Row
    {
        const char* name;
        bool realSized;
        double halfWidth;  // of the box across x and z
        int subdivisions;  // of each box triangle into 4^subdivisions
        double topAtCrown; // the box's top: this share of the crown's height above its lowest point
    };
    const Row rows[] = {{"templates' dome, plain box", false, 1.0, 0, 0.17},
                        {"12 mm crown, tessellated box", true, 8.0, 2, 0.37}};
    for (const FixtureView& fixtureView : fixtureViews())
        for (const Row& row : rows)
            for (bool counterbore : {false, true})
            {
                SCOPED_TRACE(std::string(fixtureView.name) + ", " + row.name +
                             (counterbore ? ", counterbore on" : ", counterbore off"));
                CementedCrownComp* crown = addCrown(true);
                CementedCrownSolid& solid = *crown->getSolid();
                if (row.realSized)
                    placeCrownOverInnerSolid(solid);
                closeCrownShell(*solid.crown);
                solid.counterboreEnabled = counterbore;
                solid.forceUpdate = true;
                double crownBounds[6];
                solid.crown->polyData->GetBounds(crownBounds);
                const double top = -9.5 + row.topAtCrown * (crownBounds[3] - crownBounds[2]);
                const double w = row.halfWidth;
                const double box[6] = {-w, w, -12.0, top, -w, w};
                const OneFixtureSegment segment(box, row.subdivisions);

                geometry_support::LogCapture log(fixtureView.logger);
                const std::string path = folder.file("fixture.stl");
                ASSERT_TRUE(fixtureView.write(crown, path)) << log.messagesAt("ERROR").size() << " errors";
                EXPECT_EQ(log.messagesAt("INFO"), std::vector<std::string>{fixtureView.created});
                EXPECT_TRUE(log.messagesAt("ERROR").empty());
                EXPECT_EQ(solid.counterboreEnabled, counterbore);

                const MeshClosure closure = stlClosure(path);
                EXPECT_EQ(closure.boundaryEdges, 0) << closure.summary();
                EXPECT_EQ(closure.nonManifoldEdges, 0) << closure.summary();
                const double boxVolume = 4.0 * w * w * (top + 12.0);
                EXPECT_LT(closure.signedVolume, boxVolume) << "the crown is cut out";
                EXPECT_GT(closure.signedVolume, boxVolume - shellVolume(solid.crown->polyData))
                    << "no more than the crown is cut out, and the solid winds outward";
                double bounds[6];
                readStlBack(path)->GetBounds(bounds);
                for (int k = 0; k < 6; ++k)
                    EXPECT_NEAR(bounds[k], box[k], 1e-4) << "the segment keeps its outline, bound " << k;
                std::filesystem::remove(path);
            }
}

// A box cut higher up the small dome: VTK's boolean lays the split top triangles over each other
// (edges used twice the same way), a holder that is no solid. It is refused, not written.
TEST_F(CrownExternalFixture, AFixtureTheBooleanLeavesNonManifoldIsRefused)
{
    for (const FixtureView& fixtureView : fixtureViews())
        for (bool counterbore : {false, true})
        {
            SCOPED_TRACE(std::string(fixtureView.name) +
                         (counterbore ? ", counterbore on" : ", counterbore off"));
            CementedCrownComp* crown = addCrown(true);
            CementedCrownSolid& solid = *crown->getSolid();
            closeCrownShell(*solid.crown);
            solid.counterboreEnabled = counterbore;
            solid.forceUpdate = true;
            double crownBounds[6];
            solid.crown->polyData->GetBounds(crownBounds);
            const double top = -9.5 + 0.37 * (crownBounds[3] - crownBounds[2]);
            const double box[6] = {-1.0, 1.0, -12.0, top, -1.0, 1.0};
            const OneFixtureSegment segment(box);

            geometry_support::LogCapture log(fixtureView.logger);
            const std::string path = folder.file("fixture.stl");
            EXPECT_FALSE(fixtureView.write(crown, path));
            EXPECT_FALSE(fs::exists(path));
            const std::vector<std::string> errors = log.messagesAt("ERROR");
            ASSERT_EQ(errors.size(), 1u);
            EXPECT_EQ(errors[0].rfind("Refusing to write fixture.stl: not a closed solid, 0 open loops, ", 0),
                      0u)
                << errors[0];
            EXPECT_EQ(errors[0].find(" 0 non-manifold edges"), std::string::npos) << errors[0];
            EXPECT_TRUE(log.messagesAt("INFO").empty());
            EXPECT_EQ(solid.counterboreEnabled, counterbore);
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
