#pragma once

#include <variant>
#include <vector>

#include "kvtfields/IPolycurveVisitor.h"
#include "kvtfields/queries/ClosestPointOnCircularArcQuery.h"
#include "kvtfields/queries/ClosestPointOnSegmentQuery2D.h"

namespace kvt {

/// The closest-point query of one polycurve part.
template <typename Scalar>
using PolycurvePartQuery =
    std::variant<ClosestPointOnSegmentQuery<2, Scalar>, ClosestPointOnCircularArcQuery<Scalar>>;

namespace internal {

/// Appends one closest-point query per visited part to a list the caller owns.
template <typename Scalar> class PolycurveVisitorQueryBuilder final : public IPolycurveVisitor<Scalar, void> {
public:
  explicit PolycurveVisitorQueryBuilder(std::vector<PolycurvePartQuery<Scalar>>& io_queries)
      : m_queries(io_queries) {}

private:
  void Visit_(const PolycurvePartDescriptor&, const CircularArc<Scalar>& i_arc) override {
    m_queries.emplace_back(ClosestPointOnCircularArcQuery<Scalar>(i_arc));
  }
  void Visit_(const PolycurvePartDescriptor&, const LineSegment<2, Scalar>& i_segment) override {
    m_queries.emplace_back(ClosestPointOnSegmentQuery<2, Scalar>(i_segment.start, i_segment.end));
  }

  std::vector<PolycurvePartQuery<Scalar>>& m_queries;
};

} // namespace internal
} // namespace kvt
