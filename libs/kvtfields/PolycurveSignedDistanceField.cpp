/*
 * Takes the distance from a closest-point query on the curve and the sign from the side of the
 * curve's normal on which the point lies. CalculateGradient_ obtains that normal through a part
 * visitor and combines the normals of two parts where they join. EvaluateWithGradient_ uses the
 * result for the sign and, away from part ends, for the gradient as well.
 */
#include "kvtfields/PolycurveSignedDistanceField.h"

#include <cmath>
#include <stdexcept>

namespace kvt {
namespace {

/// The normal of a part at a point of it, towards the part's positive side; not normalized.
class PolycurveVisitorGradientsCalculator final : public IPolycurveVisitor<double, Eigen::Vector2d> {
public:
  explicit PolycurveVisitorGradientsCalculator(const Eigen::Vector2d& i_point) : m_point(i_point) {}

private:
  Eigen::Vector2d Visit_(const PolycurvePartDescriptor&, const CircularArc<double>& i_arc) override {
    const Eigen::Vector2d outward = m_point - i_arc.GetCenter();
    // Sense 1 puts the positive side towards the centre, any other sense away from it.
    return i_arc.GetSense() == 1 ? Eigen::Vector2d(-outward) : outward;
  }
  Eigen::Vector2d Visit_(const PolycurvePartDescriptor&, const LineSegment<2, double>& i_segment) override {
    const Eigen::Vector2d along = i_segment.end - i_segment.start;
    // A quarter turn clockwise, so the positive side is to the right of travel: a segment from (0,
    // 0) to (2, 0) gives (0, -2).
    return Eigen::Vector2d(along.y(), -along.x());
  }

  Eigen::Vector2d m_point;
};

Eigen::Vector2d NormalAt(const Polycurve<double>& i_curve, std::size_t i_part, double i_position) {
  PolycurveVisitorGradientsCalculator calculator(
      i_curve.CalculatePoint(PolylineIndex(static_cast<unsigned>(i_part), i_position)));
  return i_curve.Accept(i_part, calculator);
}

// A zero vector passes through unchanged, so a neighbour without a direction adds nothing to the
// sum at a vertex.
Eigen::Vector2d Normalized(const Eigen::Vector2d& i_vector) {
  const double squared_length = i_vector.squaredNorm();
  return squared_length > 0.0 ? Eigen::Vector2d(i_vector / std::sqrt(squared_length)) : i_vector;
}

} // namespace

PolycurveSignedDistanceField::PolycurveSignedDistanceField(Polycurve<double> i_polycurve)
    : m_polycurve(std::move(i_polycurve)), m_query(m_polycurve) {
  // At least one part is required because CalculateGradient_ subtracts 1 from the unsigned part
  // count.
  if (m_polycurve.GetNumberOfParts() == 0) {
    throw std::invalid_argument("[PolycurveSignedDistanceField] i_polycurve has no parts.");
  }
}

PolycurveSignedDistanceField::~PolycurveSignedDistanceField() = default;

Eigen::Vector2d PolycurveSignedDistanceField::CalculateGradient_(const Info& i_closest) const {
  const std::size_t part = i_closest.position.GetSegmentIndex();
  const double t = i_closest.position.GetPositionInsideSegment();
  PolycurveVisitorGradientsCalculator calculator(i_closest.point);
  const Eigen::Vector2d normal = m_polycurve.Accept(part, calculator);
  const std::size_t last = m_polycurve.GetNumberOfParts() - 1;
  Eigen::Vector2d neighbour_normal;
  // At a join, one part's normal alone can misjudge the side near a sharp corner, so the
  // neighbour's is fetched too. A closed curve wraps between its first and last parts; a free end
  // of an open curve has no neighbour and keeps its own normal.
  if (t == 0.0) {
    if (part > 0) {
      neighbour_normal = NormalAt(m_polycurve, part - 1, 1.0);
    } else if (m_polycurve.IsClosed()) {
      neighbour_normal = NormalAt(m_polycurve, last, 1.0);
    } else {
      return normal;
    }
  } else if (t == 1.0) {
    if (part < last) {
      neighbour_normal = NormalAt(m_polycurve, part + 1, 0.0);
    } else if (m_polycurve.IsClosed()) {
      neighbour_normal = NormalAt(m_polycurve, 0, 0.0);
    } else {
      return normal;
    }
  } else {
    return normal;
  }
  // Unit lengths keep a long segment from outweighing a short one: (0, -10) and (1, 0) sum to (1,
  // -1).
  return Normalized(neighbour_normal) + Normalized(normal);
}

EvaluationAndGradient<2>
PolycurveSignedDistanceField::EvaluateWithGradient_(const Eigen::Vector2d& i_point) const {
  const Info closest = m_query.FindClosestPoint(i_point);
  const Eigen::Vector2d side = CalculateGradient_(closest);
  const Eigen::Vector2d offset = i_point - closest.point;
  const double product = offset.dot(side);
  const double sign = product > 0.0 ? 1.0 : (product < 0.0 ? -1.0 : 0.0);
  const double value = sign * std::sqrt(closest.squared_distance);
  const double t = closest.position.GetPositionInsideSegment();
  // Around a vertex the distance grows radially, so the gradient follows the offset; the sign
  // turns it towards increasing values on the negative side.
  if (t == 0.0 || t == 1.0) {
    return {value, sign * offset / offset.norm()};
  }
  // Within a part the normal points towards increasing values on both sides, so it needs no sign.
  return {value, side / side.norm()};
}

} // namespace kvt
