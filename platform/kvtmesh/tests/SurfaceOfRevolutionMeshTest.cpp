/*
 * Revolves small outlines into triangle meshes and checks them by topology, volume and vertex
 * positions. Each outline goes into a generatrix, then with a transform into a surface, which is
 * meshed with a given number of segments. The helpers measure the result independently of the
 * mesher: one sums signed volume, one pairs directed edges, and one computes the exact volume from
 * the outline alone. The volume is only meaningful for a closed mesh, hence the edge check beside
 * it.
 */
#include "kvtmesh/SurfaceOfRevolutionMesh.h"

#include <Eigen/Geometry>
#include <cmath>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace
{

using RevolutionGeneratrix = kvt::SurfaceOfRevolution<float>::Generatrix;
using RevolutionMesh = kvt::SimplexMesh<2, 3, float>;

// Sums the signed volumes of the tetrahedra spanned by the origin and each triangle. For a closed
// mesh the parts outside the body cancel, so the origin may lie anywhere; the sum is positive when
// the triangles wind counter-clockwise seen from outside and negative when they wind the other
// way.
double EnclosedVolume(const RevolutionMesh& i_mesh)
{
    double volume = 0.0;
    for (const auto& t : i_mesh.GetTriangles())
    {
        const Eigen::Vector3d a = i_mesh.GetVertices()[t[0]].cast<double>();
        const Eigen::Vector3d b = i_mesh.GetVertices()[t[1]].cast<double>();
        const Eigen::Vector3d c = i_mesh.GetVertices()[t[2]].cast<double>();
        volume += a.dot(b.cross(c)) / 6.0;
    }
    return volume;
}

// Closed and consistently oriented: every directed edge once, and its reverse once.
bool IsClosedAndOriented(const RevolutionMesh& i_mesh)
{
    std::map<std::pair<unsigned, unsigned>, int> directed;
    for (const auto& t : i_mesh.GetTriangles())
    {
        for (int e = 0; e < 3; ++e)
        {
            const unsigned a = t[e];
            const unsigned b = t[(e + 1) % 3];
            // A triangle that uses a vertex twice in a row has collapsed, as could happen where a
            // ring shrinks to a pole.
            if (a == b)
                return false;
            ++directed[{a, b}];
        }
    }
    for (const auto& [edge, count] : directed)
    {
        // A missing reverse means a hole, and a count above one means that neighbours disagree in
        // winding or that more than two triangles meet at the edge.
        const auto reverse = directed.find({edge.second, edge.first});
        if (count != 1 || reverse == directed.end() || reverse->second != 1)
            return false;
    }
    // A mesh without triangles has no faulty edge, but it encloses nothing and must not pass as
    // closed.
    return !directed.empty();
}

// Pappus: the revolved volume of a closed polygon is 2 pi times its area times its centroid's radius.
double PappusVolume(const std::vector<Eigen::Vector2f>& i_polygon)
{
    double area = 0.0;
    double moment = 0.0;
    for (std::size_t i = 0; i < i_polygon.size(); ++i)
    {
        const Eigen::Vector2d p = i_polygon[i].cast<double>();
        // The modulo joins the last point to the first, so the caller passes the outline without
        // repeating its start.
        const Eigen::Vector2d q = i_polygon[(i + 1) % i_polygon.size()].cast<double>();
        const double cross = p.x() * q.y() - q.x() * p.y();
        area += cross / 2.0;
        moment += (p.x() + q.x()) * cross / 6.0;
    }
    // The moment is the integral of x over the area, which equals area times centroid radius. The
    // absolute value makes the result independent of the outline's direction. For the 2 by 5
    // cylinder the moment is 10, giving 20 pi, the same as pi * 2 * 2 * 5.
    return 2.0 * M_PI * std::abs(moment);
}

TEST(CreateSurfaceOfRevolutionMesh, ClosedOutlinesGiveClosedOutwardMeshesWithPappusVolume)
{
    struct Case
    {
        std::string name;
        std::vector<Eigen::Vector2f> outline;
    };
    // The first two cases are one outline in both directions: the mesh must face outward for
    // either. The others cover a body with a hole, an outline with a slanted edge to the axis, and
    // a zero-length edge.
    const std::vector<Case> cases = {
        {"cylinder on the axis", {{0, 0}, {2, 0}, {2, 5}, {0, 5}}},
        {"same cylinder, reversed", {{0, 5}, {2, 5}, {2, 0}, {0, 0}}},
        {"ring off the axis", {{2, 0}, {3, 0}, {3, 1}, {2, 1}}},
        {"cone with one pole", {{0, 0}, {1.5f, 0}, {0, 4}}},
        {"implant-like, repeated point", {{0, 0}, {1.8f, 0}, {1.8f, 0}, {2.1f, 3}, {1.7f, 9}, {0, 9}}},
    };
    for (const Case& c : cases)
    {
        kvt::SurfaceOfRevolution<float> surface(RevolutionGeneratrix::FromPoints(c.outline, true),
                                                kvt::AffineTransform<double>());
        const RevolutionMesh mesh = kvt::CreateSurfaceOfRevolutionMesh(surface, 90);
        EXPECT_TRUE(IsClosedAndOriented(mesh)) << c.name;
        std::vector<Eigen::Vector2f> distinct;
        for (const auto& p : c.outline)
            if (distinct.empty() || distinct.back() != p)
                distinct.push_back(p);
        const double expected = PappusVolume(distinct);
        // The 90-sided rings are inscribed in the true circles and lose about 0.08 percent of the
        // area, well within the 1 percent allowed. As the measured volume is signed, a mesh turned
        // inside out fails here too.
        EXPECT_NEAR(EnclosedVolume(mesh), expected, 0.01 * expected) << c.name;
    }
}

TEST(CreateSurfaceOfRevolutionMesh, AxisPointsArePolesAndRingsHaveTheSegmentCount)
{
    const std::vector<Eigen::Vector2f> outline = {{0, 0}, {2, 0}, {2, 5}, {0, 5}};
    kvt::SurfaceOfRevolution<float> surface(RevolutionGeneratrix::FromPoints(outline, true),
                                            kvt::AffineTransform<double>());
    const RevolutionMesh mesh = kvt::CreateSurfaceOfRevolutionMesh(surface, 90);
    // Two poles and two rings; the axis edge adds nothing.
    EXPECT_EQ(mesh.GetNumberOfVertices(), 2u + 2u * 90u);
    // Each pole is joined to its ring by 90 triangles, and the band between the two rings has 90
    // quads of two triangles each, 360 in all.
    EXPECT_EQ(mesh.GetNumberOfTriangles(), 90u + 2u * 90u + 90u);
    for (const auto& v : mesh.GetVertices())
    {
        // The y axis is the axis of revolution, so the distance from it is taken over x and z.
        const float radius = std::hypot(v.x(), v.z());
        EXPECT_TRUE(std::abs(radius) < 1e-6f || std::abs(radius - 2.0f) < 1e-5f) << radius;
        EXPECT_TRUE(v.y() == 0.0f || v.y() == 5.0f);
    }
}

TEST(CreateSurfaceOfRevolutionMesh, TransformPlacesTheAxisAndFewSegmentsAreRefused)
{
    const std::vector<Eigen::Vector2f> outline = {{0, 0}, {1, 0}, {0, 2}};
    const kvt::AffineTransform<double> shift =
        kvt::AffineTransform<double>::CreateTranslation(Eigen::Vector3d(10.0, 0.0, -3.0));
    kvt::SurfaceOfRevolution<float> surface(RevolutionGeneratrix::FromPoints(outline, true), shift);
    const RevolutionMesh mesh = kvt::CreateSurfaceOfRevolutionMesh(surface, 12);
    // Vertices follow the outline: the first point (0, 0) is a pole and becomes vertex 0, and the
    // last point (0, 2) is a pole and becomes the last vertex. Both are moved by the shift.
    EXPECT_EQ(mesh.GetVertices()[0], Eigen::Vector3f(10.0f, 0.0f, -3.0f));
    EXPECT_EQ(mesh.GetVertices()[mesh.GetNumberOfVertices() - 1], Eigen::Vector3f(10.0f, 2.0f, -3.0f));
    EXPECT_THROW(kvt::CreateSurfaceOfRevolutionMesh(surface, 2), std::invalid_argument);

    // A lone point has no segment to sweep, so the result has no triangles and no exception is
    // raised.
    kvt::SurfaceOfRevolution<float> single(
        RevolutionGeneratrix::FromPoints(std::vector<Eigen::Vector2f>{{1, 1}}, false),
        kvt::AffineTransform<double>());
    EXPECT_EQ(kvt::CreateSurfaceOfRevolutionMesh(single, 90).GetNumberOfTriangles(), 0u);
}

} // namespace
