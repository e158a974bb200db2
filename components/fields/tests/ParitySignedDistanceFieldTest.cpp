#include <cmath>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "components/fields/ParitySignedDistanceField.h"
#include "kvtfields/TriangleMeshDistanceField.h"

namespace
{

using Mesh = kvt::SimplexMesh<2, 3, float>;
using Vec = Eigen::Vector3d;

// A prism along z (0 to 1) over a counter-clockwise outline in x-y, its end caps fans from (0.5, 0.5):
// a closed, outward mesh, also where the outline overlaps itself.
std::shared_ptr<const Mesh> prism(const std::vector<Eigen::Vector2f>& outline)
{
    auto mesh = std::make_shared<Mesh>();
    const unsigned n = static_cast<unsigned>(outline.size());
    for (float z : {0.0f, 1.0f})
        for (const Eigen::Vector2f& p : outline)
            mesh->AddVertex(Mesh::Vertex(p.x(), p.y(), z));
    const unsigned front = mesh->AddVertex(Mesh::Vertex(0.5f, 0.5f, 0.0f));
    const unsigned back = mesh->AddVertex(Mesh::Vertex(0.5f, 0.5f, 1.0f));
    for (unsigned i = 0; i < n; ++i)
    {
        const unsigned j = (i + 1) % n;
        mesh->AddTriangle(i, j, n + j);
        mesh->AddTriangle(i, n + j, n + i);
        mesh->AddTriangle(front, j, i);
        mesh->AddTriangle(back, n + i, n + j);
    }
    return mesh;
}

// The winding number of the closed mesh around the point (solid angles summed).
double windingNumber(const Mesh& mesh, const Vec& p)
{
    double total = 0.0;
    for (std::size_t t = 0; t < mesh.GetNumberOfTriangles(); ++t)
    {
        const auto& triangle = mesh.GetTriangles()[t];
        const Vec a = mesh.GetVertices()[triangle[0]].cast<double>() - p;
        const Vec b = mesh.GetVertices()[triangle[1]].cast<double>() - p;
        const Vec c = mesh.GetVertices()[triangle[2]].cast<double>() - p;
        const double la = a.norm(), lb = b.norm(), lc = c.norm();
        total +=
            2.0 * std::atan2(a.dot(b.cross(c)), la * lb * lc + a.dot(b) * lc + b.dot(c) * la + c.dot(a) * lb);
    }
    return total / (4.0 * M_PI);
}

// The unit square's outline whose floor is pleated: it runs right at height 0.04 to x 0.7, back down to
// (0.3, 0) and right again up to (1, 0.08), as a crown's rim folds under it.
const std::vector<Eigen::Vector2f> kPleatedFloor = {{0.0f, 0.04f}, {0.7f, 0.04f}, {0.3f, 0.0f},
                                                    {1.0f, 0.08f}, {1.0f, 1.0f},  {0.0f, 1.0f}};

TEST(ParitySignedDistanceField, InsideAgreesWithTheWindingNumberOverACubeAndAPleatedFloor)
{
    const std::vector<Eigen::Vector2f> square = {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}};
    for (const auto& outline : {square, kPleatedFloor})
    {
        const std::shared_ptr<const Mesh> mesh = prism(outline);
        const kvt::ParitySignedDistanceField field(kvt::TriangleMeshDistanceField(mesh), mesh);
        // On a grid through the vertex columns x 0.3 and 0.7 and beside the prism, off its faces.
        for (int i = -2; i <= 12; ++i)
            for (int j = -3; j <= 12; ++j)
                for (double z : {0.5, 0.25, -0.2})
                {
                    if (i == 0 || i == 10)
                        continue;
                    const Vec p(0.1 * i, 0.1 * j - 0.005, z);
                    SCOPED_TRACE(testing::Message() << p.transpose());
                    const bool inside = std::fabs(windingNumber(*mesh, p)) > 0.5;
                    EXPECT_EQ(field.IsInside(p), inside);
                    EXPECT_EQ(field.Evaluate(p) < 0.0, inside);
                }
    }
}

TEST(ParitySignedDistanceField, PointUnderAFoldIsOutsideWithThePseudoNormalsMagnitudeAndTurnedGradient)
{
    const std::shared_ptr<const Mesh> mesh = prism(kPleatedFloor);
    const kvt::TriangleMeshDistanceField pseudo(mesh);
    const kvt::ParitySignedDistanceField field(pseudo, mesh);
    // Under the fold's middle strip, whose outward normal points up into the prism.
    const Vec under(0.5, -0.05, 0.5);
    ASSERT_NEAR(windingNumber(*mesh, under), 0.0, 1e-9);
    const kvt::EvaluationAndGradient<3> wrong = pseudo.EvaluateWithGradient(under);
    ASSERT_LT(wrong.evaluation, 0.0) << "the pseudo-normal sign calls the point inside";
    const kvt::EvaluationAndGradient<3> right = field.EvaluateWithGradient(under);
    EXPECT_DOUBLE_EQ(right.evaluation, -wrong.evaluation);
    EXPECT_TRUE(right.gradient.isApprox(-wrong.gradient));
    EXPECT_DOUBLE_EQ(field.Evaluate(under), -wrong.evaluation);
    // Inside, both agree.
    const Vec inside(0.5, 0.5, 0.5);
    EXPECT_DOUBLE_EQ(field.Evaluate(inside), pseudo.Evaluate(inside));
    EXPECT_LT(field.Evaluate(inside), 0.0);
}

TEST(ParitySignedDistanceField, RefusesAMeshWithoutTriangles)
{
    const auto empty = std::make_shared<const Mesh>();
    const std::shared_ptr<const Mesh> mesh = prism(kPleatedFloor);
    const kvt::TriangleMeshDistanceField distance(mesh);
    EXPECT_THROW(kvt::ParitySignedDistanceField(distance, nullptr), std::invalid_argument);
    EXPECT_THROW(kvt::ParitySignedDistanceField(distance, empty), std::invalid_argument);
}

} // namespace
