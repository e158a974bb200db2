#pragma once

#include <Eigen/Core>

#include "kvtfields/Clonable.h"
#include "kvtfields/GridTricubicInterpolationScalarField.h"
#include "kvtfields/IScalarField.h"
#include "kvtfields/kvtfields_export.h"

namespace kvt {

/// A grid field swept along coordinate axis A (0, 1, 2 for x, y, z): the value at p is the smallest value of
/// the grid field on the segment from p - L e_A to p, L the signed sweep length. For a field negative inside
/// a solid, the result is negative inside the union of the solid's copies moved by s L e_A, s in [0, 1]. The
/// minimum is exact on the piecewise-cubic interpolant (segment ends and the critical points of each cell's
/// cubic along the segment); the gradient is the grid field's at the minimizer, with a zero component along
/// each other axis on which p lies outside the grid box. Holds the grid field by value (its layers shared).
template <int A>
class KVTFIELDS_EXPORT AxisAlignedSweepScalarField
    : public Clonable<IScalarField<3>, AxisAlignedSweepScalarField<A>> {
  static_assert(A >= 0 && A < 3, "the sweep axis must be 0, 1 or 2");

public:
  /// i_sweep_length: any sign (negative sweeps towards increasing coordinate A), 0 gives the grid field.
  /// Throws std::invalid_argument "[AxisAlignedSweepScalarField] i_field's grid has no cells." when the
  /// grid has 0 cells along an axis.
  AxisAlignedSweepScalarField(GridTricubicInterpolationScalarField i_field, double i_sweep_length);
  AxisAlignedSweepScalarField(const AxisAlignedSweepScalarField&) = default;
  AxisAlignedSweepScalarField(AxisAlignedSweepScalarField&&) = default;
  AxisAlignedSweepScalarField& operator=(const AxisAlignedSweepScalarField&) = default;
  AxisAlignedSweepScalarField& operator=(AxisAlignedSweepScalarField&&) = default;
  ~AxisAlignedSweepScalarField() override;

  const GridTricubicInterpolationScalarField& GetField() const { return m_field; }
  double GetSweepLength() const { return m_sweep_length; }

private:
  EvaluationAndGradient<3> EvaluateWithGradient_(const Eigen::Vector3d& i_point) const override;

  GridTricubicInterpolationScalarField m_field;
  double m_sweep_length;
};

extern template class KVTFIELDS_EXPORT AxisAlignedSweepScalarField<0>;
extern template class KVTFIELDS_EXPORT AxisAlignedSweepScalarField<1>;
extern template class KVTFIELDS_EXPORT AxisAlignedSweepScalarField<2>;

namespace detail {

/// The real roots of c0 + c1 t + c2 t^2, at most two, in the order of a cancellation-free formula: for a
/// positive discriminant q / c2 (when c2 != 0) then c0 / q, with q = -(c1 + sign(c1) sqrt(D)) / 2; for a
/// zero discriminant c1 / (-2 c2). Returns the number of roots written to o_roots.
KVTFIELDS_EXPORT int SolveQuadratic(double i_c0, double i_c1, double i_c2, double (&o_roots)[2]);

} // namespace detail
} // namespace kvt
