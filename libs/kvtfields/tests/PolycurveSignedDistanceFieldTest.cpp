/*
 * Checks the signed distance from a plane point to a curve made of segments and arcs. The sign
 * follows the side of the nearest part: left of the direction of travel is negative, so a
 * counter-clockwise closed curve is negative inside. Small builders supply the curves, tables give
 * hand-worked values and gradients, and random points are compared with a capsule formula and with
 * difference quotients. Further tests go straight to the curve, the arc and the closest-point
 * queries on which the numbering of parts and parameters rests.
 */
#include "kvtfields/PolycurveSignedDistanceField.h"

#include <cmath>
#include <random>
#include <stdexcept>

#include <gtest/gtest.h>

#include "FieldChecks.h"

namespace {

using Point = Eigen::Vector2d;
using Curve = kvt::Polycurve<double>;
using Segment = Curve::Segment;
using Arc = Curve::Arc;
using fieldchecks::nan;

// Parts 0 to 3 are the bottom, right, top and left sides, each starting where the one before ends.
// The joint test relies on these numbers.
Curve Square() { // counter-clockwise, side 2, closed
  return Curve::FromParts(
      {Segment{{0, 0}, {2, 0}}, Segment{{2, 0}, {2, 2}}, Segment{{2, 2}, {0, 2}}, Segment{{0, 2}, {0, 0}}},
      true);
}

Curve LShape() { // counter-clockwise with a reflex corner at (1, 1)
  return Curve::FromParts({Segment{{0, 0}, {2, 0}}, Segment{{2, 0}, {2, 1}}, Segment{{2, 1}, {1, 1}},
                           Segment{{1, 1}, {1, 2}}, Segment{{1, 2}, {0, 2}}, Segment{{0, 2}, {0, 0}}},
                          true);
}

// Unit arc about the origin between angles 0 and pi / 2. The sense changes the direction of travel
// but not the shape, so it flips the sign of the distance.
Curve QuarterArc(int i_sense) {
  return Curve::FromParts({Arc({0, 0}, 1, 0, M_PI / 2, i_sense)}, false);
}

// One expected answer; NaN in the gradient stands for a point where none is defined.
struct Case {
  const char* name;
  Curve curve;
  Point point;
  double value;
  Point gradient;
};

TEST(PolycurveSignedDistanceField, ValuesAndGradientsAtCharacteristicPoints) {
  const double r = 1 / std::sqrt(2.0);
  // The point (0.3, 0.3) is 0.3 * sqrt(2), about 0.424, from the centre and so about 0.576 from
  // the unit arc.
  const double inside_arc = 1 - 0.3 * std::sqrt(2.0);
  // At (1.5, 1.5) two sides of the L are 0.5 away; the earlier one, y = 1, wins and the gradient
  // is (0, 1). Straight beyond a free end or at a cusp no side can be chosen, so value and
  // gradient are expected to be 0 although the curve is some way off: a distance of 1 in the
  // free-end case.
  const Case cases[] = {
      {"outside a side", Square(), {1, -1}, 1, {0, -1}},
      {"inside near a side", Square(), {1, 0.5}, -0.5, {0, -1}},
      {"outside a convex corner", Square(), {3, 3}, std::sqrt(2.0), {r, r}},
      {"outside the closing corner", Square(), {-1, -1}, std::sqrt(2.0), {-r, -r}},
      {"on a side", Square(), {1, 0}, 0, {0, -1}},
      {"on a joint: no gradient", Square(), {2, 2}, 0, {nan, nan}},
      {"inside a reflex corner", LShape(), {0.9, 0.9}, -0.1 * std::sqrt(2.0), {r, r}},
      {"outside the L beside the notch", LShape(), {1.5, 1.5}, 0.5, {0, 1}},
      {"continuation of a free end", Curve::FromParts({Segment{{0, 0}, {1, 0}}}, false), {2, 0}, 0, {0, 0}},
      {"cusp",
       Curve::FromParts({Segment{{0, 0}, {1, 0}}, Segment{{1, 0}, {0, 0}}}, false),
       {2, 0.5},
       0,
       {0, 0}},
      {"arc sense 0: centre side negative", QuarterArc(0), {0.3, 0.3}, -inside_arc, {r, r}},
      {"arc sense 1: centre side positive", QuarterArc(1), {0.3, 0.3}, inside_arc, {-r, -r}},
  };
  for (const Case& c : cases) {
    const kvt::PolycurveSignedDistanceField field(c.curve);
    const auto result = field.EvaluateWithGradient(c.point);
    EXPECT_NEAR(result.evaluation, c.value, 1e-12) << c.name;
    EXPECT_EQ(field.Evaluate(c.point), result.evaluation) << c.name;
    fieldchecks::ExpectVectorNear<2>(result.gradient, c.gradient, 1e-12, c.name);
  }
}

// A joint belongs to two parts, and the lower part number is reported. Corner (2, 2) is therefore
// the end of part 1 rather than the start of part 2, while the closing corner (0, 0) is the start
// of part 0 rather than the end of part 3.
TEST(PolycurveSignedDistanceField, JointTiesGoToTheEarlierPart) {
  const kvt::ClosestPointOnPolycurveQuery<double> query(Square());
  const auto interior_joint = query.FindClosestPoint({3, 3});
  EXPECT_EQ(interior_joint.position, kvt::PolylineIndex(1, 1.0));
  const auto closing_joint = query.FindClosestPoint({-1, -1});
  EXPECT_EQ(closing_joint.position, kvt::PolylineIndex(0, 0.0));
}

TEST(PolycurveSignedDistanceField, StadiumOfSegmentsAndArcsMatchesCapsuleDistance) {
  // The boundary of all points within 1 of the segment (0, 1)-(2, 1), run counter-clockwise.
  const Curve stadium = Curve::FromParts({Segment{{0, 0}, {2, 0}}, Arc({2, 1}, 1, -M_PI / 2, M_PI / 2, 0),
                                          Segment{{2, 2}, {0, 2}}, Arc({0, 1}, 1, M_PI / 2, 3 * M_PI / 2, 0)},
                                         true);
  const kvt::PolycurveSignedDistanceField field(stadium);
  std::mt19937 rng(2);
  std::uniform_real_distribution<double> u(-3, 5);
  for (int i = 0; i < 500; ++i) {
    const Point p(u(rng), u(rng) - 1);
    // The nearest spine point is found by clamping x alone, as the spine is horizontal. Taking 1
    // off its distance gives the signed value: (1, 1.5) is 0.5 from the spine, hence -0.5.
    const Point nearest_on_spine(std::clamp(p.x(), 0.0, 2.0), 1.0);
    const double spine_distance = (p - nearest_on_spine).norm();
    const auto result = field.EvaluateWithGradient(p);
    EXPECT_NEAR(result.evaluation, spine_distance - 1, 1e-12) << p.transpose();
    // On the spine the direction away from it is undefined, and the division below would blow up;
    // only the value is checked there.
    if (spine_distance > 1e-3) {
      fieldchecks::ExpectVectorNear<2>(result.gradient, (p - nearest_on_spine) / spine_distance, 1e-9,
                                       "stadium");
      fieldchecks::ExpectGradientMatchesDifferences<2>(field, p);
    }
  }
}

TEST(PolycurveSignedDistanceField, GradientMatchesDifferencesAroundASquareAndAnLShape) {
  std::mt19937 rng(6);
  // The range reaches beyond both shapes on each side, so points fall inside and outside.
  std::uniform_real_distribution<double> u(-1.5, 3.5);
  for (const Curve& curve : {Square(), LShape()}) {
    const kvt::PolycurveSignedDistanceField field(curve);
    for (int i = 0; i < 300; ++i) {
      fieldchecks::ExpectGradientMatchesDifferences<2>(field, Point(u(rng), u(rng)));
    }
  }
}

// A curve without parts has no nearest point, so the constructor throws instead of leaving the
// failure to the first evaluation.
TEST(PolycurveSignedDistanceField, EmptyPolycurveIsRejectedAtConstruction) {
  EXPECT_THROW(kvt::PolycurveSignedDistanceField{Curve()}, std::invalid_argument);
}

TEST(PolycurveSignedDistanceField, CopiesShareVerticesAndAnswerAlike) {
  const kvt::PolycurveSignedDistanceField field(Square());
  kvt::PolycurveSignedDistanceField assigned(QuarterArc(0));
  assigned = field;
  const auto clone = static_cast<const kvt::IScalarField<2>&>(field).Clone();
  EXPECT_EQ(assigned.GetPolycurve().GetVertices(), field.GetPolycurve().GetVertices());
  // The nearest point is (2, 1) on the right side, exactly 3 away. The quarter arc would give
  // sqrt(26) - 1, so a skipped assignment shows.
  EXPECT_EQ(assigned.Evaluate({5, 1}), 3.0);
  EXPECT_EQ(clone->Evaluate({5, 1}), 3.0);
}

TEST(Polycurve, RejectsMismatchedIndicesAndOutOfRangeParts) {
  // Two joined parts have three end points but only two indices are given. In the next call index
  // 3 points past a pool of two vertices.
  EXPECT_THROW(Curve({0, 1}, {Segment{{0, 0}, {1, 0}}, Segment{{1, 0}, {1, 1}}}), std::invalid_argument);
  EXPECT_THROW(Curve({0, 3}, {Segment{{0, 0}, {1, 0}}}, std::make_shared<Curve::Vertices>(2, Point(0, 0))),
               std::invalid_argument);
  const Curve square = Square();
  EXPECT_TRUE(square.IsClosed());
  try {
    // Parts run from 0 to 3, so 4 is the first bad index; a closed curve does not wrap it round to
    // part 0.
    square.CalculatePoint(kvt::PolylineIndex(4, 0.0));
    FAIL() << "no exception";
  } catch (const std::out_of_range& e) {
    EXPECT_STREQ(e.what(), "[Polycurve::CalculatePoint] part index is out of range");
  }
}

TEST(Polycurve, ArcsRejectAnInvalidSense) {
  try {
    // The senses used elsewhere in these tests are 0 and 1; 2 is rejected with this message.
    Arc({0, 0}, 1, 0, 1, 2);
    FAIL() << "no exception";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "[CircularArc] invalid sense's value");
  }
}

TEST(ClosestPointOnCircularArcQuery, WrappingArcClampsToItsNearerEnd) {
  // From 5.5 through angle 0 to 0.3.
  const Arc arc({1, 1}, 2, 5.5, 0.3, 0);
  // The end angle lies below the start, so a full turn is added: 0.3 becomes about 6.583 and the
  // span is about 1.083.
  const double span = 0.3 + 2 * M_PI - 5.5;
  EXPECT_DOUBLE_EQ(arc.GetUpperBound(), 5.5 + span);
  const kvt::ClosestPointOnCircularArcQuery<double> query(arc);
  // Points lie 3 from the centre of an arc of radius 2, so the parameter must depend on the angle
  // and not on being on the circle.
  const auto at = [](double angle) { return Point(1 + 3 * std::cos(angle), 1 + 3 * std::sin(angle)); };
  // Angle 0.1 also gains a full turn: 0.883 / 1.083 is about 0.815. Angle 1.0 is 0.7 past the end
  // and gives 1; angle 5.0 is 0.5 before the start and gives 0.
  EXPECT_NEAR(query.FindClosestParameter(at(0.1)), (0.1 + 2 * M_PI - 5.5) / span, 1e-12);
  EXPECT_EQ(query.FindClosestParameter(at(1.0)), 1.0);
  EXPECT_EQ(query.FindClosestParameter(at(5.0)), 0.0);
  EXPECT_EQ(query.FindClosestParameter(at(2.9)), 1.0); // 2.6 from the end, 2.6 + from the start
  // Opposite travel over the same points mirrors the parameter, about 0.815 becoming 0.185.
  const kvt::ClosestPointOnCircularArcQuery<double> reversed(Arc({1, 1}, 2, 5.5, 0.3, 1));
  EXPECT_NEAR(reversed.FindClosestParameter(at(0.1)), 1 - (0.1 + 2 * M_PI - 5.5) / span, 1e-12);
  // With equal start and end angles there is no span to divide by; the fixed answer is the middle,
  // 0.5.
  const kvt::ClosestPointOnCircularArcQuery<double> point_arc(Arc({0, 0}, 1, 1, 1, 0));
  EXPECT_EQ(point_arc.FindClosestParameter({5, 5}), 0.5);
}

} // namespace
