/*
 * Exercises the mesh clipping, contouring, value tracing, smoothing and chain selection functions
 * on meshes whose answers follow from geometry. The helpers build a sphere or an open tube and
 * attach one scalar per vertex, so the zero set of that scalar is one or more horizontal circles
 * at known heights. The tests run a filter on such a mesh and compare the returned points, indices
 * and flags with those circles. Many output vectors are filled with junk beforehand, so a call
 * that forgets to reset its results is noticed.
 */
#include "geometry/vtk/MeshFilters.h"

#include "MeshFixtures.h"
#include "geometry/mesh/TriangleMesh.h"
#include "geometry/vtk/VtkConversions.h"

#include <gtest/gtest.h>

#include <vtkCellArray.h>
#include <vtkClipPolyData.h>
#include <vtkContourFilter.h>
#include <vtkDoubleArray.h>
#include <vtkNew.h>
#include <vtkPointData.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>

#include <cmath>
#include <functional>
#include <random>

using namespace KTV;

namespace
{
// Heights passed to sphereCutAt cut the sphere only when they are below 5 in magnitude; the tests
// use 10 and 20 to get a field with no zero at all.
const double sphereRadius = 5.0;

TriangleMesh toTriangleMesh(const test::FixtureMesh& fixture)
{
    // Vertices go in first and in fixture order, because the faces refer to them by position in
    // that list.
    TriangleMesh mesh;
    for (const Point3& p : fixture.vertices)
        mesh.addVertex(p);
    for (const IndexTriple& f : fixture.faces)
        mesh.addTriangle(f[0], f[1], f[2]);
    return mesh;
}

void setField(TriangleMesh& mesh, const std::function<double(const Point3&)>& f)
{
    // The values are gathered in vertex index order, one for each vertex, which is what ties entry
    // i of channel 0 to vertex i.
    std::vector<double> values;
    for (int i = 0; i < mesh.getNumberOfVertices(); ++i)
        values.push_back(f(mesh.getVertex(i)));
    mesh.setVertexData(0, values);
}

// Sphere about the origin carrying z - height.
TriangleMesh sphereCutAt(double height)
{
    // Four subdivisions give 20 * 256 = 5120 faces. The icosahedron edge of about 5.26 is halved
    // four times to roughly 0.33, which is why the loop tests can use a step of 1.0.
    TriangleMesh mesh = toTriangleMesh(test::icosphere(4, sphereRadius));
    setField(mesh, [height](const Point3& p) { return p.z - height; });
    return mesh;
}

// Open tube of radius 1 along z from 0 to 10, `around` vertices per ring, no seam.
TriangleMesh tube(int around, int rings)
{
    // Ring r holds the indices from r * around up to (r + 1) * around - 1. At least two rings are
    // needed, since the height divides by rings - 1.
    TriangleMesh mesh;
    for (int r = 0; r < rings; ++r)
        for (int i = 0; i < around; ++i)
        {
            const double a = 2 * M_PI * i / around;
            mesh.addVertex(Point3(std::cos(a), std::sin(a), 10.0 * r / (rings - 1)));
        }
    for (int r = 0; r + 1 < rings; ++r)
        for (int i = 0; i < around; ++i)
        {
            // The modulo closes the ring without duplicate vertices: with 24 per ring, the last
            // quad of ring 0 has a = 23 and b = 0, giving triangles (23, 0, 24) and (23, 24, 47).
            const int a = r * around + i, b = r * around + (i + 1) % around;
            mesh.addTriangle(a, b, b + around);
            mesh.addTriangle(a, b + around, a + around);
        }
    return mesh;
}

double radiusXY(const Point3& p)
{
    return std::hypot(p.x, p.y);
}

// Consecutive points of a loop (the last back to the first) are no further apart than step.
void expectLoop(const std::vector<Point3>& points, double step)
{
    // A fatal assertion in a helper leaves only the helper, so the calling test goes on after a
    // failure here.
    ASSERT_GE(points.size(), 3u);
    for (std::size_t i = 0; i < points.size(); ++i)
        EXPECT_LT(points[i].distance(points[(i + 1) % points.size()]), step) << i;
}

std::vector<Point3> verticesOf(const TriangleMesh& mesh, const std::vector<std::int32_t>& ids)
{
    // The order of the ids is kept, so a loop of indices can be handed to expectLoop as a loop of
    // points.
    std::vector<Point3> out;
    for (int id : ids)
        out.push_back(mesh.getVertex(id));
    return out;
}
} // namespace

TEST(MeshFilters, ClipKeepsOneSideOfTheValue)
{
    for (bool insideOut : {false, true})
    {
        // The field is z - 2, so clipping at 0 keeps the cap above z = 2, or with insideOut the
        // larger part below it.
        const TriangleMesh sphere = sphereCutAt(2.0);
        TriangleMesh kept;
        clipMeshByScalar(sphere, 0.0, kept, insideOut);
        ASSERT_GT(kept.getNumberOfTriangles(), 0);
        ASSERT_EQ(kept.getNumberOfVertexData(), 1);
        for (int i = 0; i < kept.getNumberOfVertices(); ++i)
        {
            const double z = kept.getVertex(i).z;
            EXPECT_TRUE(insideOut ? z <= 2.0 + 1e-6 : z >= 2.0 - 1e-6) << z;
            // The field must come through the clip with the geometry: new vertices on the cut need
            // an interpolated value that still equals z - 2.
            EXPECT_NEAR(kept.getVertexDataValue(0, i), z - 2.0, 1e-5);
        }
    }
}

TEST(MeshFilters, ClipAppendsToTheOutputAndKeepsItWhenNothingRemains)
{
    TriangleMesh output;
    output.addVertex(Point3(7, 7, 7));
    // The field runs from -15 to -5 here, so nothing reaches 0 and the vertex already in the
    // output must be all that is left.
    clipMeshByScalar(sphereCutAt(10.0), 0.0, output, false);
    EXPECT_EQ(output.getNumberOfVertices(), 1);
    EXPECT_EQ(output.getNumberOfTriangles(), 0);

    clipMeshByScalar(sphereCutAt(0.0), 0.0, output, false);
    EXPECT_GT(output.getNumberOfTriangles(), 0);
    EXPECT_EQ(output.getVertex(0), Point3(7, 7, 7));
    int a, b, c;
    output.getTriangle(0, a, b, c);
    // Vertex 0 was there before the clip, so appended triangles must have their indices shifted by
    // one; an unshifted index would show up as 0.
    EXPECT_GE(std::min({a, b, c}), 1);

    // Without vertex data there is nothing to clip by, and the output must stay as it was.
    TriangleMesh noField = toTriangleMesh(test::icosphere(1, 1.0));
    TriangleMesh untouched;
    clipMeshByScalar(noField, 0.0, untouched, false);
    EXPECT_EQ(untouched.getNumberOfVertices(), 0);
}

TEST(MeshFilters, ClippedSphereCutIsACircle)
{
    struct Case
    {
        double height;
        bool insideOut;
    };
    // The expected radius is sqrt(25 - h * h): 5 at height 0, 4 at height 3 and 3 at height -4.
    // The last case keeps the cap below the cut.
    for (const Case& c : {Case{0.0, false}, Case{3.0, false}, Case{-4.0, true}})
    {
        TriangleMesh clipped;
        std::vector<std::int32_t> loop = {99};
        std::vector<Point3> second = {Point3()};
        EXPECT_TRUE(clipMeshAndTraceCut(sphereCutAt(c.height), 0.0, clipped, loop, second, c.insideOut));
        EXPECT_TRUE(second.empty());
        const std::vector<Point3> cut = verticesOf(clipped, loop);
        const double expected = std::sqrt(sphereRadius * sphereRadius - c.height * c.height);
        for (const Point3& p : cut)
        {
            EXPECT_NEAR(p.z, c.height, 1e-5);
            // Cut points lie on chords of the faceted sphere: slightly inside the true circle.
            EXPECT_LE(radiusXY(p), expected + 1e-6);
            // The allowance for the facets is 0.02 * 5 = 0.1 inwards, against only 1e-6 outwards.
            EXPECT_GE(radiusXY(p), expected - 0.02 * sphereRadius);
        }
        expectLoop(cut, 1.0);
    }
}

TEST(MeshFilters, TubeCutTwiceGivesTwoLoops)
{
    TriangleMesh mesh = tube(24, 11);
    // The field is zero at z = 2.9 and z = 7.5 and negative between them. Rings lie at whole
    // heights, so both cuts pass between rings and never through a vertex.
    setField(mesh, [](const Point3& p) { return std::fabs(p.z - 5.2) - 2.3; });
    TriangleMesh band;
    std::vector<std::int32_t> loop;
    std::vector<Point3> second;
    // False here reports that the cut is not a single loop, yet both loops are still delivered:
    // the main one as indices into band, the other as points.
    EXPECT_FALSE(clipMeshAndTraceCut(mesh, 0.0, band, loop, second, true));
    // Each loop crosses the 24 upright and 24 diagonal edges of a ring of quads.
    ASSERT_EQ(loop.size(), 48u);
    ASSERT_EQ(second.size(), 48u);
    const double mainHeight = band.getVertex(loop[0]).z;
    EXPECT_NEAR(std::fabs(mainHeight - 5.2), 2.3, 1e-5);
    for (const Point3& p : verticesOf(band, loop))
        EXPECT_NEAR(p.z, mainHeight, 1e-5);
    // Either loop may be the main one as they are equally long. The heights mirror about 5.2, so
    // the other is at 10.4 minus the first: 2.9 pairs with 7.5.
    for (const Point3& p : second)
        EXPECT_NEAR(p.z, 10.4 - mainHeight, 1e-5);
    // Crossings are unevenly spaced: at z = 2.9 the diagonal is cut at 0.9 of a side of about
    // 0.26, so the widest gap is near 0.235.
    expectLoop(second, 0.3);
}

// The sphere clipped at z = 0 plus a detached patch of two triangles just above the value, of the
// given size: the patch survives the clip as an island whose border carries the value.
TriangleMesh sphereWithPatch(double size)
{
    TriangleMesh mesh = sphereCutAt(0.0);
    // Taken before the patch is added, so that its triangles can be indexed relative to the
    // sphere's vertex count.
    const int first = mesh.getNumberOfVertices();
    // Height 7 is clear of the sphere, whose top is at 5, so the patch shares nothing with it and
    // can be recognised by z alone.
    const Point3 corner(0.0, 0.0, 7.0);
    for (const Point3& offset :
         {Point3(0, 0, 0), Point3(size, 0, 0), Point3(size, size, 0), Point3(0, size, 0)})
    {
        mesh.addVertex(corner + offset);
        // Each added vertex needs its own value to keep channel 0 in step with the vertices. 0.001
        // is above the clip value, so the patch is not cut.
        mesh.addVertexDataValue(0, 0.001);
    }
    mesh.addTriangle(first, first + 1, first + 2);
    mesh.addTriangle(first, first + 2, first + 3);
    return mesh;
}

TEST(MeshFilters, CutTraceIgnoresGrazingSliversButNotRealSecondLoops)
{
    struct Case
    {
        double size;
        bool traced;
    };
    // The small patch must be dropped, leaving one loop and a true result; the large one must
    // count as a second loop and turn the result false.
    for (const Case& c : {Case{0.03, true}, Case{0.5, false}})
    {
        TriangleMesh clipped;
        std::vector<std::int32_t> loop;
        std::vector<Point3> second;
        EXPECT_EQ(clipMeshAndTraceCut(sphereWithPatch(c.size), 0.0, clipped, loop, second, false), c.traced)
            << c.size;
        EXPECT_EQ(second.empty(), c.traced) << c.size;
        // In both cases the main loop has to be the cut of the sphere at z = 0, not the border of
        // the patch at z = 7.
        for (const Point3& p : verticesOf(clipped, loop))
            EXPECT_NEAR(p.z, 0.0, 1e-5);
        // A dropped sliver leaves no triangle; its vertices keep their indices.
        int patchTriangles = 0;
        for (int t = 0; t < clipped.getNumberOfTriangles(); ++t)
        {
            int a, b, d;
            clipped.getTriangle(t, a, b, d);
            // Looking at one corner is enough, because no triangle joins the patch to the sphere.
            patchTriangles += clipped.getVertex(a).z > 6.0 ? 1 : 0;
        }
        EXPECT_EQ(patchTriangles, c.traced ? 0 : 2) << c.size;
    }
}

TEST(MeshFilters, TraceFindsNothingAwayFromTheValue)
{
    TriangleMesh mesh = tube(12, 3);
    // The field runs from 1 at the bottom ring to 11 at the top, so no vertex comes within 0.1 of
    // the value 0.
    setField(mesh, [](const Point3& p) { return 1.0 + p.z; });
    std::vector<std::int32_t> loop = {5};
    std::vector<Point3> second = {Point3()};
    EXPECT_FALSE(traceValueBoundary(mesh, 0.0, 0.1, loop, second));
    EXPECT_TRUE(loop.empty());
    EXPECT_TRUE(second.empty());
    // The tube's own bottom border carries 1: traced at that value.
    EXPECT_TRUE(traceValueBoundary(mesh, 1.0, 0.1, loop, second));
    EXPECT_EQ(loop.size(), 12u);
}

TEST(MeshFilters, ContourInFilterOrder)
{
    // The stale point has the right height, z = 1, but lies only about 1.41 from the axis instead
    // of 4.9, so the radius check below would expose it.
    std::vector<Point3> points = {Point3(1, 1, 1)};
    std::vector<Point3> second = {Point3(1, 1, 1)};
    EXPECT_TRUE(contourMesh(sphereCutAt(1.0), 0.0, false, points, second));
    EXPECT_TRUE(second.empty());
    ASSERT_GT(points.size(), 20u);
    const double expected = std::sqrt(sphereRadius * sphereRadius - 1.0);
    for (const Point3& p : points)
    {
        EXPECT_NEAR(p.z, 1.0, 1e-5);
        EXPECT_NEAR(radiusXY(p), expected, 0.02 * sphereRadius);
    }
}

TEST(MeshFilters, UnorderedContourKeepsTheFilterOrder)
{
    const TriangleMesh sphere = sphereCutAt(0.7);
    // The same conversion and a plain contour filter are run by hand to obtain the reference
    // order.
    vtkNew<vtkPolyData> input;
    triangleMeshToPolyData(sphere, input);
    vtkNew<vtkContourFilter> filter;
    filter->SetInputData(input);
    filter->SetValue(0, 0.0);
    filter->Update();
    std::vector<Point3> points, second;
    EXPECT_TRUE(contourMesh(sphere, 0.0, false, points, second));
    ASSERT_EQ(static_cast<vtkIdType>(points.size()), filter->GetOutput()->GetNumberOfPoints());
    for (std::size_t i = 0; i < points.size(); ++i)
    {
        // GetPoint returns a pointer to storage that the next call may overwrite, so the
        // coordinates are used at once. The comparison is exact, as both sides should come from
        // the same computation.
        const double* p = filter->GetOutput()->GetPoint(static_cast<vtkIdType>(i));
        EXPECT_EQ(points[i], Point3(p[0], p[1], p[2])) << i;
    }
}

TEST(MeshFilters, OrderedContourFollowsTheLoop)
{
    std::vector<Point3> unordered, ordered, second;
    contourMesh(sphereCutAt(-2.5), 0.0, false, unordered, second);
    EXPECT_TRUE(contourMesh(sphereCutAt(-2.5), 0.0, true, ordered, second));
    EXPECT_TRUE(second.empty());
    // Ordering may rearrange the points but must not change how many there are.
    EXPECT_EQ(ordered.size(), unordered.size());
    expectLoop(ordered, 1.0);
}

TEST(MeshFilters, OrderedContourOfTwoLoops)
{
    TriangleMesh mesh = tube(16, 11);
    // Zero at z = 2.7 and z = 7.5, hence the height difference of 4.8 below. Each loop crosses 16
    // upright and 16 diagonal edges, giving 32 points.
    setField(mesh, [](const Point3& p) { return std::fabs(p.z - 5.1) - 2.4; });
    std::vector<Point3> points, second;
    EXPECT_FALSE(contourMesh(mesh, 0.0, true, points, second));
    ASSERT_EQ(points.size(), 32u);
    ASSERT_EQ(second.size(), 32u);
    EXPECT_NEAR(std::fabs(points[0].z - second[0].z), 4.8, 1e-5);
    expectLoop(points, 0.5);
    expectLoop(second, 0.5);
}

TEST(MeshFilters, ContourWithoutCrossingIsEmpty)
{
    std::vector<Point3> points = {Point3()}, second;
    // The field stays between -25 and -15. Finding no crossing is reported as true with no points,
    // unlike the value traces, which return false when they find nothing.
    EXPECT_TRUE(contourMesh(sphereCutAt(20.0), 0.0, true, points, second));
    EXPECT_TRUE(points.empty());
}

TEST(MeshFilters, PolyDataTraceTakesTheFirstMarkedEdgeOfAPolygon)
{
    vtkNew<vtkPolyData> polyData;
    vtkNew<vtkPoints> points;
    points->InsertNextPoint(0, 0, 0);
    points->InsertNextPoint(1, 0, 0);
    points->InsertNextPoint(0, 1, 0);
    polyData->SetPoints(points);
    vtkNew<vtkCellArray> polys;
    const vtkIdType triangle[3] = {0, 1, 2};
    polys->InsertNextCell(3, triangle);
    polyData->SetPolys(polys);

    std::vector<std::int32_t> chain = {7};
    std::vector<Point3> chainPoints = {Point3()};
    // No point data arrays: nothing is marked.
    EXPECT_FALSE(tracePolyDataValueEdges(polyData, 0.0, false, chain, chainPoints));
    EXPECT_TRUE(chain.empty() && chainPoints.empty());

    vtkNew<vtkDoubleArray> values;
    values->SetNumberOfValues(3);
    // All three corners lie 0.5e-6 from the value, close enough to count as on it, so every edge
    // of the triangle qualifies and only the first, 0 to 1, may be taken.
    for (vtkIdType i = 0; i < 3; ++i)
        values->SetValue(i, 0.5e-6);
    polyData->GetPointData()->SetScalars(values);
    EXPECT_TRUE(tracePolyDataValueEdges(polyData, 0.0, false, chain, chainPoints));
    // The direction of the chain is left open, so the ids are sorted before comparing.
    std::vector<std::int32_t> sorted = chain;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<std::int32_t>{0, 1}));
    ASSERT_EQ(chainPoints.size(), 2u);
    // Corners 0 and 1 sit at x = 0 and x = 1, so the id doubles as the expected x coordinate.
    EXPECT_EQ(chainPoints[0], Point3(chain[0], 0, 0));

    EXPECT_FALSE(tracePolyDataValueEdges(nullptr, 0.0, false, chain, chainPoints));
}

TEST(MeshFilters, PolyDataTraceOfAClippedSphere)
{
    const TriangleMesh sphere = sphereCutAt(1.5);
    vtkNew<vtkPolyData> input;
    triangleMeshToPolyData(sphere, input);
    vtkNew<vtkClipPolyData> clip;
    clip->SetInputData(input);
    clip->SetValue(0.0);
    clip->Update();
    std::vector<std::int32_t> chain;
    std::vector<Point3> chainPoints;
    // The trace gets the clipper's own output, in which the border made by the cut carries the
    // value; ids and points must match in number.
    EXPECT_TRUE(tracePolyDataValueEdges(clip->GetOutput(), 0.0, true, chain, chainPoints));
    ASSERT_EQ(chain.size(), chainPoints.size());
    for (const Point3& p : chainPoints)
        EXPECT_NEAR(p.z, 1.5, 1e-5);
    expectLoop(chainPoints, 1.0);
}

TEST(MeshFilters, SmoothingCalmsNoiseAndKeepsTheMeshShape)
{
    TriangleMesh blob = toTriangleMesh(test::noisyBlob(30, 40, 3));
    setField(blob, [](const Point3& p) { return p.x; });
    // Must equal the centre used by noisyBlob; from another point even a perfect sphere would have
    // uneven distances and seem rough.
    const Point3 centre(3.0, -2.0, 1.5);
    auto roughness = [&](const TriangleMesh& mesh)
    {
        // Mean difference of a vertex's distance to the centre from its neighbours' mean.
        double sum = 0;
        // Sums the differences in distance along the three edges of each triangle. An edge shared
        // by two triangles counts twice, which does not matter as only the ratio before and after
        // is used.
        for (int t = 0; t < mesh.getNumberOfTriangles(); ++t)
        {
            int a, b, c;
            mesh.getTriangle(t, a, b, c);
            const double ra = mesh.getVertex(a).distance(centre), rb = mesh.getVertex(b).distance(centre),
                         rc = mesh.getVertex(c).distance(centre);
            sum += std::fabs(ra - rb) + std::fabs(rb - rc) + std::fabs(rc - ra);
        }
        return sum / mesh.getNumberOfTriangles();
    };
    const double before = roughness(blob);
    const int vertices = blob.getNumberOfVertices(), triangles = blob.getNumberOfTriangles();
    smoothMesh(blob, 20, 0.1);
    EXPECT_EQ(blob.getNumberOfVertices(), vertices);
    EXPECT_EQ(blob.getNumberOfTriangles(), triangles);
    EXPECT_EQ(blob.getNumberOfVertexData(), 1);
    EXPECT_LT(roughness(blob), before / 2);

    TriangleMesh empty;
    smoothMesh(empty, 20, 0.1);
    EXPECT_EQ(empty.getNumberOfVertices(), 0);
}

TEST(MeshFilters, ChainSelection)
{
    struct Case
    {
        const char* name;
        // Parallel lists: edge i runs from first[i] to second[i].
        std::vector<int> first, second;
        bool closedOnly;
        bool result;
        std::vector<int> mainChain, secondChain;
    };
    // The shorter loop is listed first in the second case, and 5-6-7 is listed first in the third,
    // yet neither becomes the main chain. The open path with edges 5 to 3 and 3 to 8 comes out as
    // 8, 3, 5, against the direction of its edges.
    const Case cases[] = {
        {"one loop", {0, 1, 2}, {1, 2, 0}, true, true, {0, 1, 2}, {}},
        {"the longer loop is the main one",
         {10, 11, 12, 0, 1, 2, 3},
         {11, 12, 10, 1, 2, 3, 0},
         true,
         false,
         {0, 1, 2, 3},
         {10, 11, 12}},
        {"equal loops: the first chained is the main one",
         {5, 6, 7, 1, 2, 3},
         {6, 7, 5, 2, 3, 1},
         true,
         false,
         {1, 2, 3},
         {5, 6, 7}},
        {"a two-vertex loop is no second chain", {0, 1, 2, 8, 9}, {1, 2, 0, 9, 8}, true, true, {0, 1, 2}, {}},
        {"open path when not closed only", {5, 3}, {3, 8}, false, true, {8, 3, 5}, {}},
        {"open path pruned when closed only", {5, 3}, {3, 8}, true, false, {}, {}},
        {"no edges", {}, {}, true, false, {}, {}},
    };
    for (const Case& c : cases)
    {
        // The 42 must be gone afterwards even when no chain is found.
        std::vector<int> mainChain = {42}, secondChain = {42};
        EXPECT_EQ(selectChains(c.first, c.second, mainChain, secondChain, c.closedOnly), c.result) << c.name;
        EXPECT_EQ(mainChain, c.mainChain) << c.name;
        EXPECT_EQ(secondChain, c.secondChain) << c.name;
    }
}
