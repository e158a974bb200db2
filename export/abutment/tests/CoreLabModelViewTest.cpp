// The core lab model: the core surface on a base grown from the margin, with an implant post below,
// built on a known ring and on the real abutment, read back by VTK.
#include "components/abutments/TitaniumAbutmentComp.h"
#include "export/abutment/ExportCoreLabModelView.h"
#include "export/abutment/tests/AbutmentExportFixtures.h"
#include "geometry/mesh/TriangleMesh.h"
#include "geometry/tests/LogCapture.h"
#include "services/Config.h"
#include "services/tests/ScopedSetting.h"

#include "TempFolder.h"
#include "export/views/tests/StlReadBack.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace KTV::test
{
namespace
{

constexpr int kCoreLabCase = 6161;
constexpr int kCoreLabTooth = 30;

// n points of the ring of radius r at height y (not closed).
std::vector<Point3> ring(int n, double r, double y)
{
    std::vector<Point3> points;
    for (int i = 0; i < n; ++i)
    {
        const double a = 2.0 * M_PI * i / n;
        points.emplace_back(r * std::cos(a), y, r * std::sin(a));
    }
    return points;
}

bool hasVertexNear(const TriangleMesh& mesh, const Point3& p, double tolerance = 1e-9)
{
    for (const Point3& v : mesh.vertexList())
        if (v.distance(p) <= tolerance)
            return true;
    return false;
}

// The built-in settings: flat base, no taper, a post of diameter 2 and length 6 with 41 points.
class CoreLabModelView : public ::testing::Test
{
protected:
    void SetUp() override { abutment.prepareExportPlacement(); }
    // Puts the changed settings back, the last change first.
    void TearDown() override
    {
        while (!changed.empty())
            changed.pop_back();
    }
    void set(const std::string& key, const char* value)
    {
        changed.push_back(std::make_unique<ScopedSetting>("Export", key, value));
        ASSERT_EQ(Config::getString("Export", key), value);
    }

    std::vector<std::unique_ptr<ScopedSetting>> changed;
    TempFolder folder{"CoreLabModelView"};
    TitaniumAbutmentComp abutment{"Abutment", brandel::CaseId(kCoreLabCase), kCoreLabTooth, false};
    ExportCoreLabModelView view{"ExportCoreLabModelStlView", &abutment};
};

TEST_F(CoreLabModelView, FourteenMarginPointsGetNoBaseFifteenDo)
{
    LogCapture log("morvane.zpr.components.exportcorelabmodelview");
    std::vector<Point3> few = ring(14, 3.0, -2.0);
    TriangleMesh none;
    EXPECT_EQ(view.buildBase(few, none), -1);
    EXPECT_EQ(none.getNumberOfTriangles(), 0);
    EXPECT_EQ(log.messagesAt("ERROR"),
              std::vector<std::string>{"ExportCoreLabModelView: Problem Margin boundary!"});

    std::vector<Point3> enough = ring(15, 3.0, -2.0);
    TriangleMesh base;
    EXPECT_EQ(view.buildBase(enough, base), 0);
    EXPECT_EQ(enough.size(), 16u) << "closed by repeating the first point";
    EXPECT_GT(base.getNumberOfTriangles(), 0);
}

// Defaults: points at or below y = 0 go straight up to y = 0; a point above moves to 2y + height.
TEST_F(CoreLabModelView, BaseLoopFollowsHeightAndTaper)
{
    std::vector<Point3> margin = ring(20, 3.0, -2.0);
    margin[5].y = 0.5;
    const std::vector<Point3> original = margin;
    TriangleMesh plain;
    ASSERT_EQ(view.buildBase(margin, plain), 0);
    for (std::size_t i = 0; i < original.size(); ++i)
    {
        const Point3 p = original[i];
        EXPECT_TRUE(hasVertexNear(plain, Point3(p.x, p.y <= 0.0 ? 0.0 : 2.0 * p.y, p.z))) << i;
    }

    // Height 1 and taper 45 degrees: (3, -2, 0) rises by h = 3 and moves 3 towards the axis.
    set("CoreLabModeBaseHeight", "1");
    set("CoreLabModeTaperAngle", "45");
    std::vector<Point3> tapered = ring(20, 3.0, -2.0);
    TriangleMesh mesh;
    ASSERT_EQ(view.buildBase(tapered, mesh), 0);
    EXPECT_TRUE(hasVertexNear(mesh, Point3(0.0, 1.0, 0.0), 1e-9));
}

// The post: circles of the frame at z = -height and -(height + length); the titanium export frame's
// z is (0, -1, 0), so they lie at y = height and y = height + length.
TEST_F(CoreLabModelView, PostIsACylinderBelowTheBase)
{
    const struct
    {
        double height;
        double length;
    } rows[] = {{0.0, 6.0}, {2.0, 6.0}};
    for (const auto& row : rows)
    {
        TriangleMesh post;
        ASSERT_EQ(view.addPost(post, row.height, 2.0, row.length), 0);
        EXPECT_EQ(post.getNumberOfVertices() >= 82, true);
        double low = 1e300, high = -1e300, radius = 0.0;
        for (const Point3& v : post.vertexList())
        {
            low = std::min(low, v.y);
            high = std::max(high, v.y);
            radius = std::max(radius, std::hypot(v.x, v.z));
        }
        EXPECT_NEAR(low, row.height, 1e-9);
        EXPECT_NEAR(high, row.height + row.length, 1e-9);
        EXPECT_NEAR(radius, 1.0, 1e-9);
    }
}

TEST_F(CoreLabModelView, LabModelHoldsTheCoreSurfaceBaseAndPost)
{
    RealSolidModels real(*abutment.getSolid());
    const std::string path = folder.file("case/6161-30a_corelabmodel.stl");
    LogCapture log("morvane.zpr.components.exportcorelabmodelview");
    ASSERT_TRUE(view.run(path));
    EXPECT_EQ(log.messagesAt("INFO"), std::vector<std::string>{"Core Lab model file created."});
    vtkSmartPointer<vtkPolyData> surface = readStlBack(path);
    EXPECT_TRUE(abutment.getSolid()->resolution.cutEnabled) << "the cut is on again";
    abutment.getSolid()->setCBoreCutEnabled(false);
    const int core = abutment.getSolid()->getMesh()->getNumberOfTriangles();
    EXPECT_GT(surface->GetNumberOfCells(), core);
    double bounds[6];
    surface->GetBounds(bounds);
    EXPECT_NEAR(bounds[3], 6.0, 1e-4) << "the post's far end";
    // The base meets the core surface across the margin: the model is closed and outward as written.
    const MeshClosure closure = stlClosure(path, 1e-6);
    EXPECT_TRUE(closure.isClosedSolid()) << closure.summary();
    EXPECT_EQ(normalsAgainstWinding(path), 0);
}

TEST_F(CoreLabModelView, InvalidSolidAndMissingFolderAreFailures)
{
    LogCapture log("morvane.zpr.components.exportcorelabmodelview");
    EXPECT_FALSE(view.run(folder.file("invalid.stl")));
    EXPECT_FALSE(view.run("/proc/no-such/lab.stl"));
    EXPECT_EQ(
        log.messagesAt("ERROR"),
        (std::vector<std::string>{
            "ExportCoreLabModelView: Problem Abutment Solid Model!",
            "ExportCoreLabModelView::definition - Could not find and create the case Viewer directory!"}));
}

} // namespace
} // namespace KTV::test
