/*
 * Measures how far a point lies from a polyline by running a closest-point query on one segment
 * after another. FindClosestPoint does the search and reports the squared distance and where on
 * the line it was reached. Evaluate_ needs just the root of the first, while EvaluateWithGradient_
 * also rebuilds the nearest point from the second. No state is kept between calls.
 */
#include "kvtfields/PolylineCurveLengthDistanceField.h"

#include <cmath>
#include <limits>
#include <stdexcept>

#include "kvtfields/queries/ClosestPointOnSegmentQuery.h"
#include "kvtmath3d/Range.h"

namespace kvt {

PolylineCurveLengthDistanceField::PolylineCurveLengthDistanceField(
    const PolylineCurveLength<double>& i_polyline)
    : m_polyline(i_polyline) {
  // Two indices are the least that form a segment. The search relies on this to run at least once,
  // and indices.size() - 2 in the gradient code relies on it not to wrap around.
  if (m_polyline.GetIndices().size() < 2) {
    throw std::invalid_argument("[PolylineCurveLengthDistanceField] i_polyline needs at least 2 points.");
  }
}

PolylineCurveLengthDistanceField::~PolylineCurveLengthDistanceField() = default;

double PolylineCurveLengthDistanceField::FindClosestPoint(const Eigen::Vector3d& i_point,
                                                          PolylineIndex& o_position) const {
  const auto& points = m_polyline.GetPoints();
  const auto& indices = m_polyline.GetIndices();
  double best = std::numeric_limits<double>::infinity();
  for (std::size_t k = 0; k + 1 < indices.size(); ++k) {
    const ClosestPointOnSegmentQuery<3, double> query(points[indices[k]], points[indices[k + 1]]);
    const auto result = query.FindClosestPoint(i_point);
    // A NaN distance fails this comparison, so if no segment passes, o_position keeps the caller's
    // value and infinity is returned.
    if (best > result.squared_distance) {
      best = result.squared_distance;
      o_position = PolylineIndex(static_cast<unsigned>(k), result.t);
    }
  }
  return best;
}

double PolylineCurveLengthDistanceField::Evaluate_(const Eigen::Vector3d& i_point) const {
  PolylineIndex position(0, 0.0);
  return std::sqrt(FindClosestPoint(i_point, position));
}

EvaluationAndGradient<3>
PolylineCurveLengthDistanceField::EvaluateWithGradient_(const Eigen::Vector3d& i_point) const {
  PolylineIndex position(0, 0.0);
  const double value = std::sqrt(FindClosestPoint(i_point, position));
  const auto& points = m_polyline.GetPoints();
  const auto& indices = m_polyline.GetIndices();
  // With 4 indices the upper bound is segment 2 at parameter 1.0, which keeps segment + 1 inside
  // the index list.
  const PolylineIndex clamped =
      Range<PolylineIndex>(PolylineIndex(0, 0.0),
                           PolylineIndex(static_cast<unsigned>(indices.size() - 2), 1.0))
          .Clamp(position);
  const unsigned segment = clamped.GetSegmentIndex();
  const double t = clamped.GetPositionInsideSegment();
  const Eigen::Vector3d nearest = (1.0 - t) * points[indices[segment]] + t * points[indices[segment + 1]];
  Eigen::Vector3d gradient = i_point - nearest;
  const double length = gradient.norm();
  // On the polyline itself the direction is undefined: zero, as the triangle field does.
  if (length > 0.0) {
    gradient /= length;
  }
  return {value, gradient};
}

} // namespace kvt
