/*
 * Checks the distance from a point in space to an open chain of segments. The distance has no
 * sign, and the gradient is the unit vector away from the nearest point, or zero on the curve
 * itself. The nearest position is reported as a segment number with a parameter from 0 to 1 along
 * that segment. Other tests cover the index layer that orders the stored points, the running curve
 * lengths, and the sharing of data between copies.
 */
#include "kvtfields/PolylineCurveLengthDistanceField.h"

#include <random>
#include <stdexcept>

#include <gtest/gtest.h>

#include "FieldChecks.h"

namespace {

using Vector = Eigen::Vector3d;
using Polyline = kvt::PolylineCurveLength<double>;

// (0, 0, 0) -> (1, 0, 0) -> (1, 1, 0)
const Polyline bend(std::vector<Vector>{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}});

TEST(PolylineCurveLengthDistanceField, ValuesGradientsAndNearestPositions) {
  struct Case {
    const char* name;
    Vector point;
    double value;
    Vector gradient;
    kvt::PolylineIndex position;
  };
  // (0.5, 0.5, 0) is 0.5 from both (0.5, 0, 0) and (1, 0.5, 0); the earlier segment wins, so the
  // gradient is (0, 1, 0). For the same reason the vertex (1, 0, 0) is reported as the end of
  // segment 0, not as the start of segment 1.
  const Case cases[] = {
      {"beyond the first end", {-1, 0, 0}, 1, {-1, 0, 0}, {0, 0.0}},
      {"beyond the last end", {1, 2, 0}, 1, {0, 1, 0}, {1, 1.0}},
      {"beside a segment", {0.25, 0, -3}, 3, {0, 0, -1}, {0, 0.25}},
      {"equally near two segments: the earlier", {0.5, 0.5, 0}, 0.5, {0, 1, 0}, {0, 0.5}},
      {"outside the bend",
       {2, -1, 0},
       std::sqrt(2.0),
       {1 / std::sqrt(2.0), -1 / std::sqrt(2.0), 0},
       {0, 1.0}},
      {"at a vertex: zero gradient", {1, 0, 0}, 0, {0, 0, 0}, {0, 1.0}},
      {"on a segment: zero gradient", {1, 0.5, 0}, 0, {0, 0, 0}, {1, 0.5}},
  };
  const kvt::PolylineCurveLengthDistanceField field(bend);
  for (const Case& c : cases) {
    const auto result = field.EvaluateWithGradient(c.point);
    EXPECT_NEAR(result.evaluation, c.value, 1e-12) << c.name;
    EXPECT_EQ(field.Evaluate(c.point), result.evaluation) << c.name;
    fieldchecks::ExpectVectorNear<3>(result.gradient, c.gradient, 1e-12, c.name);
    // Filled by the call below; the segment number and parameter are then compared exactly.
    kvt::PolylineIndex position;
    field.FindClosestPoint(c.point, position);
    EXPECT_EQ(position, c.position) << c.name;
  }
}

TEST(PolylineCurveLengthDistanceField, TwoPointsActAsOneSegmentAndIndicesSetTheOrder) {
  // Points stored out of curve order; the index layer walks them 2 -> 0.
  Polyline::Points points;
  for (const Vector& p : {Vector(4, 0, 0), Vector(9, 9, 9), Vector(0, 0, 0)})
    points.Append(p);
  // The curve runs from (0, 0, 0) to (4, 0, 0). Point 1 is stored but not indexed, so it is no
  // part of the curve: measured from (9, 9, 9), the distance is to the end (4, 0, 0) and not zero.
  Polyline::Indices indices;
  indices.Append(2);
  indices.Append(0);
  const kvt::PolylineCurveLengthDistanceField field(Polyline(points, indices));
  // The nearest point is (2, 0, 0), and the offset (0, 3, 4) has length 5.
  EXPECT_DOUBLE_EQ(field.Evaluate(Vector(2, 3, 4)), 5.0);
  EXPECT_DOUBLE_EQ(field.Evaluate(Vector(-3, 4, 0)), 5.0);
  EXPECT_DOUBLE_EQ(field.Evaluate(Vector(9, 9, 9)), (Vector(9, 9, 9) - Vector(4, 0, 0)).norm());
}

TEST(PolylineCurveLengthDistanceField, GradientMatchesDifferencesAndValueIsNeverNegative) {
  const Polyline zigzag(std::vector<Vector>{{0, 0, 0}, {1, 2, 0}, {2, 0, 1}, {3, 2, 2}, {1, 3, 3}});
  const kvt::PolylineCurveLengthDistanceField field(zigzag);
  std::mt19937 rng(12);
  std::uniform_real_distribution<double> u(-2, 5);
  for (int i = 0; i < 400; ++i) {
    const Vector p(u(rng), u(rng), u(rng));
    EXPECT_GE(field.Evaluate(p), 0.0);
    fieldchecks::ExpectGradientMatchesDifferences<3>(field, p);
  }
}

TEST(PolylineCurveLengthDistanceField, FewerThanTwoPointsAreRejectedAtConstruction) {
  // No points and a single point both leave no segment to measure to.
  for (const auto& points : {std::vector<Vector>{}, std::vector<Vector>{{1, 2, 3}}}) {
    EXPECT_THROW(kvt::PolylineCurveLengthDistanceField{Polyline(points)}, std::invalid_argument)
        << points.size();
  }
}

TEST(PolylineCurveLengthDistanceField, CopiesShareCurveLengthsAndSurviveTheirSource) {
  auto field = std::make_unique<kvt::PolylineCurveLengthDistanceField>(bend);
  const auto clone = static_cast<const kvt::IScalarField<3>&>(*field).Clone();
  // Destroying the source first shows that the clone does not depend on its lifetime.
  field.reset();
  EXPECT_DOUBLE_EQ(clone->Evaluate(Vector(-1, 0, 0)), 1.0);
  const Polyline copy = bend;
  EXPECT_EQ(copy.GetSharedCurveLengths(), bend.GetSharedCurveLengths());
  // Lengths are summed up to each vertex: 0 at the start, 1 after the first segment, 2 after the
  // second.
  EXPECT_EQ(bend.GetCurveLengths(), (std::vector<double>{0, 1, 2}));
}

TEST(PolylineCurveLength, IndexBeyondThePointsIsRejected) {
  Polyline::Points points(2, Vector(0, 0, 0));
  Polyline::Indices indices;
  indices.Append(0);
  // Two points allow indices 0 and 1, so 2 is the first one out of range.
  indices.Append(2);
  EXPECT_THROW(Polyline(points, indices), std::out_of_range);
}

} // namespace
