/*
 * Checks the closest-point queries for a segment and a triangle, and the distance field for a
 * triangle. The triangle query answers with one weight per vertex and a squared distance; the
 * field gives the plain distance and a unit gradient away from the nearest point. Hand-worked
 * cases visit the regions around a right triangle, and a separately written oracle judges random
 * and degenerate triangles. Many comparisons are exact, because results on a vertex or edge are
 * expected without rounding residue.
 */
#include "kvtfields/TriangleDistanceField.h"

#include <cmath>
#include <random>

#include <gtest/gtest.h>

#include "kvtfields/queries/ClosestPointOnSegmentQuery.h"
#include "kvtfields/queries/ClosestPointOnTriangleQuery.h"

namespace {

using Vector = Eigen::Vector3d;
using Query = kvt::ClosestPointOnTriangleQuery<double>;

// Independent oracle: projection into the plane when it falls inside, else the nearest of the three sides.
double OracleSquaredDistance(const Vector& p, const Vector& a, const Vector& b, const Vector& c) {
  const auto segment = [&](const Vector& s, const Vector& e) {
    const Vector d = e - s;
    const double len2 = d.squaredNorm();
    // The clamp keeps the foot between the ends; a side of zero length measures to its start.
    const double t = len2 > 0 ? std::clamp((p - s).dot(d) / len2, 0.0, 1.0) : 0.0;
    return (s + t * d - p).squaredNorm();
  };
  // The sides belong to the triangle, so their distance is an upper bound that the plane
  // projection can only lower.
  double best = std::min({segment(a, b), segment(b, c), segment(c, a)});
  const Vector n = (b - a).cross(c - a);
  // Guards the division by the squared normal below; a degenerate triangle is fully described by
  // its sides.
  if (n.squaredNorm() > 1e-20) {
    const Vector q = p - n * ((p - a).dot(n) / n.squaredNorm());
    const bool inside = (b - a).cross(q - a).dot(n) >= 0 && (c - b).cross(q - b).dot(n) >= 0 &&
                        (a - c).cross(q - c).dot(n) >= 0;
    if (inside)
      best = std::min(best, (q - p).squaredNorm());
  }
  return best;
}

// The weights belong to V0, V1 and V2 in that order and add up to 1; the nearest point is the
// weighted sum of the vertices.
struct RegionCase {
  const char* name;
  Vector point;
  std::array<double, 3> weights;
  double squared_distance;
};

TEST(ClosestPointOnTriangleQuery, RegionsGiveExactBoundaryWeights) {
  // Right triangle V0 = origin, V1 on x, V2 on y.
  const Query query(Vector(0, 0, 0), Vector(2, 0, 0), Vector(0, 2, 0));
  // For (2, 2, 0) the nearest point is (1, 1, 0), the middle of V1V2: weights 0, 0.5, 0.5 and
  // squared distance 1 + 1. For (0.5, 1, -2) the foot is inside, with 0.5 / 2 = 0.25 for V1, 1 / 2
  // = 0.5 for V2 and the rest for V0.
  const RegionCase cases[] = {
      {"above interior", {0.5, 0.5, 3}, {0.5, 0.25, 0.25}, 9},
      {"below interior", {0.5, 1.0, -2}, {0.25, 0.25, 0.5}, 4},
      {"beyond V0", {-1, -1, 0}, {1, 0, 0}, 2},
      {"beyond V1", {3, -1, 1}, {0, 1, 0}, 3},
      {"beyond V2", {-1, 4, 0}, {0, 0, 1}, 5},
      {"beyond edge V0V1", {1, -2, 0}, {0.5, 0.5, 0}, 4},
      {"beyond edge V0V2", {-3, 0.5, 0}, {0.75, 0, 0.25}, 9},
      {"beyond edge V1V2", {2, 2, 0}, {0, 0.5, 0.5}, 2},
      {"at V1", {2, 0, 0}, {0, 1, 0}, 0},
  };
  for (const auto& c : cases) {
    const auto r = query.FindClosestPoint(c.point);
    for (int i = 0; i < 3; ++i) {
      EXPECT_DOUBLE_EQ(r.weights[i], c.weights[i]) << c.name << " weight " << i;
      // EXPECT_DOUBLE_EQ lets a few last bits pass. Weights of 0 and 1 must match exactly, so that
      // a vertex that takes no part has no trace in the result.
      if (c.weights[i] == 0.0 || c.weights[i] == 1.0) {
        EXPECT_EQ(r.weights[i], c.weights[i]) << c.name;
      }
    }
    EXPECT_NEAR(r.squared_distance, c.squared_distance, 1e-12) << c.name;
  }
}

TEST(ClosestPointOnTriangleQuery, PointWithBothDotProductsNonNegativeGivesV0Exactly) {
  const Query query(Vector(1, 1, 1), Vector(3, 1, 1), Vector(1, 4, 1));
  // V0 minus the point is (0.5, 0.75, 3); its dot products with the sides (2, 0, 0) and (0, 3, 0)
  // are 1 and 2.25, so moving along either side only leads away. The squares are exact in binary,
  // which allows the exact comparison.
  const auto r = query.FindClosestPoint(Vector(0.5, 0.25, -2));
  EXPECT_EQ(r.weights, (std::array<double, 3>{1, 0, 0}));
  EXPECT_EQ(r.squared_distance, 0.25 + 0.5625 + 9);
}

TEST(ClosestPointOnTriangleQuery, MatchesOracleOnRandomTrianglesAndPoints) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> u(-2, 2);
  for (int trial = 0; trial < 20000; ++trial) {
    const Vector a(u(rng), u(rng), u(rng)), b(u(rng), u(rng), u(rng)), c(u(rng), u(rng), u(rng));
    // Twice the range of the vertices, so that points beyond corners and edges occur as well as
    // points above the face.
    const Vector p(2 * u(rng), 2 * u(rng), 2 * u(rng));
    const auto r = Query(a, b, c).FindClosestPoint(p);
    const double expected = OracleSquaredDistance(p, a, b, c);
    ASSERT_NEAR(r.squared_distance, expected, 1e-9 * (1 + expected)) << trial;
    // Rebuilds the point from the weights, since a right distance alone would not prove them
    // right. The tolerances grow with the distance, and ASSERT ends the test at the first bad
    // trial.
    const Vector nearest = r.weights[0] * a + r.weights[1] * b + r.weights[2] * c;
    ASSERT_NEAR((nearest - p).squaredNorm(), expected, 1e-8 * (1 + expected)) << trial;
    EXPECT_NEAR(r.weights[0] + r.weights[1] + r.weights[2], 1.0, 1e-12);
  }
}

TEST(ClosestPointOnTriangleQuery, DegenerateTrianglesUseTheLongestSide) {
  struct Case {
    const char* name;
    Vector v0, v1, v2, point;
    std::array<double, 3> weights;
  };
  // In the first case V1V2 is the longest side, and x = 3 lies three quarters along it, hence 0.25
  // and 0.75 with nothing for V0. When the three vertices coincide any weights name the same
  // point; the expected choice is V2.
  const Case cases[] = {
      {"V0 between V1 and V2", {1, 0, 0}, {0, 0, 0}, {4, 0, 0}, {3, 1, 0}, {0, 0.25, 0.75}},
      {"V0V1 longest", {0, 0, 0}, {4, 0, 0}, {1, 0, 0}, {3, 2, 0}, {0.25, 0.75, 0}},
      {"V2V0 longest", {0, 0, 0}, {1, 0, 0}, {4, 0, 0}, {3, -2, 0}, {0.25, 0, 0.75}},
      {"coincident", {1, 1, 1}, {1, 1, 1}, {1, 1, 1}, {1, 1, 3}, {0, 0, 1}},
  };
  for (const auto& c : cases) {
    const auto r = Query(c.v0, c.v1, c.v2).FindClosestPoint(c.point);
    for (int i = 0; i < 3; ++i)
      EXPECT_DOUBLE_EQ(r.weights[i], c.weights[i]) << c.name << " " << i;
    EXPECT_NEAR(r.squared_distance, OracleSquaredDistance(c.point, c.v0, c.v1, c.v2), 1e-12) << c.name;
  }
}

TEST(ClosestPointOnSegmentQuery, ZeroLengthSegmentGivesParameterZeroAndDistanceToA) {
  const kvt::ClosestPointOnSegmentQuery<3, double> query(Vector(1, 2, 3), Vector(1, 2, 3));
  const auto r = query.FindClosestPoint(Vector(1, 2, 5));
  // There is no direction to project on, so the parameter is 0 and the distance is measured to the
  // first end: 2 squared.
  EXPECT_EQ(r.t, 0.0);
  EXPECT_EQ(r.squared_distance, 4.0);
}

TEST(ClosestPointOnSegmentQuery, EndsAreExactAndInteriorUsesTheLineDistance) {
  const kvt::ClosestPointOnSegmentQuery<3, double> query(Vector(0, 0, 0), Vector(4, 0, 0));
  EXPECT_EQ(query.FindClosestPoint(Vector(-1, 1, 0)).t, 0.0);
  EXPECT_EQ(query.FindClosestPoint(Vector(5, 1, 0)).t, 1.0);
  // Past the end the distance is to (4, 0, 0): 1 + 1. Inside, (1, 3, 4) is a quarter of the way
  // along and 9 + 16 = 25 from the line.
  EXPECT_EQ(query.FindClosestPoint(Vector(5, 1, 0)).squared_distance, 2.0);
  const auto r = query.FindClosestPoint(Vector(1, 3, 4));
  EXPECT_EQ(r.t, 0.25);
  EXPECT_DOUBLE_EQ(r.squared_distance, 25.0);
}

// The right triangle of the region test, in the plane z = 0 with legs of length 2.
kvt::TriangleDistanceField MakeField() {
  return kvt::TriangleDistanceField(
      kvt::SubsimplexLayer<2, 0, Vector>(Vector(0, 0, 0), Vector(2, 0, 0), Vector(0, 2, 0)));
}

TEST(TriangleDistanceField, InteriorGradientIsTheNormalOnTheQuerySide) {
  const auto field = MakeField();
  const auto above = field.EvaluateWithGradient(Vector(0.5, 0.5, 2));
  EXPECT_DOUBLE_EQ(above.evaluation, 2.0);
  EXPECT_EQ(above.gradient, Vector(0, 0, 1));
  // Below the plane the value stays positive and the normal turns over, so the gradient points
  // away from the triangle on both sides.
  const auto below = field.EvaluateWithGradient(Vector(0.5, 0.5, -3));
  EXPECT_DOUBLE_EQ(below.evaluation, 3.0);
  EXPECT_EQ(below.gradient, Vector(0, 0, -1));
  EXPECT_EQ(field.Evaluate(Vector(0.5, 0.5, -3)), below.evaluation);
}

TEST(TriangleDistanceField, BoundaryGradientPointsFromTheNearestPoint) {
  const auto field = MakeField();
  const auto r = field.EvaluateWithGradient(Vector(3, 4, 0)); // nearest point (0.5, 1.5) on edge V1V2
  EXPECT_NEAR(r.evaluation, std::sqrt(12.5), 1e-12);
  EXPECT_LT((r.gradient - Vector(1, 1, 0).normalized()).norm(), 1e-12);
  // The nearest point is V0 at the origin, so the offset (-3, -4, 0) has length 5 and the gradient
  // is (-0.6, -0.8, 0).
  const auto corner = field.EvaluateWithGradient(Vector(-3, -4, 0));
  EXPECT_DOUBLE_EQ(corner.evaluation, 5.0);
  EXPECT_LT((corner.gradient - Vector(-0.6, -0.8, 0)).norm(), 1e-12);
}

TEST(TriangleDistanceField, PointAtAVertexGivesZeroValueAndZeroGradient) {
  // The offset to the nearest point is zero and cannot be normalized; the gradient is then the
  // zero vector, not NaN.
  const auto r = MakeField().EvaluateWithGradient(Vector(2, 0, 0));
  EXPECT_EQ(r.evaluation, 0.0);
  EXPECT_EQ(r.gradient, Vector::Zero());
}

} // namespace
