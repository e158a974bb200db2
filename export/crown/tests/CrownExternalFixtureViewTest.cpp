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
#include <vtkAppendPolyData.h>
#include <vtkCleanPolyData.h>
#include <vtkClipClosedSurface.h>
#include <vtkCubeSource.h>
#include <vtkLinearSubdivisionFilter.h>
#include <vtkMassProperties.h>
#include <vtkNew.h>
#include <vtkPlane.h>
#include <vtkPlaneCollection.h>
#include <vtkPolyData.h>
#include <vtkSTLWriter.h>
#include <vtkTransform.h>
#include <vtkTransformPolyDataFilter.h>
#include <vtkTriangleFilter.h>

#include <algorithm>
#include <array>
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

// The closed boxes (xmin, xmax, ymin, ymax, zmin, zmax) as one text STL file, each of their triangles
// split into 4^subdivisions.
void writeTessellatedBoxesStl(const std::string& path, const std::vector<std::array<double, 6>>& boxes,
                              int subdivisions)
{
    vtkNew<vtkAppendPolyData> all;
    for (const std::array<double, 6>& bounds : boxes)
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
        vtkAlgorithm* box = subdivisions > 0 ? static_cast<vtkAlgorithm*>(split) : triangles;
        box->Update();
        vtkNew<vtkPolyData> copy;
        copy->DeepCopy(vtkPolyData::SafeDownCast(box->GetOutputDataObject(0)));
        all->AddInputData(copy);
    }
    vtkNew<vtkSTLWriter> writer;
    writer->SetInputConnection(all->GetOutputPort());
    writer->SetFileName(path.c_str());
    writer->Write();
}

// One fixture segment in the templates' "asa" folder for the scope (the other tests need none): the
// box, or two boxes through each other in one file (a segment that is no solid).
class OneFixtureSegment
{
public:
    explicit OneFixtureSegment(const double bounds[6], int subdivisions = 0, const double* crossing = nullptr)
        : m_folder(crownShapeData().path() / "templates" / "asa")
    {
        std::filesystem::create_directories(m_folder);
        std::vector<std::array<double, 6>> boxes{
            {bounds[0], bounds[1], bounds[2], bounds[3], bounds[4], bounds[5]}};
        if (crossing)
            boxes.push_back({crossing[0], crossing[1], crossing[2], crossing[3], crossing[4], crossing[5]});
        writeTessellatedBoxesStl((m_folder / "ASAFixture_1.stl").string(), boxes, subdivisions);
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

// The plain and the screw-access external fixture views, with their loggers, success and failure
// messages.
struct FixtureView
{
    const char* name;
    const char* logger;
    const char* created;
    const char* failed;
    std::function<bool(CementedCrownComp*, const std::string&)> write;
};

const std::vector<FixtureView>& fixtureViews()
{
    static const std::vector<FixtureView> views = {
        {"plain view", kLogger, "Crown External Fixture STL file created.",
         "Failed to save Crown ExternalFixture STL file!",
         [](CementedCrownComp* c, const std::string& p)
         { return CrownExternalFixtureView("CrownExternalFixtureView", c).definition(p); }},
        {"screw-access view", "morvane.zpr.components.AsaCrownExternalFixtureView",
         "ASA Crown External Fixture STL file created.", "Failed to save ASA Crown ExternalFixture STL file!",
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

// The box (xmin, xmax, ymin, ymax, zmin, zmax) the fixture keeps of its segment: the part below the
// fixture's cut at y = 0.1.
std::array<double, 6> keptOfBox(const double box[6])
{
    return {box[0], box[1], box[2], std::min(box[3], 0.1), box[4], box[5]};
}

// The volume of the closed shell inside the box (mm^3): the shell cut by the box's six planes, each
// cut closed by VTK's closed-surface clip (a convex clip, apart from any boolean).
double shellVolumeWithin(vtkPolyData* shell, const std::array<double, 6>& box)
{
    vtkNew<vtkPlaneCollection> planes;
    for (int axis = 0; axis < 3; ++axis)
        for (int side = 0; side < 2; ++side)
        {
            double origin[3] = {0.0, 0.0, 0.0};
            double normal[3] = {0.0, 0.0, 0.0};
            origin[axis] = box[2 * axis + side];
            normal[axis] = side == 0 ? 1.0 : -1.0;
            vtkNew<vtkPlane> plane;
            plane->SetOrigin(origin);
            plane->SetNormal(normal);
            planes->AddItem(plane);
        }
    vtkNew<vtkClipClosedSurface> clip;
    clip->SetInputData(shell);
    clip->SetClippingPlanes(planes);
    vtkNew<vtkTriangleFilter> triangles;
    triangles->SetInputConnection(clip->GetOutputPort());
    triangles->Update();
    return triangles->GetOutput()->GetNumberOfCells() == 0 ? 0.0 : shellVolume(triangles->GetOutput());
}

// The crown's shell where the fixture places it: its lowest point 9.5 ("ASAFixtureToCrownHeight")
// below the origin, as the fixture rule puts a crown without a margin (the unit's transforms are
// the identity).
vtkSmartPointer<vtkPolyData> crownAsPlaced(vtkPolyData* crown)
{
    double bounds[6];
    crown->GetBounds(bounds);
    vtkNew<vtkTransform> shift;
    shift->Translate(0.0, -9.5 - bounds[2], 0.0);
    vtkNew<vtkTransformPolyDataFilter> move;
    move->SetInputData(crown);
    move->SetTransform(shift);
    move->Update();
    vtkSmartPointer<vtkPolyData> out = vtkSmartPointer<vtkPolyData>::New();
    out->DeepCopy(move->GetOutput());
    return out;
}

// The crowns the fixture is cut from: the templates' dome (0.16 mm across) in a plain box, and the
// 12 mm crown in a box of triangles nearer its own size.
struct CrownInBox
{
    const char* name;
    bool realSized;
    double halfWidth; // of the box across x and z
    int subdivisions; // of each box triangle into 4^subdivisions
};
const CrownInBox kSmallCrown{"templates' dome, plain box", false, 1.0, 0};
const CrownInBox kRealCrown{"12 mm crown, tessellated box", true, 8.0, 2};

// Writes the fixture of the crown with its box's top at topAtCrown of the crown's height above its
// lowest point through the view, and checks the file: written with the view's message, closed and
// 2-manifold at a 1e-4 mm weld, wound outward, the box's volume less the crown's inside it, and the
// box's outline (cut at y = 0.1).
void expectSoundFixture(CementedCrownComp* crown, const CrownInBox& row, double topAtCrown,
                        const FixtureView& fixtureView, const std::string& path)
{
    CementedCrownSolid& solid = *crown->getSolid();
    if (row.realSized)
        placeCrownOverInnerSolid(solid);
    closeCrownShell(*solid.crown);
    double crownBounds[6];
    solid.crown->polyData->GetBounds(crownBounds);
    const double top = -9.5 + topAtCrown * (crownBounds[3] - crownBounds[2]);
    const double w = row.halfWidth;
    const double box[6] = {-w, w, -12.0, top, -w, w};
    const OneFixtureSegment segment(box, row.subdivisions);
    const bool counterbore = solid.counterboreEnabled;

    geometry_support::LogCapture log(fixtureView.logger);
    geometry_support::LogCapture crownLog("morvane.zpr.components.cementedcrowncomp");
    ASSERT_TRUE(fixtureView.write(crown, path)) << ::testing::PrintToString(log.messagesAt("ERROR"))
                                                << ::testing::PrintToString(crownLog.messagesAt("ERROR"));
    EXPECT_EQ(log.messagesAt("INFO"), std::vector<std::string>{fixtureView.created});
    EXPECT_TRUE(log.messagesAt("ERROR").empty());
    EXPECT_TRUE(crownLog.messagesAt("ERROR").empty());
    EXPECT_EQ(solid.counterboreEnabled, counterbore);

    const MeshClosure closure = stlClosure(path);
    EXPECT_EQ(closure.boundaryEdges, 0) << closure.summary();
    EXPECT_EQ(closure.nonManifoldEdges, 0) << closure.summary();
    const std::array<double, 6> kept = keptOfBox(box);
    const double keptVolume = (kept[1] - kept[0]) * (kept[3] - kept[2]) * (kept[5] - kept[4]);
    const double cutOut = shellVolumeWithin(crownAsPlaced(solid.crown->polyData), kept);
    EXPECT_GT(cutOut, 0.0) << "the box's top lies part way up the crown";
    // The file's corners are floats: a millionth of the box's volume.
    EXPECT_NEAR(closure.signedVolume, keptVolume - cutOut, 1e-6 * keptVolume)
        << "the box less the crown inside it, wound outward";
    double bounds[6];
    readStlBack(path)->GetBounds(bounds);
    for (int k = 0; k < 6; ++k)
        EXPECT_NEAR(bounds[k], kept[k], 1e-4) << "the segment keeps its outline, bound " << k;
    std::filesystem::remove(path);
}

// A crown whose shell is closed, in a box whose top lies part way up the crown: the crown's lowest
// part is cut out of the box, over both views and both counterbore settings.
TEST_F(CrownExternalFixture, AClosedCrownGivesAClosedFixtureWithTheCrownCutOut)
{
    struct Row
    {
        const CrownInBox& crown;
        double topAtCrown; // the box's top: this share of the crown's height above its lowest point
    };
    const Row rows[] = {{kSmallCrown, 0.17}, {kSmallCrown, 0.37}, {kRealCrown, 0.37}};
    for (const FixtureView& fixtureView : fixtureViews())
        for (const Row& row : rows)
            for (bool counterbore : {false, true})
            {
                SCOPED_TRACE(std::string(fixtureView.name) + ", " + row.crown.name + ", top at " +
                             std::to_string(row.topAtCrown) +
                             (counterbore ? ", counterbore on" : ", counterbore off"));
                CementedCrownComp* crown = addCrown(true);
                crown->getSolid()->counterboreEnabled = counterbore;
                crown->getSolid()->forceUpdate = true;
                expectSoundFixture(crown, row.crown, row.topAtCrown, fixtureView, folder.file("fixture.stl"));
            }
}

// One crown a test: the two crowns' sweeps run side by side.
class CrownExternalFixtureSweep : public CrownExternalFixture, public ::testing::WithParamInterface<bool>
{
};

// The box's top swept up the crown, past the fixture's cut at y = 0.1 on the 12 mm crown: every
// height gives a sound fixture.
TEST_P(CrownExternalFixtureSweep, EveryCutHeightGivesASoundFixture)
{
    const CrownInBox& row = GetParam() ? kRealCrown : kSmallCrown;
    for (int step = 0; step < 12; ++step)
    {
        const double topAtCrown = 0.06 + 0.08 * step;
        SCOPED_TRACE(std::string(row.name) + ", top at " + std::to_string(topAtCrown));
        CementedCrownComp* crown = addCrown(true);
        crown->getSolid()->forceUpdate = true;
        expectSoundFixture(crown, row, topAtCrown, fixtureViews().front(), folder.file("fixture.stl"));
    }
}

INSTANTIATE_TEST_SUITE_P(Crowns, CrownExternalFixtureSweep, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info)
                         { return std::string(info.param ? "RealSizedCrown" : "TemplatesDome"); });

// A crown whose shell is open at its margin, or a segment of two boxes through each other (closed and
// manifold, but no solid), gives no fixture: the crown says why, the view fails and writes nothing.
TEST_F(CrownExternalFixture, ACrownOrSegmentThatIsNoSolidGivesNoFixture)
{
    struct Case
    {
        const char* name;
        bool closedCrown;
        bool crossingSegment;
        const char* why;
    };
    const Case cases[] = {
        {"open crown", false, false,
         "CementedCrownComp::buildAsaFixture: crown surface is empty, open or not manifold"},
        {"segment crossing itself", true, true, ": the solid intersects itself"}};
    for (const FixtureView& fixtureView : fixtureViews())
        for (const Case& c : cases)
        {
            SCOPED_TRACE(std::string(fixtureView.name) + ", " + c.name);
            CementedCrownComp* crown = addCrown(true);
            CementedCrownSolid& solid = *crown->getSolid();
            if (c.closedCrown)
                closeCrownShell(*solid.crown);
            solid.forceUpdate = true;
            double crownBounds[6];
            solid.crown->polyData->GetBounds(crownBounds);
            const double top = -9.5 + 0.37 * (crownBounds[3] - crownBounds[2]);
            const double box[6] = {-1.0, 1.0, -12.0, top, -1.0, 1.0};
            const double crossing[6] = {0.5, 1.5, -11.0, -10.0, 0.5, 1.5};
            const OneFixtureSegment segment(box, 0, c.crossingSegment ? crossing : nullptr);

            geometry_support::LogCapture log(fixtureView.logger);
            geometry_support::LogCapture crownLog("morvane.zpr.components.cementedcrowncomp");
            const std::string path = folder.file("fixture.stl");
            EXPECT_FALSE(fixtureView.write(crown, path));
            EXPECT_FALSE(fs::exists(path));
            EXPECT_EQ(log.messagesAt("ERROR"), std::vector<std::string>{fixtureView.failed});
            EXPECT_TRUE(log.messagesAt("INFO").empty());
            const std::vector<std::string> errors = crownLog.messagesAt("ERROR");
            ASSERT_EQ(errors.size(), 1u);
            EXPECT_NE(errors[0].find(c.why), std::string::npos) << errors[0];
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
