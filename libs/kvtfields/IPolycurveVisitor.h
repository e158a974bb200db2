/*
 * Gives each kind of polycurve part a public Visit overload that forwards to a private virtual
 * Visit_, so callers choose by the part's static type while a concrete visitor overrides just the
 * private pair.
 */
#pragma once

#include "kvtfields/CircularArc.h"
#include "kvtfields/LineSegment.h"
#include "kvtfields/PolycurvePartDescriptor.h"

namespace kvt {

/// Visitor of the parts of a polycurve: one operation per kind of part, each returning Result.
template <typename Scalar, typename Result> class IPolycurveVisitor {
public:
  Result Visit(const PolycurvePartDescriptor& i_part, const CircularArc<Scalar>& i_arc) {
    return Visit_(i_part, i_arc);
  }
  Result Visit(const PolycurvePartDescriptor& i_part, const LineSegment<2, Scalar>& i_segment) {
    return Visit_(i_part, i_segment);
  }

protected:
  IPolycurveVisitor() = default;
  IPolycurveVisitor(const IPolycurveVisitor&) = default;
  IPolycurveVisitor& operator=(const IPolycurveVisitor&) = default;
  // Protected and non-virtual: a visitor cannot be deleted through this base, so its owner must
  // hold the concrete type.
  ~IPolycurveVisitor() = default;

private:
  virtual Result Visit_(const PolycurvePartDescriptor& i_part, const CircularArc<Scalar>& i_arc) = 0;
  virtual Result Visit_(const PolycurvePartDescriptor& i_part, const LineSegment<2, Scalar>& i_segment) = 0;
};

} // namespace kvt
