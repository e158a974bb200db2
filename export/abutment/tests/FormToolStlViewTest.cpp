// The base STL views: machining post, pyramid, its top loop and corners on known meshes, and the
// base files of a real titanium abutment read back by VTK.
#include "components/abutments/AbutmentComp.h"
#include "components/abutments/TitaniumAbutmentComp.h"
#include "components/abutments/tests/AbutmentFixtures.h"
#include "components/outputs/vtkPolyToolComp.h"
#include "design/models/AbutmentOcclusion.h"
#include "design/solids/AbutmentSolid.h"
#include "export/abutment/TitaniumBaseStlView.h"
#include "export/abutment/TitaniumCoreStlView.h"
#include "export/abutment/ekv/EkvBaseStlView.h"
#include "export/abutment/ekv/EkvCoreStlView.h"
#include "export/abutment/tests/AbutmentExportFixtures.h"
#include "geometry/mesh/MeshClosure.h"
#include "geometry/mesh/TriangleMesh.h"
#include "geometry/tests/LogCapture.h"
#include "geometry/tests/MeshSelfIntersections.h"
#include "geometry/transforms/PointTransforms.h"
#include "geometry/transforms/Transformer.h"
#include "geometry/vocabulary/CoordinateFrame.h"
#include "services/Config.h"

#include "TempFolder.h"
#include "export/views/tests/StlReadBack.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace KTV::test
{
namespace
{

constexpr int kFormToolCase = 6363;
constexpr int kFormToolTooth = 9;
const char* const kTitaniumLogger = "morvane.zpr.components.titaniumbasestlview";
const char* const kHealingLogger = "morvane.zpr.components.ekvbasestlview";

template <class Kind> class Opened : public Kind
{
public:
    using AbutmentComp::m_blank;
    using AbutmentComp::m_exportFrame;
    using AbutmentComp::m_interface;
    using AbutmentComp::m_interfaceCapped;
    using Kind::Kind;
};
using OpenTitanium = Opened<TitaniumAbutmentComp>;
using OpenHealing = Opened<PlainHealingAbutment>;

// Counterbore 2.5, blank 6, margin top 2 and abutment height 8; corners 3 to 6 of the occlusion.
template <class Abutment> void giveSizes(Abutment& abutment, bool healing, double blankHeight = 6.0)
{
    // The export frame of titanium and healing abutments: frame height w at export y = -w.
    abutment.m_exportFrame =
        CoordinateFrame(Vector3(1, 0, 0), Vector3(0, 0, 1), Vector3(0, -1, 0), Point3(0, 0, 0));
    abutment.m_interface.cboreDia = 2.5;
    abutment.m_blank.height = blankHeight;
    if (healing)
    {
        abutment.healingExportValues()[4] = 2.0;
        abutment.healingExportValues()[0] = 8.0;
    }
    else
    {
        auto& titanium = dynamic_cast<TitaniumAbutmentComp&>(static_cast<AbutmentComp&>(abutment));
        titanium.coreMaxHeight = 2.0;
        titanium.setMaxAbutmentHeight(8.0);
    }
}

void setCorners(AbutmentComp& abutment, const std::vector<Point3>& corners)
{
    AbutmentOcclusion& occlusion = *abutment.getOcclusion();
    occlusion.core = nullptr; // the points stay as given
    occlusion.referencePoint3 = corners[0];
    occlusion.referencePoint4 = corners[1];
    occlusion.referencePoint5 = corners[2];
    occlusion.referencePoint6 = corners[3];
}

// The pyramid's corners at (x, y) of the abutment's export frame, 1 mm above the abutment.
template <class Abutment>
void setCornersAboveTheAbutment(Abutment& abutment, std::initializer_list<std::pair<double, double>> xy)
{
    const CoordinateFrame& frame = abutment.getExportFrame();
    const double above = abutment.maxAbutmentHeight() + 1.0;
    std::vector<Point3> placed;
    for (const auto& [x, y] : xy)
        placed.push_back(frame.toWorldPoint(Point3(x, y, above)));
    Transformer toModel = abutment.getExportMatrix(0);
    ASSERT_TRUE(toModel.invert());
    std::vector<Point3> corners;
    transformPoints(toModel, placed, corners);
    setCorners(abutment, corners);
}

// The form-tool case's titanium or healing abutment, given its sizes, and its base view.
class SizedAbutment
{
public:
    explicit SizedAbutment(bool healing) : m_healing(healing)
    {
        if (healing)
            giveSizes(m_healingPart, true);
        else
            giveSizes(m_titanium, false);
    }

    AbutmentComp& abutment() { return m_healing ? static_cast<AbutmentComp&>(m_healingPart) : m_titanium; }
    InterfaceParameters& interface()
    {
        return m_healing ? m_healingPart.m_interface : m_titanium.m_interface;
    }
    std::unique_ptr<FormToolStlViewBase> baseView()
    {
        if (m_healing)
            return std::make_unique<EkvBaseStlView>("EkvBaseStlView", &abutment());
        return std::make_unique<TitaniumBaseStlView>("TitaniumBaseStlView", &abutment());
    }

private:
    OpenTitanium m_titanium{"Abutment", brandel::CaseId(kFormToolCase), kFormToolTooth, false};
    OpenHealing m_healingPart{kFormToolCase, kFormToolTooth};
    bool m_healing;
};

// Two horizontal sheets over z in [-5, 5]: a high part at y = -7 for x in [-5, 0] and a low part
// at y = -3 for x in [0, 5].
TriangleMesh steppedSurface()
{
    TriangleMesh mesh;
    const double parts[2][3] = {{-5.0, 0.0, -7.0}, {0.0, 5.0, -3.0}};
    for (const auto& part : parts)
    {
        const int base = mesh.getNumberOfVertices();
        mesh.addVertex(Point3(part[0], part[2], -5.0));
        mesh.addVertex(Point3(part[1], part[2], -5.0));
        mesh.addVertex(Point3(part[1], part[2], 5.0));
        mesh.addVertex(Point3(part[0], part[2], 5.0));
        mesh.addTriangle(base, base + 1, base + 2);
        mesh.addTriangle(base, base + 2, base + 3);
    }
    return mesh;
}

// The triangles from index `first` on, with every vertex.
TriangleMesh trianglesFrom(const TriangleMesh& mesh, int first)
{
    TriangleMesh out;
    for (int i = 0; i < mesh.getNumberOfVertices(); ++i)
        out.addVertex(mesh.getVertex(i));
    for (int i = first; i < mesh.getNumberOfTriangles(); ++i)
    {
        int a, b, c;
        mesh.getTriangle(i, a, b, c);
        out.addTriangle(a, b, c);
    }
    return out;
}

// Open edges of the body once written and read back by VTK (coincident points merged).
int openEdgesOf(const TriangleMesh& body, const TempFolder& folder, const std::string& name)
{
    vtkPolyToolComp tool;
    const std::string path = folder.file(name);
    EXPECT_EQ(tool.writeStl(body, path), 0);
    vtkSmartPointer<vtkPolyData> surface = readStlBack(path);
    EXPECT_GT(surface->GetNumberOfCells(), 0);
    return openEdges(surface);
}

bool near(const Point3& a, const Point3& b)
{
    return std::fabs(a.x - b.x) < 1e-9 && std::fabs(a.y - b.y) < 1e-9 && std::fabs(a.z - b.z) < 1e-9;
}

void addDistinct(std::vector<Point3>& points, const Point3& p)
{
    for (const Point3& q : points)
        if (std::fabs(p.x - q.x) < 1e-9 && std::fabs(p.y - q.y) < 1e-9 && std::fabs(p.z - q.z) < 1e-9)
            return;
    points.push_back(p);
}

class FormToolStlView : public ::testing::Test
{
protected:
    void SetUp() override { useSiteSettings(folder, ""); }
    void TearDown() override { Session::reset(); }
    TempFolder folder{"FormToolStlView"};
};

TEST_F(FormToolStlView, PostIsAClosedCylinderFromTheMarginTopToTheLowerOfBlankAndAbutment)
{
    struct Case
    {
        int resolution;
        double blankHeight;
        double top;
    } cases[] = {{41, 6.0, 6.0}, {20, 6.0, 6.0}, {41, 12.0, 8.0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.resolution);
        OpenTitanium abutment("Abutment", brandel::CaseId(kFormToolCase), kFormToolTooth, false);
        giveSizes(abutment, false, c.blankHeight);
        TitaniumBaseStlView view("TitaniumBaseStlView", &abutment);
        view.resolution = c.resolution;
        TriangleMesh mesh;
        ASSERT_EQ(view.buildMachiningPost(mesh), 0);
        std::vector<Point3> rim[2];
        for (int i = 0; i < mesh.getNumberOfVertices(); ++i)
        {
            const Point3 v = mesh.getVertex(i);
            const double r = std::hypot(v.x, v.z);
            EXPECT_LE(r, 1.25 + 1e-9) << "cap centres lie inside the circle";
            const bool lower = std::fabs(v.y + 2.0) < 1e-9;
            EXPECT_TRUE(lower || std::fabs(v.y + c.top) < 1e-9) << v.y;
            if (std::fabs(r - 1.25) < 1e-9)
                addDistinct(rim[lower ? 0 : 1], v);
        }
        // n points per circle, the last repeating the first.
        EXPECT_EQ(rim[0].size(), static_cast<std::size_t>(c.resolution - 1));
        EXPECT_EQ(rim[1].size(), static_cast<std::size_t>(c.resolution - 1));
        EXPECT_EQ(openEdgesOf(mesh, folder, "post.stl"), 0);
        // Its caps wind against the side, and the whole faces outward.
        const MeshClosure closure = checkClosure(mesh);
        EXPECT_TRUE(closure.isClosedSolid()) << closure.summary();
    }
}

TEST_F(FormToolStlView, RadiusBelowAMicronFailsThePostAndStopsTheTools)
{
    struct Case
    {
        bool healing;
        const char* logger;
        const char* warning;
    } cases[] = {{false, kTitaniumLogger, " - Failed to generate machining post!\n"},
                 {true, kHealingLogger, " - Failed to generate EKV machining post!\n"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.logger);
        SizedAbutment sized(c.healing);
        sized.interface().cboreDia = 0.0;
        const std::unique_ptr<FormToolStlViewBase> view = sized.baseView();
        TriangleMesh mesh = steppedSurface();
        LogCapture log(c.logger);
        LogCapture tool("morvane.zpr.components.vtkpolytoolcomp");
        EXPECT_NE(view->addMachiningFormTools(mesh), 0);
        EXPECT_EQ(mesh.getNumberOfTriangles(), 4) << "neither post nor pyramid appended";
        EXPECT_EQ(log.messagesAt("WARN"), std::vector<std::string>{c.warning});
        EXPECT_EQ(tool.messagesAt("ERROR"), std::vector<std::string>{"Problem boundary curves !!!"});
    }
}

TEST_F(FormToolStlView, TopLoopRunsThroughTheCornersAndEdgeMidpoints)
{
    OpenTitanium abutment("Abutment", brandel::CaseId(kFormToolCase), kFormToolTooth, false);
    giveSizes(abutment, false);
    const Point3 p0(-2, -9, -2), p1(2, -9, -2), p2(-2, -9, 2), p3(2, -9, 2);
    setCorners(abutment, {p0, p1, p2, p3});
    TitaniumBaseStlView view("TitaniumBaseStlView", &abutment);
    TriangleMesh nothing;
    const Point3 m13(2, -9, 0), m23(0, -9, 2);

    struct Case
    {
        int count;
        bool reverse;
        std::size_t entries;
        std::size_t cornerAt;
        Point3 corner;
        bool mismatch;
    } cases[] = {{41, false, 41, 5, p3, false},
                 {41, true, 41, 5, p1, false},
                 {20, false, 17, 2, p3, true},
                 {9, false, 9, 1, p3, false},
                 {3, false, 9, 1, p3, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.count);
        LogCapture log(kTitaniumLogger);
        std::vector<Point3> loop{Point3(7, 7, 7)};
        ASSERT_EQ(view.GenPyramidTop(nothing, loop, c.count, c.reverse), 0);
        ASSERT_EQ(loop.size(), c.entries);
        EXPECT_TRUE(near(loop.front(), m13));
        EXPECT_TRUE(near(loop.back(), m13));
        EXPECT_TRUE(near(loop[c.cornerAt], c.corner));
        if (!c.reverse)
        {
            EXPECT_TRUE(near(loop[2 * c.cornerAt], m23));
        }
        const std::vector<std::string> infos = log.messagesAt("INFO");
        EXPECT_EQ(infos.size(), c.mismatch ? 1u : 0u);
        if (c.mismatch)
        {
            EXPECT_EQ(infos.front(), "AbutmentExportComp::GenPyramidTop: number of point mismatch!");
        }
    }
}

TEST_F(FormToolStlView, TinySegmentsOfTheLoopRepeatTheirEndPoint)
{
    OpenTitanium abutment("Abutment", brandel::CaseId(kFormToolCase), kFormToolTooth, false);
    giveSizes(abutment, false);
    // P1 and P3 coincide, so M13 lies on both and the first and last segments vanish.
    const Point3 p0(-2, -9, -2), p1(2, -9, 0), p2(-2, -9, 2);
    setCorners(abutment, {p0, p1, p2, p1});
    TitaniumBaseStlView view("TitaniumBaseStlView", &abutment);
    TriangleMesh nothing;
    LogCapture log(kTitaniumLogger);
    std::vector<Point3> loop;
    ASSERT_EQ(view.GenPyramidTop(nothing, loop, 17, false), 0);
    ASSERT_EQ(loop.size(), 17u);
    EXPECT_EQ(log.messagesAt("WARN"),
              std::vector<std::string>(2, "Waning AbutmentExportComp::GenPyramidTop: tiny line segment!"));
    for (std::size_t i : {1u, 2u, 15u, 16u})
        EXPECT_TRUE(near(loop[i], p1)) << i;
    EXPECT_TRUE(near(loop[6], p2));
}

TEST_F(FormToolStlView, CornersFollowTheTitaniumAndHealingRules)
{
    // Over the high part (hit -7, above mid 5), over the low part (hit -3), already below, missing.
    const std::vector<Point3> corners{Point3(-2, -9, -2), Point3(2, -9, -2), Point3(-2, -6, 2),
                                      Point3(2, -6, 9)};
    struct Case
    {
        bool healing;
        double y[4];
    } cases[] = {{false, {-7.0, -8.0, -6.0, -6.0}}, {true, {-7.0, -3.0, -7.0, -6.0}}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.healing);
        SizedAbutment sized(c.healing);
        setCorners(sized.abutment(), corners);
        const std::unique_ptr<FormToolStlViewBase> view = sized.baseView();
        TriangleMesh mesh = steppedSurface();
        std::vector<Point3> placed{Point3(1, 1, 1)};
        ASSERT_EQ(view->getPyramidTopCorners(mesh, placed), 0);
        ASSERT_EQ(placed.size(), 4u);
        for (int i = 0; i < 4; ++i)
        {
            EXPECT_NEAR(placed[i].y, c.y[i], 1e-9) << i;
            EXPECT_EQ(placed[i].x, corners[i].x);
            EXPECT_EQ(placed[i].z, corners[i].z);
        }
    }
}

TEST_F(FormToolStlView, PyramidJoinsTheCircleBelowThePostTopToTheCornerLoop)
{
    for (int resolution : {41, 20, 12})
    {
        SCOPED_TRACE(resolution);
        OpenTitanium abutment("Abutment", brandel::CaseId(kFormToolCase), kFormToolTooth, false);
        giveSizes(abutment, false);
        setCorners(abutment, {Point3(-2, -9, -2), Point3(2, -9, -2), Point3(-2, -9, 2), Point3(2, -9, 2)});
        TitaniumBaseStlView view("TitaniumBaseStlView", &abutment);
        view.resolution = resolution;
        TriangleMesh mesh = steppedSurface();
        LogCapture log(kTitaniumLogger);
        ASSERT_EQ(view.buildPyramid(mesh), 0);
        const TriangleMesh pyramid = trianglesFrom(mesh, 4);
        const int points = resolution == 20 ? 17 : 41;
        std::vector<Point3> circle;
        for (int i = 8; i < mesh.getNumberOfVertices(); ++i)
        {
            const Point3 v = mesh.getVertex(i);
            if (std::fabs(v.y + 6.0) < 1e-9 && std::fabs(std::hypot(v.x, v.z) - 1.25) < 1e-9)
                addDistinct(circle, v);
        }
        EXPECT_EQ(circle.size(), static_cast<std::size_t>(points - 1)) << "the circle at the post's top";
        EXPECT_EQ(openEdgesOf(pyramid, folder, "pyramid.stl"), 0);
        const MeshClosure closure = checkClosure(pyramid);
        EXPECT_TRUE(closure.isClosedSolid()) << closure.summary();
        const std::vector<std::string> debug = log.messagesAt("DEBUG");
        ASSERT_EQ(debug.size(), 2u);
        EXPECT_EQ(debug[0].rfind("After side(pyMesh) #nodes = ", 0), 0u);
        EXPECT_EQ(debug[1].rfind("After ends(pyMesh) #nodes = ", 0), 0u);
    }
}

// Triangles with all three corners on the plane y = planeY.
int trianglesOnPlane(const TriangleMesh& mesh, double planeY)
{
    int on = 0;
    for (int t = 0; t < mesh.getNumberOfTriangles(); ++t)
    {
        int a, b, c;
        mesh.getTriangle(t, a, b, c);
        on += std::fabs(mesh.getVertex(a).y - planeY) < 1e-9 &&
              std::fabs(mesh.getVertex(b).y - planeY) < 1e-9 &&
              std::fabs(mesh.getVertex(c).y - planeY) < 1e-9;
    }
    return on;
}

// With the pyramid offset 0 (the built-in value) the pyramid's circle is the post's top circle. A
// pyramid standing on the post (loop above) or hanging over it (loop below, the post piercing its
// loop cap) is joined with the post into one closed surface around both tools, where two shells
// would share the circle's edges between four triangles. With an offset the pyramid stands on a
// circle lower down the post, whose part above lies inside the pyramid: the post is kept up to that
// circle. A loop given running round the other way gives the same pyramid. None of the surfaces has
// crossing triangles.
TEST_F(FormToolStlView, PyramidOnThePostTopIsJoinedToItAsOneClosedSurface)
{
    struct Case
    {
        const char* offset;
        double loopHeight;
        double corner;    // the loop's corners at x, z = +-corner
        double postShare; // of the post's volume outside the pyramid
        bool postTopKept; // the post's top cap stays in the file
        bool mirrored;    // corners given mirrored, so the loop runs round the other way
    } cases[] = {{"0.0", 9.0, 2.0, 1.0, false, false},
                 {"0.0", 4.0, 2.0, 0.5, true, false},
                 {"0.5", 9.0, 2.0, 0.875, false, false},
                 {"0.0", 9.0, 2.0, 1.0, false, true},
                 {"0.0", 4.0, 2.0, 0.5, true, true}};
    std::map<std::string, double> pyramidVolumes; // of the cases given unmirrored
    for (const Case& c : cases)
    {
        const std::string name =
            std::string(c.offset) + " " + std::to_string(c.loopHeight) + " " + std::to_string(c.corner);
        SCOPED_TRACE(std::string(c.offset) + " " + std::to_string(c.loopHeight) + " " +
                     std::to_string(c.corner) + (c.mirrored ? " mirrored" : ""));
        useSiteSettings(folder, std::string("*Constants*FormToolPyramidOffset: ") + c.offset + "\n");
        OpenTitanium abutment("Abutment", brandel::CaseId(kFormToolCase), kFormToolTooth, false);
        giveSizes(abutment, false); // post from frame height 2 to 6, radius 1.25
        const double y = -c.loopHeight, d = c.corner, e = c.mirrored ? -c.corner : c.corner;
        setCorners(abutment, {Point3(-d, y, -e), Point3(d, y, -e), Point3(-d, y, e), Point3(d, y, e)});
        TitaniumBaseStlView view("TitaniumBaseStlView", &abutment);
        TriangleMesh post, pyramid, both;
        ASSERT_EQ(view.buildMachiningPost(post), 0);
        ASSERT_EQ(view.buildPyramid(pyramid), 0);
        ASSERT_EQ(view.addMachiningFormTools(both), 0);
        const double pyramidVolume = checkClosure(pyramid).signedVolume;
        // The mirrored pyramid is the mirror image: its side pairs the circle and the loop running
        // round the same way, never twisted through itself.
        if (c.mirrored)
            EXPECT_NEAR(pyramidVolume, pyramidVolumes.at(name), 1e-6);
        else
            pyramidVolumes[name] = pyramidVolume;
        const double postVolume = checkClosure(post).signedVolume;
        const double expected = pyramidVolume + c.postShare * postVolume;
        for (double weld : {1e-4, 1e-6})
        {
            const MeshClosure closure = checkClosure(both, weld);
            EXPECT_EQ(closure.boundaryEdges, 0) << weld << ": " << closure.summary();
            EXPECT_EQ(closure.nonManifoldEdges, 0) << weld << ": " << closure.summary();
            EXPECT_NEAR(closure.signedVolume, expected, 1e-9) << weld;
        }
        const int postTop = trianglesOnPlane(post, -6.0);
        EXPECT_GT(postTop, 0);
        EXPECT_EQ(trianglesOnPlane(both, -6.0), c.postTopKept ? postTop : 0);
        EXPECT_EQ(openEdgesOf(both, folder, "tools.stl"), 0);
        EXPECT_EQ(selfIntersectingPairs(both), 0);

        // Only the mesh holding the post gets the joined surface: a pyramid built on another mesh
        // of as many triangles is appended as it is.
        TriangleMesh elsewhere;
        ASSERT_EQ(view.buildMachiningPost(elsewhere), 0);
        TriangleMesh moved = post;
        for (int i = 0; i < moved.getNumberOfVertices(); ++i)
            moved.setVertex(i, moved.getVertex(i) + Vector3(50.0, 0.0, 0.0));
        const int before = moved.getNumberOfTriangles();
        ASSERT_EQ(view.buildPyramid(moved), 0);
        EXPECT_EQ(moved.getNumberOfTriangles(), before + pyramid.getNumberOfTriangles());
    }
}

// The solid angle subtended by the surface at p over 4 pi: 1 inside a closed outward surface, 0
// outside.
double windingNumber(const TriangleMesh& surface, const Point3& p)
{
    double sum = 0.0;
    for (int t = 0; t < surface.getNumberOfTriangles(); ++t)
    {
        int i, j, k;
        surface.getTriangle(t, i, j, k);
        const Vector3 a(p, surface.getVertex(i)), b(p, surface.getVertex(j)), c(p, surface.getVertex(k));
        const double la = a.length(), lb = b.length(), lc = c.length();
        const double numerator = a.dot(b.cross(c));
        const double denominator = la * lb * lc + a.dot(b) * lc + b.dot(c) * la + c.dot(a) * lb;
        sum += 2.0 * std::atan2(numerator, denominator);
    }
    return sum / (4.0 * 3.14159265358979323846);
}

// Distance from p to the nearest corner or edge point of the surface's triangles, or to their inside.
double distanceToSurface(const TriangleMesh& surface, const Point3& p)
{
    double best = 1e300;
    for (int t = 0; t < surface.getNumberOfTriangles(); ++t)
    {
        int i, j, k;
        surface.getTriangle(t, i, j, k);
        const Point3 corners[3] = {surface.getVertex(i), surface.getVertex(j), surface.getVertex(k)};
        const Vector3 normal = Vector3(corners[0], corners[1]).cross(Vector3(corners[0], corners[2]));
        const double area = normal.length();
        if (area > 1e-12)
        {
            const Vector3 n = normal * (1.0 / area);
            const double height = Vector3(corners[0], p).dot(n);
            const Point3 foot(p.x - n.x * height, p.y - n.y * height, p.z - n.z * height);
            bool inside = true;
            for (int e = 0; e < 3; ++e)
                inside =
                    inside &&
                    Vector3(corners[e], corners[(e + 1) % 3]).cross(Vector3(corners[e], foot)).dot(n) >= 0.0;
            if (inside)
                best = std::min(best, std::fabs(height));
        }
        for (int e = 0; e < 3; ++e)
        {
            const Vector3 edge(corners[e], corners[(e + 1) % 3]);
            const double l2 = edge.dot(edge);
            const double s = l2 > 0.0 ? std::clamp(Vector3(corners[e], p).dot(edge) / l2, 0.0, 1.0) : 0.0;
            best = std::min(best, p.distance(Point3(corners[e].x + edge.x * s, corners[e].y + edge.y * s,
                                                    corners[e].z + edge.z * s)));
        }
    }
    return best;
}

// A pyramid hanging from the post's top circle (frame height 6, radius 1.25) into the post, as the
// corner rules place it: corners above the top and within the radius are lowered onto the top, the
// others stay. Dipping: two corners within the radius, two beyond it below the top, so the loop runs
// partly on the top, partly down the post and beyond its side (its cap is not flat). Inside: the
// whole loop within the radius below the top. Incisal strip: an anterior tooth's four corners
// nearly on one line, lowered onto its abutment under the top, the strip 0.1 mm wide beside the axis
// and its ends beyond the radius, so the loop does not run round the axis. The post and the
// pyramid become one closed outward
// surface without crossing triangles, holding every point of both tools and no more than the
// post's cylinder and the loop's parts beyond it.
TEST_F(FormToolStlView, PyramidHangingIntoThePostIsJoinedToItAsOneClosedSurface)
{
    struct Case
    {
        const char* name;
        bool healing;
        std::vector<Point3> corners;
        bool beyondTheRadius; // the loop leaves the post's side
    } cases[] = {
        {"dipping",
         false,
         {Point3(-0.8, -9, -0.8), Point3(1.0, -4, -1.0), Point3(-1.0, -4, 1.0), Point3(0.8, -9, 0.8)},
         true},
        {"dipping healing",
         true,
         {Point3(-0.8, -9, -0.8), Point3(1.0, -4, -1.0), Point3(-1.0, -4, 1.0), Point3(0.8, -9, 0.8)},
         true},
        {"inside",
         false,
         {Point3(-0.7, -4, -0.7), Point3(0.7, -3, -0.7), Point3(-0.7, -5, 0.7), Point3(0.7, -4, 0.7)},
         false},
        {"incisal strip off the axis",
         false,
         {Point3(-1.6, -5.4, -0.25), Point3(1.6, -5.4, -0.25), Point3(-1.6, -5.42, -0.35),
          Point3(1.6, -5.42, -0.35)},
         true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SizedAbutment sized(c.healing);
        AbutmentComp& abutment = sized.abutment();
        setCorners(abutment, c.corners);
        const auto makeView = [&sized] { return sized.baseView(); };
        TriangleMesh both, post;
        ASSERT_EQ(makeView()->addMachiningFormTools(both), 0);
        ASSERT_EQ(makeView()->buildMachiningPost(post), 0);
        // The pyramid on its own, its loop placed on the post as in the file.
        TriangleMesh pyramid = post;
        ASSERT_EQ(makeView()->buildPyramid(pyramid), 0);
        pyramid = trianglesFrom(pyramid, post.getNumberOfTriangles());
        // Its loop (the points off the circle): none above the post's top, not flat.
        double high = 0.0, low = -10.0; // export y: frame height h at y = -h
        for (int t = 0; t < pyramid.getNumberOfTriangles(); ++t)
        {
            int corners[3];
            pyramid.getTriangle(t, corners[0], corners[1], corners[2]);
            for (int i : corners)
            {
                const Point3 v = pyramid.getVertex(i);
                if (std::fabs(std::hypot(v.x, v.z) - 1.25) > 1e-9 || std::fabs(v.y + 6.0) > 1e-9)
                {
                    high = std::min(high, v.y);
                    low = std::max(low, v.y);
                }
            }
        }
        EXPECT_GE(high, -6.0 - 1e-9);
        EXPECT_GT(low, -6.0 + 0.5);

        for (double weld : {1e-4, 1e-6})
        {
            const MeshClosure closure = checkClosure(both, weld);
            EXPECT_EQ(closure.boundaryEdges, 0) << weld << ": " << closure.summary();
            EXPECT_EQ(closure.nonManifoldEdges, 0) << weld << ": " << closure.summary();
            EXPECT_GT(closure.signedVolume, 0.0) << weld;
        }
        EXPECT_EQ(selfIntersectingPairs(both), 0);
        EXPECT_EQ(openEdgesOf(both, folder, "tools.stl"), 0);
        // No sliver a file's single precision would weld into a fold.
        double shortest = 1e300;
        for (int t = 0; t < both.getNumberOfTriangles(); ++t)
        {
            int corners[3];
            both.getTriangle(t, corners[0], corners[1], corners[2]);
            for (int k = 0; k < 3; ++k)
                shortest = std::min(
                    shortest, both.getVertex(corners[k]).distance(both.getVertex(corners[(k + 1) % 3])));
        }
        EXPECT_GT(shortest, 1e-4);

        // Every point of both tools is inside or on the surface.
        int outside = 0, beyond = 0;
        for (const TriangleMesh* tool : {&post, &pyramid})
            for (int i = 0; i < tool->getNumberOfVertices(); ++i)
            {
                const Point3 v = tool->getVertex(i);
                const bool on = distanceToSurface(both, v) < 1e-7;
                outside += !on && windingNumber(both, v) < 0.5;
                beyond += on && std::hypot(v.x, v.z) > 1.25 + 1e-6;
            }
        EXPECT_EQ(outside, 0);
        EXPECT_EQ(beyond > 0, c.beyondTheRadius) << "the loop's points beyond the post lie on the surface";
        // The post's volume, at most that of its cylinder where the loop stays inside.
        const double postVolume = checkClosure(post).signedVolume;
        const double cylinder = 3.14159265358979323846 * 1.25 * 1.25 * 4.0;
        const double volume = checkClosure(both).signedVolume;
        EXPECT_GE(volume, postVolume - 1e-9);
        if (c.beyondTheRadius)
        {
            EXPECT_GT(volume, postVolume + 0.01);
        }
        else
        {
            EXPECT_LE(volume, cylinder);
        }
    }
}

// Corners above the post's top and within its radius are lowered onto the top: the pyramid's loop
// then lies flat on the post's top disc, round the axis or off it in a thin strip (as an edited
// tooth places it), and the pyramid encloses nothing. Its foot disc lies on the post's top wound
// the same way; the file keeps the post alone, one closed outward surface.
TEST_F(FormToolStlView, FlatPyramidOnThePostTopLeavesThePostAlone)
{
    struct Case
    {
        const char* name;
        bool healing;
        std::vector<Point3> corners;
    } cases[] = {
        {"round the axis",
         false,
         {Point3(-0.7, -9, -0.7), Point3(0.7, -9, -0.7), Point3(-0.7, -9, 0.7), Point3(0.7, -9, 0.7)}},
        {"strip off the axis",
         false,
         {Point3(-1.133, -9, -0.042), Point3(-1.192, -9, -0.1), Point3(-0.042, -9, -1.133),
          Point3(-0.1, -9, -1.192)}},
        {"strip off the axis healing",
         true,
         {Point3(-1.133, -9, -0.042), Point3(-1.192, -9, -0.1), Point3(-0.042, -9, -1.133),
          Point3(-0.1, -9, -1.192)}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SizedAbutment sized(c.healing);
        setCorners(sized.abutment(), c.corners);
        TriangleMesh both, post;
        ASSERT_EQ(sized.baseView()->addMachiningFormTools(both), 0);
        ASSERT_EQ(sized.baseView()->buildMachiningPost(post), 0);
        // The pyramid on its own, placed on the post as in the file: flat on the top.
        TriangleMesh pyramid = post;
        ASSERT_EQ(sized.baseView()->buildPyramid(pyramid), 0);
        pyramid = trianglesFrom(pyramid, post.getNumberOfTriangles());
        ASSERT_GT(pyramid.getNumberOfTriangles(), 0);
        for (int t = 0; t < pyramid.getNumberOfTriangles(); ++t)
        {
            int corners[3];
            pyramid.getTriangle(t, corners[0], corners[1], corners[2]);
            for (int i : corners)
                ASSERT_NEAR(pyramid.getVertex(i).y, -6.0, 1e-9) << "a pyramid point off the post's top";
        }

        const double postVolume = checkClosure(post).signedVolume;
        for (double weld : {1e-4, 1e-6})
        {
            const MeshClosure closure = checkClosure(both, weld);
            EXPECT_EQ(closure.boundaryEdges, 0) << weld << ": " << closure.summary();
            EXPECT_EQ(closure.nonManifoldEdges, 0) << weld << ": " << closure.summary();
            EXPECT_NEAR(closure.signedVolume, postVolume, 1e-9) << weld;
        }
        EXPECT_EQ(selfIntersectingPairs(both), 0);
        EXPECT_EQ(openEdgesOf(both, folder, "tools.stl"), 0);
    }
}

// The real titanium abutment of the body views, its core file written first.
class TitaniumBaseFile : public FormToolStlView
{
protected:
    void SetUp() override
    {
        FormToolStlView::SetUp();
        abutment.prepareExportPlacement();
        abutment.m_interface.cboreDia = 2.5;
        abutment.m_blank.height = 12.0;
        ASSERT_TRUE(TitaniumCoreStlView("TitaniumCoreStlView", &abutment).run(folder.file("a_core.stl")));
    }
    OpenTitanium abutment{"Abutment", brandel::CaseId(kFormToolCase), kFormToolTooth, false};
    RealSolidModels real{*abutment.getSolid()};
};

TEST_F(TitaniumBaseFile, HoldsTheSolidAndItsFormToolsInTheChosenStlType)
{
    const vtkIdType coreCells = readStlBack(folder.file("a_core.stl"))->GetNumberOfCells();
    for (int type : {1, 2, 0})
    {
        SCOPED_TRACE(type);
        TitaniumBaseStlView view("TitaniumBaseStlView", &abutment);
        view.stlFileType = type;
        const std::string path = folder.file("a_base" + std::to_string(type) + ".stl");
        LogCapture log(kTitaniumLogger);
        ASSERT_TRUE(view.run(path));
        EXPECT_EQ(log.messagesAt("INFO"), std::vector<std::string>{"Base STL file created."});
        EXPECT_TRUE(abutment.getSolid()->resolution.cutEnabled);
        std::ifstream in(path, std::ios::binary);
        std::string start(5, '\0');
        in.read(&start[0], 5);
        EXPECT_EQ(start == "solid", type == 1) << "ASCII only for type 1";
        vtkSmartPointer<vtkPolyData> surface = readStlBack(path);
        EXPECT_GT(surface->GetNumberOfCells(), coreCells);
        // The post reaches down to the margin top.
        double bounds[6];
        surface->GetBounds(bounds);
        EXPECT_LE(bounds[2], -abutment.coreMaxHeight + 1e-4);
    }
}

TEST_F(TitaniumBaseFile, CappedInterfaceAddsTheMachiningCapFirst)
{
    struct Run
    {
        bool written;
        std::vector<std::string> warnings;
        vtkIdType cells;
    };
    const auto run = [this](const std::string& name)
    {
        TitaniumBaseStlView view("TitaniumBaseStlView", &abutment);
        LogCapture log(kTitaniumLogger);
        const bool written = view.run(folder.file(name));
        return Run{written, log.messagesAt("WARN"), readStlBack(folder.file(name))->GetNumberOfCells()};
    };
    const Run uncapped = run("a_uncapped.stl");
    ASSERT_TRUE(uncapped.written);

    // A cap without diameters fails: no post and no pyramid follow it.
    abutment.m_interfaceCapped = true;
    const Run failed = run("a_capfailed.stl");
    EXPECT_FALSE(failed.written);
    EXPECT_EQ(failed.warnings, std::vector<std::string>{"Failed to generate machining cap!\n"});
    EXPECT_LT(failed.cells, uncapped.cells);

    abutment.m_interface.interfaceDia = 4.0;
    abutment.m_interface.capDia = 3.0;
    abutment.m_interface.capAngle = 30.0;
    const Run capped = run("a_capped.stl");
    EXPECT_TRUE(capped.written);
    EXPECT_TRUE(capped.warnings.empty());
    EXPECT_GT(capped.cells, uncapped.cells);
    // The cap is a closed outward shell of its own.
    const MeshClosure closure = stlClosure(folder.file("a_capped.stl"));
    EXPECT_TRUE(closure.isClosedSolid()) << closure.summary();
}

// The real abutment with its pyramid corners above the post's top and within its radius, in a
// strip off the axis as an edited tooth places them: they are lowered onto the top, the pyramid
// adds nothing and the file holds closed outward shells.
TEST_F(TitaniumBaseFile, FlatPyramidOnThePostTopWritesClosedShells)
{
    setCornersAboveTheAbutment(abutment,
                               {{-1.133, -0.042}, {-1.192, -0.1}, {-0.042, -1.133}, {-0.1, -1.192}});

    const std::string path = folder.file("a_flat.stl");
    ASSERT_TRUE(TitaniumBaseStlView("TitaniumBaseStlView", &abutment).run(path));
    for (double weld : {1e-4, 1e-6})
    {
        const MeshClosure closure = stlClosure(path, weld);
        EXPECT_TRUE(closure.isClosedSolid()) << weld << ": " << closure.summary();
    }
}

// A strip of corners from the post's top out over the abutment beyond the post's side: its loop lies
// on the top at one end and dips below it at the other, off the axis, so the pyramid's side ruled
// point to point would cross itself. The pyramid is the hull of its circle and loop, joined to the
// post: the file holds one closed outward solid.
TEST_F(TitaniumBaseFile, StripHangingFromThePostTopOverTheAbutmentWritesOneClosedSolid)
{
    setCornersAboveTheAbutment(abutment, {{-0.5, -0.3}, {-0.6, -0.4}, {-1.9, -1.8}, {-1.8, -1.9}});

    const std::string path = folder.file("a_strip.stl");
    LogCapture log(kTitaniumLogger);
    ASSERT_TRUE(TitaniumBaseStlView("TitaniumBaseStlView", &abutment).run(path));
    EXPECT_TRUE(log.messagesAt("ERROR").empty());
    for (double weld : {1e-4, 1e-6})
    {
        const MeshClosure closure = stlClosure(path, weld);
        EXPECT_TRUE(closure.isClosedSolid()) << weld << ": " << closure.summary();
    }
}

// A strip from over the abutment, beyond the post's side, out past the abutment: its loop dips below
// the post's top at one end and stands above it at the other, a pyramid the post is not joined to.
// The two tools would share the post's top circle between four triangles: the file is refused.
TEST_F(TitaniumBaseFile, BaseThatIsNoClosedSolidIsNotWritten)
{
    setCornersAboveTheAbutment(abutment, {{-1.9, -1.8}, {-1.8, -1.9}, {-6.0, -5.9}, {-5.9, -6.0}});

    TitaniumBaseStlView view("TitaniumBaseStlView", &abutment);
    const std::string path = folder.file("a_open.stl");
    LogCapture log(kTitaniumLogger);
    EXPECT_FALSE(view.run(path));
    const std::vector<std::string> errors = log.messagesAt("ERROR");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].rfind("Refusing to write a_open.stl: not a closed solid", 0), 0u) << errors[0];
    EXPECT_TRUE(log.messagesAt("INFO").empty());
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(TitaniumBaseFile, FailuresReturnFalse)
{
    {
        TitaniumBaseStlView view("TitaniumBaseStlView", &abutment);
        LogCapture log(kTitaniumLogger);
        EXPECT_FALSE(view.run(folder.file("missing/folder/a_base.stl")));
        EXPECT_EQ(log.messagesAt("ERROR"), std::vector<std::string>{"Failed to save Base STL file!"});
    }
    {
        // A failed form tool: the file is still written, the answer is false.
        abutment.m_interface.cboreDia = 0.0;
        TitaniumBaseStlView view("TitaniumBaseStlView", &abutment);
        const std::string path = folder.file("a_notools.stl");
        LogCapture log(kTitaniumLogger);
        EXPECT_FALSE(view.run(path));
        EXPECT_TRUE(std::filesystem::exists(path));
        EXPECT_TRUE(log.messagesAt("INFO").empty());
        EXPECT_EQ(log.messagesAt("WARN"),
                  std::vector<std::string>{" - Failed to generate machining post!\n"});
        abutment.m_interface.cboreDia = 2.5;
    }
    {
        // Without the site settings the margin offset has no value: nothing is written.
        useSiteSettings(folder, "", false);
        TitaniumBaseStlView view("TitaniumBaseStlView", &abutment);
        const std::string path = folder.file("a_nosettings.stl");
        EXPECT_THROW(view.run(path), ConfigItemNotFound);
        EXPECT_FALSE(std::filesystem::exists(path));
    }
}

TEST_F(FormToolStlView, HealingBaseFileHoldsTheHealingSolidAndItsFormTools)
{
    OpenHealing abutment(kFormToolCase, kFormToolTooth);
    abutment.placeOnPoiForExport();
    RealHealingModels real(abutment);
    abutment.m_interface.cboreDia = 2.5;
    abutment.m_blank.height = 12.0;
    const std::string core = folder.file("h_core.stl");
    ASSERT_TRUE(EkvCoreStlView("EkvCoreStlView", &abutment).run(core));

    EkvBaseStlView view("EkvBaseStlView", &abutment);
    EXPECT_EQ(view.resolution, 41);
    view.stlFileType = 2;
    const std::string path = folder.file("h_base.stl");
    LogCapture log(kHealingLogger);
    ASSERT_TRUE(view.run(path));
    EXPECT_EQ(log.messagesAt("INFO"), std::vector<std::string>{"Base STL file created."});
    EXPECT_TRUE(abutment.getHealingModel()->resolution.cutEnabled);
    vtkSmartPointer<vtkPolyData> surface = readStlBack(path);
    EXPECT_GT(surface->GetNumberOfCells(), readStlBack(core)->GetNumberOfCells());
    double bounds[6];
    surface->GetBounds(bounds);
    EXPECT_LE(bounds[2], -abutment.healingExportValues()[4] + 1e-4) << "the post reaches the margin top";
}

TEST_F(FormToolStlView, InvalidSolidWritesNoBaseFile)
{
    OpenTitanium abutment("Abutment", brandel::CaseId(kFormToolCase), kFormToolTooth, false);
    TitaniumBaseStlView view("TitaniumBaseStlView", &abutment);
    const std::string path = folder.file("invalid_base.stl");
    LogCapture log(kTitaniumLogger);
    EXPECT_FALSE(view.run(path));
    EXPECT_EQ(log.messagesAt("ERROR"), std::vector<std::string>{"Problem Abutment Solid Model!"});
    EXPECT_FALSE(std::filesystem::exists(path));
}

} // namespace
} // namespace KTV::test
