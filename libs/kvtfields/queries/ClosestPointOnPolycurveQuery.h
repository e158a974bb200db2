#pragma once

#include <limits>
#include <variant>
#include <vector>

#include <Eigen/Core>

#include "kvtfields/Polycurve.h"
#include "kvtfields/PolycurveVisitorQueryBuilder.h"
#include "kvtmesh/PolylineIndex.h"

namespace kvt {

/// Nearest point of a polycurve to a point in the plane: the exact nearest point over all parts, found by
/// testing every part in order (no spatial index). Of parts at the same distance the earlier one wins.
/// Const and safe to use from several threads at once.
template <typename Scalar> class ClosestPointOnPolycurveQuery {
public:
  using Point = Eigen::Matrix<Scalar, 2, 1>;

  struct ClosestPointInfo {
    PolylineIndex position; ///< part index and position inside the part
    Point point;
    Scalar squared_distance;
  };

  ClosestPointOnPolycurveQuery() = default;
  explicit ClosestPointOnPolycurveQuery(const Polycurve<Scalar>& i_curve) {
    internal::PolycurveVisitorQueryBuilder<Scalar> builder(m_queries);
    i_curve.Accept(builder);
  }

  /// For a curve without parts: position (0, 0), point (0, 0) and an infinite squared distance.
  ClosestPointInfo FindClosestPoint(const Point& i_point) const {
    ClosestPointInfo best{PolylineIndex(0, 0.0), Point::Zero(), std::numeric_limits<Scalar>::infinity()};
    for (std::size_t i = 0; i < m_queries.size(); ++i) {
      Point candidate;
      Scalar position;
      if (const auto* segment = std::get_if<ClosestPointOnSegmentQuery<2, Scalar>>(&m_queries[i])) {
        const auto weights = segment->FindClosestWeights(i_point);
        candidate = weights[0] * segment->GetStart() + weights[1] * segment->GetEnd();
        position = weights[1];
      } else {
        const auto& arc = std::get<ClosestPointOnCircularArcQuery<Scalar>>(m_queries[i]);
        position = arc.FindClosestParameter(i_point);
        candidate = arc.GetArc().CalculatePoint(position);
      }
      const Scalar squared_distance = (candidate - i_point).squaredNorm();
      if (best.squared_distance > squared_distance) {
        best = {PolylineIndex(static_cast<unsigned>(i), position), candidate, squared_distance};
      }
    }
    return best;
  }

  const std::vector<PolycurvePartQuery<Scalar>>& GetPartQueries() const { return m_queries; }

private:
  std::vector<PolycurvePartQuery<Scalar>> m_queries;
};

} // namespace kvt
