/*
 * Checks the triangle mesh CObj3D on small shapes whose answers can be worked out by hand: a
 * closed cube, an open 3 x 4 grid and a subdivided sphere. Edits, welding, adjacency, STL input
 * and output, octree queries and drawing are covered. Where no exact number is at hand, a second
 * calculation in the test is the reference, such as a loop over all vertices. Drawing goes into a
 * RecordingDrawSink, so the order of calls is compared as text.
 */
#include "design/features/CObj3D.h"
#include "design/features/DrawSink.h"
#include "design/features/RecordingDrawSink.h"

#include "geometry/tests/MeshFixtures.h"
#include "geometry/vocabulary/PointMatrix.h"

#include "services/tests/SettingsTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <sstream>

namespace
{

using KTV::CObj3D;
using KTV::IndexTriple;
using KTV::Point3;

// The three low bits of i are x, y and z, so corner 5 (binary 101) is (1, 0, 1). Triangles are
// wound outward: (0, 2, 1) runs through (0, 0, 0), (0, 1, 0), (1, 0, 0) and has the normal (0, 0,
// -1). Tests name corners and faces by index, so their order must stay.
CObj3D unitCube()
{
    CObj3D cube;
    for (int i = 0; i < 8; ++i)
        cube.addPoint(Point3(i & 1, (i >> 1) & 1, (i >> 2) & 1));
    const int faces[12][3] = {{0, 2, 1}, {1, 2, 3}, {4, 5, 6}, {5, 7, 6}, {0, 1, 4}, {1, 5, 4},
                              {2, 6, 3}, {3, 6, 7}, {0, 4, 2}, {2, 4, 6}, {1, 3, 5}, {3, 7, 5}};
    for (const auto& f : faces)
        cube.addFace(IndexTriple(f[0], f[1], f[2]));
    return cube;
}

// Point (r, c) becomes mesh vertex 4r + c, so vertex 5 is row 1, column 1. The points lie in the
// tilted plane z = 0.1 (x + y).
KTV::PointMatrix grid3x4()
{
    KTV::PointMatrix g(3, 4);
    for (unsigned r = 0; r < 3; ++r)
        for (unsigned c = 0; c < 4; ++c)
            g.getPoint(r, c) = Point3(c, r, 0.1 * (r + c));
    return g;
}

// Icosphere of radius r around c.
CObj3D sphere(int levels, double r, const Point3& c)
{
    const KTV::test::FixtureMesh mesh = KTV::test::icosphere(levels, r);
    CObj3D s;
    for (const Point3& p : mesh.vertices)
        s.points.emplace_back(p + c);
    s.faces = mesh.faces;
    return s;
}

// Builds a binary STL: 80 header bytes, the triangle count with its lowest byte first, then 50
// bytes per facet. headerCount is passed apart from the list, so the two can be made to disagree.
// The normals are zero, and the floats keep the machine's own byte order.
std::string binaryStl(const std::vector<std::array<float, 9>>& facets, std::uint32_t headerCount)
{
    std::string out(80, '\0');
    for (int k = 0; k < 4; ++k)
        out += static_cast<char>(headerCount >> (8 * k));
    for (const auto& f : facets)
    {
        float record[12] = {0, 0, 0};
        for (int k = 0; k < 9; ++k)
            record[3 + k] = f[k];
        out.append(reinterpret_cast<const char*>(record), sizeof record);
        out.append(2, '\0');
    }
    return out;
}

// A newly built object takes the next number, while a copy or an assignment takes over that of its
// source. The first check is only a lower bound, since objects built earlier in the same process
// use up numbers too.
TEST(CObj3D, SelectionNamesCountUpAndCopiesShareTheirName)
{
    CObj3D first;
    CObj3D second;
    EXPECT_GE(first.glName, 300);
    EXPECT_EQ(second.glName, first.glName + 1);
    CObj3D copy(first);
    EXPECT_EQ(copy.glName, first.glName);
    CObj3D assigned;
    assigned = second;
    EXPECT_EQ(assigned.glName, second.glName);
    EXPECT_EQ(first.id, "obj3d");
    EXPECT_EQ(first.color[3], 1.0);
    EXPECT_EQ(first.selectionColor[2], 0.0);
    EXPECT_EQ(first.polygonMode, 6914);
    EXPECT_FALSE(first.octreeValid);
}

TEST(CObj3D, GridConstructorTable)
{
    struct Case
    {
        bool flip, wrap;
        std::size_t triangles;
        IndexTriple first;
        IndexTriple last;
    };
    // Three rows give two strips of three quads with two triangles each: 2 * 3 * 2 = 12. The
    // flipped case swaps the last two corners, (0, 1, 4) to (0, 4, 1).
    const Case cases[] = {
        {false, false, 12, IndexTriple(0, 1, 4), IndexTriple(7, 11, 10)},
        {true, false, 12, IndexTriple(0, 4, 1), IndexTriple(7, 10, 11)},
        // The wrapped strip joins row 1 to row 0: its last triangle is (7, 3, 2).
        {false, true, 12, IndexTriple(0, 1, 4), IndexTriple(7, 3, 2)},
    };
    for (const Case& c : cases)
    {
        const CObj3D g(grid3x4(), c.flip, c.wrap);
        SCOPED_TRACE(std::to_string(c.flip) + std::to_string(c.wrap));
        EXPECT_EQ(g.points.size(), 12u);
        EXPECT_TRUE(g.id.empty());
        ASSERT_EQ(g.faces.size(), c.triangles);
        EXPECT_EQ(g.faces.front(), c.first);
        EXPECT_EQ(g.faces.back(), c.last);
        if (!c.wrap)
            continue;
        for (const IndexTriple& f : g.faces)
            for (int k = 0; k < 3; ++k)
                EXPECT_LT(f[k], 8) << "row 2 stays unreferenced";
    }
}

TEST(CObj3D, EveryEditClearsTheOctreeFlag)
{
    // A search through a stale octree would answer for the old geometry, so each edit has to drop
    // the flag, even one with nothing to work on, such as a warp with empty lists.
    const std::vector<std::function<void(CObj3D&)>> edits = {
        [](CObj3D& o) { o.addPoint(Point3(5, 5, 5)); },
        [](CObj3D& o) { o.addFace(IndexTriple(0, 1, 2)); },
        [](CObj3D& o) { o.clear(); },
        [](CObj3D& o) { o.transform(KTV::XForm()); },
        [](CObj3D& o) { o.scale(2.0); },
        [](CObj3D& o) { o.convertUnits(); },
        [](CObj3D& o) { o.flipFaces(); },
        [](CObj3D& o) { o.reverseFaces(); },
        [](CObj3D& o) { o.append(unitCube()); },
        [](CObj3D& o) { o.warp({}, {}, {}, {}, 0.1, false, true); },
    };
    for (std::size_t k = 0; k < edits.size(); ++k)
    {
        CObj3D cube = unitCube();
        cube.ensureOctree();
        ASSERT_TRUE(cube.octreeValid);
        edits[k](cube);
        EXPECT_FALSE(cube.octreeValid) << "edit " << k;
    }
}

TEST(CObj3D, TransformTakesTheFirstThreeRowsWithoutDividingByW)
{
    CObj3D o;
    o.addPoint(Point3(1, 2, 3));
    o.addPoint(Point3(-1, 0, 4));
    KTV::XForm m;
    // The values are in row order. For (1, 2, 3), x is -2 + 10 = 8 and z is 2 * 3 + 30 = 36. The
    // last row gives w = 0.5 + 1 + 1.5 + 7 = 10, so a division would turn the 8 into 0.8.
    const double values[16] = {0, -1, 0, 10, 1, 0, 0, 20, 0, 0, 2, 30, 0.5, 0.5, 0.5, 7};
    m.setValues(values);
    o.transform(m);
    for (std::size_t i = 0; i < 2; ++i)
    {
        const Point3 expected = m.transformPoint(i == 0 ? Point3(1, 2, 3) : Point3(-1, 0, 4));
        EXPECT_DOUBLE_EQ(o.points[i].x, expected.x);
        EXPECT_DOUBLE_EQ(o.points[i].y, expected.y);
        EXPECT_DOUBLE_EQ(o.points[i].z, expected.z);
    }
    EXPECT_DOUBLE_EQ(o.points[0].x, 8.0);
    EXPECT_DOUBLE_EQ(o.points[0].z, 36.0);
}

TEST(CObj3D, UnitConversionTable)
{
    // The input is 25.4: code 1 divides it by 25.4, code 2 by 2.54 and code 3 by 0.254. Codes 0, 7
    // and -1 leave the point alone and are stored as 0.
    const struct
    {
        int code;
        double expected;
    } cases[] = {{1, 1.0}, {2, 10.0}, {3, 100.0}, {0, 25.4}, {7, 25.4}, {-1, 25.4}};
    for (const auto& c : cases)
    {
        CObj3D o;
        o.addPoint(Point3(25.4, 0, 0));
        o.setUnitType(c.code);
        o.convertUnits();
        EXPECT_NEAR(o.points[0].x, c.expected, 1e-12) << c.code;
        EXPECT_EQ(o.unitType, c.code >= 1 && c.code <= 3 ? c.code : 0);
    }
    CObj3D o = unitCube();
    EXPECT_EQ(o.scale(3.0), 8);
    EXPECT_EQ(o.points[7].y, 3.0);
}

TEST(CObj3D, FlipAndReverseSwapDifferentCorners)
{
    CObj3D a = unitCube(), b = unitCube();
    a.flipFaces();
    b.reverseFaces();
    // Face 0 is (0, 2, 1): flipFaces swaps its first two corners, reverseFaces its last two. Code
    // that depends on which corner comes first cannot trade one for the other.
    EXPECT_EQ(a.faces[0], IndexTriple(2, 0, 1));
    EXPECT_EQ(b.faces[0], IndexTriple(0, 1, 2));
    // Both reverse the orientation: the normals turn round.
    EXPECT_DOUBLE_EQ(a.getFaceNormal(0).z, -unitCube().getFaceNormal(0).z);
    EXPECT_DOUBLE_EQ(b.getFaceNormal(0).z, -unitCube().getFaceNormal(0).z);
}

TEST(CObj3D, WeldingAppendCases)
{
    {
        // A copy of itself: counts double, new triangles use the old vertices.
        CObj3D cube = unitCube();
        // Welded vertices are still appended, so there are 8 + 8 = 16 points although the new
        // triangles refer to 0 to 7 only.
        cube.append(unitCube());
        EXPECT_EQ(cube.points.size(), 16u);
        ASSERT_EQ(cube.faces.size(), 24u);
        for (std::size_t t = 12; t < 24; ++t)
            EXPECT_EQ(cube.faces[t], cube.faces[t - 12]);
    }
    {
        // Into an empty object: copied unchanged.
        CObj3D empty;
        empty.append(unitCube());
        EXPECT_EQ(empty.points.size(), 8u);
        EXPECT_EQ(empty.faces, unitCube().faces);
    }
    {
        // Within 1e-6 per coordinate welds, 2e-6 does not.
        CObj3D a = unitCube();
        CObj3D b = unitCube();
        b.points[0] = Point3(4e-7, -4e-7, 0);
        b.points[1] = Point3(1 + 2e-6, 0, 0);
        a.append(b);
        // Face 12 is b's (0, 2, 1). Its vertex 0 moved by 4e-7 and welds to 0; its vertex 1 moved
        // by 2e-6 and stays the appended one, at 8 + 1 = 9.
        EXPECT_EQ(a.faces[12][0], 0);
        EXPECT_EQ(a.faces[12][2], 9);
        EXPECT_EQ(a.faces[13][0], 9) << "face (1, 2, 3) of b: vertex 1 moved too far";
    }
}

TEST(CObj3D, WeldingAppendAgreesWithBruteForceOnASphere)
{
    // Every vertex at the same distance from the origin: welding must still find each partner.
    CObj3D a = sphere(3, 5.0, Point3(0, 0, 0));
    CObj3D b = a;
    for (Point3& p : b.points)
        p = Point3(p + KTV::Triplet(3e-7, 0, -3e-7));
    const std::size_t n0 = a.points.size();
    a.append(b);
    for (std::size_t t = 0; t < b.faces.size(); ++t)
        for (int k = 0; k < 3; ++k)
        {
            // The appended triangles are the last b.faces.size() of a. As b is a shifted copy of
            // a, its vertex i has to weld to vertex i of a.
            const int mapped = a.faces[a.faces.size() - b.faces.size() + t][k];
            ASSERT_LT(static_cast<std::size_t>(mapped), n0);
            EXPECT_EQ(mapped, b.faces[t][k]);
        }
}

TEST(CObj3D, BoundsCornersAndSinglePrecisionVolume)
{
    CObj3D empty;
    KTV::Triplet lo, hi;
    // Without points the box comes out inverted, the largest float as low bound and its negative
    // as high bound, so callers have to expect lo > hi.
    empty.getBounds(lo, hi);
    EXPECT_EQ(lo.x, 3.4028234663852886e38);
    EXPECT_EQ(hi.z, -3.4028234663852886e38);

    CObj3D box;
    box.addPoint(Point3(0, 0, 0));
    box.addPoint(Point3(0.1, 0.1, 0.1));
    // The volume is multiplied in float and then widened, so it differs from the double product in
    // the low digits; the exact comparison pins that down.
    const float e = 0.1f;
    EXPECT_EQ(box.getBoundingBoxVolume(), static_cast<double>(e * e * e));
    EXPECT_NE(box.getBoundingBoxVolume(), 0.1 * 0.1 * 0.1);

    std::vector<Point3> corners;
    box.getBoundingBoxCorners(corners);
    ASSERT_EQ(corners.size(), 8u);
    EXPECT_EQ(corners[0], Point3(0.1, 0.1, 0.1));
    EXPECT_EQ(corners[1], Point3(0, 0.1, 0.1));
    EXPECT_EQ(corners[2], Point3(0, 0, 0.1));
    EXPECT_EQ(corners[5], Point3(0, 0, 0));
    EXPECT_EQ(corners[7], Point3(0.1, 0.1, 0));
}

TEST(CObj3D, AdjacencyAndBoundaryOfAnOpenGrid)
{
    CObj3D g(grid3x4(), false, false);
    std::vector<Point3> boundary;
    // The return value is 12, the number of triangles in the grid, and not the number on its
    // boundary, which is 24 / 3 = 8.
    EXPECT_EQ(g.getBoundaryFacePoints(boundary), 12);
    // Per strip, the first two inner triangles (1, 5, 4) and (2, 6, 5) have three neighbours;
    // the other four of the strip touch the border: 8 triangles, 24 corners.
    EXPECT_EQ(boundary.size(), 24u);
    EXPECT_EQ(g.boundaryIndices.size(), 24u);
    ASSERT_EQ(g.faceNeighbours.size(), 12u);
    // (0, 1, 4) shares (1, 4) with (1, 5, 4) only.
    EXPECT_EQ(g.faceNeighbours[0], std::vector<int>{1});
    // Vertex 5 lies inside the grid: six triangles meet there, and its neighbours are 1, 2, 4, 6,
    // 8 and 9.
    EXPECT_EQ(g.vertexFaces[5].size(), 6u);
    EXPECT_EQ(g.vertexNeighbours[5].size(), 6u);
    EXPECT_TRUE(g.vertexListsValid);

    CObj3D cube = unitCube();
    cube.buildFaceNeighbours();
    for (const auto& n : cube.faceNeighbours)
        EXPECT_EQ(n.size(), 3u);
    std::vector<KTV::Vector3> normals;
    cube.computeVertexNormals(normals);
    // Outward corner normal of vertex 7 = (1, 1, 1) direction.
    EXPECT_GT(normals[7].x, 0.0);
    EXPECT_NEAR(normals[7].length(), 1.0, 1e-12);
    EXPECT_NEAR(cube.getVertexNormal(7).dot(normals[7]), 1.0, 1e-12);
}

TEST(CObj3D, TextStlReadsBack)
{
    const CObj3D cube = unitCube();
    std::stringstream text;
    // Mode 0 writes text without a "solid" line, and the reader has to accept it that way. Face 0
    // comes first, hence the normal 0 0 -1.
    cube.writeStl(text, 0);
    EXPECT_EQ(text.str().find("solid"), std::string::npos);
    EXPECT_NE(text.str().find("facet normal 0 0 -1\nouter loop\nvertex 0 0 0\n"), std::string::npos);
    CObj3D back;
    back.readStl(text, 0);
    EXPECT_EQ(back.points.size(), 8u);
    ASSERT_EQ(back.faces.size(), 12u);
    for (std::size_t t = 0; t < 12; ++t)
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(back.points[back.faces[t][k]], cube.points[cube.faces[t][k]]);
}

TEST(CObj3D, BinaryStlHas84Plus50BytesPerTriangleAndReadsBack)
{
    KTV::test::SettingsTempFolder folder;
    for (const CObj3D& o : {unitCube(), CObj3D(grid3x4(), false, false), CObj3D()})
    {
        const std::string path = folder.file("mesh.stl");
        ASSERT_TRUE(o.writeStl(path, 1));
        std::ifstream in(path, std::ios::binary | std::ios::ate);
        // 80 header bytes and 4 for the count make 84; twelve floats and two extra bytes make 50.
        // The cube takes 84 + 12 * 50 = 684 bytes, the empty mesh 84. The stream was opened at its
        // end, so tellg is the size.
        EXPECT_EQ(static_cast<std::size_t>(in.tellg()), 84 + 50 * o.faces.size());
        if (o.faces.empty())
            continue;
        CObj3D back;
        back.readStl(path, 1);
        EXPECT_EQ(back.faces.size(), o.faces.size());
        EXPECT_EQ(back.points.size(), o.points.size());
    }
    // Writing to a stream that has already failed must not throw; the call has no other check.
    // Mode 2 is neither text nor binary and writes nothing.
    std::ostringstream failed;
    failed.setstate(std::ios::failbit);
    unitCube().writeStl(failed, 1);
    std::ostringstream other;
    unitCube().writeStl(other, 2);
    EXPECT_TRUE(other.str().empty());
    EXPECT_FALSE(unitCube().writeStl(folder.file("missing/folder/x.stl"), 1));
}

TEST(CObj3D, ZeroAreaTriangleIsWrittenWithTheZeroNormal)
{
    // Three points on one line give a zero cross product. Dividing it by its own length would put
    // nan into the file.
    CObj3D o;
    o.addPoint(Point3(0, 0, 0));
    o.addPoint(Point3(1, 1, 1));
    o.addPoint(Point3(2, 2, 2));
    o.addFace(IndexTriple(0, 1, 2));
    std::ostringstream text;
    o.writeStl(text, 0);
    EXPECT_NE(text.str().find("facet normal 0 0 0\n"), std::string::npos) << text.str();
    EXPECT_EQ(text.str().find("nan"), std::string::npos);
}

TEST(CObj3D, CollapsedTrianglesAreDroppedWithOnlyTheirOwnVertices)
{
    // A cube plus two triangles collapsed onto the diagonal x = y = z: one at the origin
    // (which cube triangles use) and one at (5, 5, 5) (used by nothing else).
    std::vector<std::array<float, 9>> facets;
    const CObj3D cube = unitCube();
    // Each facet carries its own corners, so the cube goes in as 36 corners and the reader has to
    // merge them back into 8 points.
    for (const IndexTriple& f : cube.faces)
    {
        std::array<float, 9> r;
        for (int k = 0; k < 3; ++k)
            for (int c = 0; c < 3; ++c)
                r[3 * k + c] = static_cast<float>(cube.points[f[k]][c]);
        facets.push_back(r);
    }
    facets.push_back({0, 0, 0, 0, 0, 0, 0, 0, 0});
    facets.push_back({5, 5, 5, 5, 5, 5, 5, 5, 5});
    // The facet at (5, 5, 5) goes in twice: 15 records are read and 12 triangles remain.
    facets.push_back({5, 5, 5, 5, 5, 5, 5, 5, 5});
    std::istringstream in(binaryStl(facets, static_cast<std::uint32_t>(facets.size())));
    CObj3D o;
    testing::internal::CaptureStdout();
    o.readStl(in, 1);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out, "WARNING: DANGLING POINTS EXIST. NOW TRYING TO REMOVE THEM...\n");
    EXPECT_EQ(o.faces.size(), 12u);
    ASSERT_EQ(o.points.size(), 8u) << "the origin stays (cube triangles use it), (5, 5, 5) goes";
    for (std::size_t t = 0; t < 12; ++t)
        for (int k = 0; k < 3; ++k)
        {
            // Removing a vertex can renumber others, so each index has to be in range and still
            // name the same place.
            ASSERT_LT(o.faces[t][k], 8);
            EXPECT_EQ(o.points[o.faces[t][k]], cube.points[cube.faces[t][k]]);
        }
    std::vector<Point3> unused;
    EXPECT_EQ(o.getBoundaryFacePoints(unused), 12);
    EXPECT_TRUE(unused.empty()) << "the cube is closed again";
}

TEST(CObj3D, TruncatedBinaryStlKeepsThePreviousGeometry)
{
    std::string bytes = binaryStl({{0, 0, 0, 1, 0, 0, 0, 1, 1}, {0, 0, 0, 1, 1, 0, 1, 0, 1}}, 2);
    // Two facets make 184 bytes. Without the last 20, the second record has 30 of its 50 bytes
    // while the count still says 2. The read throws, and the cube it was called on keeps its
    // geometry.
    bytes.resize(bytes.size() - 20);
    std::istringstream in(bytes);
    CObj3D o = unitCube();
    EXPECT_THROW(o.readStl(in, 1), std::runtime_error);
    EXPECT_EQ(o.points.size(), 8u);
    EXPECT_EQ(o.faces.size(), 12u);
}

TEST(CObj3D, OctreeQueriesAgreeWithBruteForceOnASphere)
{
    CObj3D s = sphere(3, 10.0, Point3(1, 2, 3));
    s.ensureOctree();
    ASSERT_TRUE(s.octreeValid);
    const Point3 probes[] = {Point3(0, 0, 0), Point3(20, 2, 3), Point3(1, 2, 3), Point3(-7, 9, 12),
                             Point3(1, 12.5, 3)};
    for (const Point3& p : probes)
    {
        double best = 1e300;
        // The reference is the nearest vertex, not the nearest place on a triangle. The index is
        // not compared, since from the centre all vertices are about equally near.
        for (const Point3& v : s.points)
            best = std::min(best, p.distance(v));
        KTV::Triplet foot;
        int index = -1;
        EXPECT_NEAR(s.closestPoint(p, foot, index), best, 1e-9);
        EXPECT_NEAR(p.distance(foot), best, 1e-9);
        KTV::Triplet within;
        int withinIndex = -1;
        EXPECT_TRUE(s.closestPointWithin(p, within, withinIndex, best + 1e-3));
        EXPECT_FALSE(s.closestPointWithin(p, within, withinIndex, best * 0.5));
    }
    // A ray from the centre along +x leaves the sphere near (11, 2, 3).
    Point3 hit;
    double distance = 0.0;
    int triangle = -1;
    ASSERT_TRUE(s.intersectRay(Point3(1, 2, 3), KTV::Vector3(1, 0, 0), hit, distance, triangle, false, false,
                               3.4028234663852886e38));
    // The flat triangles lie slightly inside the sphere of radius 10, hence the wide tolerance.
    EXPECT_NEAR(hit.x, 11.0, 0.2);
    EXPECT_NEAR(distance, 10.0, 0.2);
    EXPECT_GE(triangle, 0);
    EXPECT_FALSE(s.intersectRay(Point3(30, 2, 3), KTV::Vector3(1, 0, 0), hit, distance, triangle, false,
                                false, 3.4028234663852886e38));
}

TEST(CObj3D, DrawEmitsNamesColoursAndCollapsedPoints)
{
    CObj3D o;
    o.addPoint(Point3(0, 0, 0));
    o.addPoint(Point3(1, 0, 0));
    o.addPoint(Point3(0, 1, 0));
    o.addPoint(Point3(2, 2, 2));
    o.addFace(IndexTriple(0, 1, 2));
    o.addFace(IndexTriple(0, 3, 0));
    // Face 1 uses vertex 0 twice and has no area, so it is drawn as a triangle and also as a
    // point; being selected, it takes the selection colour.
    o.selectedFaces = {1};
    KTV::RecordingDrawSink sink;
    o.draw(sink);
    const auto& calls = sink.calls();
    ASSERT_GE(calls.size(), 4u);
    EXPECT_EQ(calls[0], "initNames");
    EXPECT_EQ(calls[1], "pushName " + std::to_string(o.glName));
    EXPECT_EQ(calls[2], "pushName 0");
    EXPECT_EQ(calls[3], "loadName 0");
    EXPECT_EQ(calls[4], "color 1 1 1 1");
    EXPECT_EQ(calls[6], "normal 0 0 1");
    EXPECT_EQ(sink.count("color 1 1 0 1"), 1) << "the selected triangle";
    EXPECT_EQ(sink.count("begin Triangles"), 2);
    // Only the second triangle lies on the diagonal: one point vertex after its points begin.
    EXPECT_EQ(sink.count("vertex"), 6 + 1);
    // Two names are pushed, the object's own and the 0 that loadName replaces, so two pops leave
    // the name stack as it was.
    EXPECT_EQ(sink.count("popName"), 2);

    CObj3D cloud;
    cloud.addPoint(Point3(1, 2, 3));
    cloud.pointSize = 4.0;
    KTV::RecordingDrawSink points;
    cloud.draw(points);
    EXPECT_EQ(points.count("pointSize 4"), 1);
    EXPECT_EQ(points.count("vertex 1 2 3"), 1);
    EXPECT_EQ(points.calls().back(), "restorePointSize");
}

} // namespace
