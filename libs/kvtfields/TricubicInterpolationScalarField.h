#pragma once

#include <array>

#include <Eigen/Core>

#include "kvtfields/AxisAlignedLine.h"
#include "kvtfields/Clonable.h"
#include "kvtfields/IScalarField.h"
#include "kvtfields/Polynomial.h"
#include "kvtfields/kvtfields_export.h"

namespace kvt {

/// The tricubic Hermite patch of one cell in normalized coordinates [0, 1]^3: takes the given values and
/// gradients at the 8 corners (corner v at (v & 1, (v >> 1) & 1, (v >> 2) & 1)), with the mixed
/// derivatives taken as zero. Stored as 64 coefficients; coefficient i + 4j + 16k multiplies x^i y^j z^k.
/// Outside the unit cube the same polynomial is evaluated. Built per query by the grid field.
class KVTFIELDS_EXPORT TricubicInterpolationScalarField
    : public Clonable<IScalarField<3>, TricubicInterpolationScalarField> {
public:
  using Coefficients = Eigen::Matrix<double, 64, 1>;
  using Matrix = Eigen::Matrix<double, 64, 64>;

  /// The constant matrix that turns the 64 corner data (column 8 d + v: datum d of corner v, in the
  /// order f, fx, fy, fz, fxy, fxz, fyz, fxyz) into the 64 coefficients. Built once at load time;
  /// construction applies it in its separable form, which gives the same coefficients.
  static const Matrix mg_tricubic_matrix;

  /// i_values[v], i_gradients[v]: value and gradient (with respect to the normalized coordinates) at
  /// corner v.
  TricubicInterpolationScalarField(const std::array<double, 8>& i_values,
                                   const std::array<Eigen::Vector3d, 8>& i_gradients);
  TricubicInterpolationScalarField(const TricubicInterpolationScalarField&) = default;
  TricubicInterpolationScalarField(TricubicInterpolationScalarField&&) = default;
  TricubicInterpolationScalarField& operator=(const TricubicInterpolationScalarField&) = default;
  TricubicInterpolationScalarField& operator=(TricubicInterpolationScalarField&&) = default;
  ~TricubicInterpolationScalarField() override;

  /// The field restricted to a line parallel to axis A: p(t) is the value at the line's point with
  /// coordinate A replaced by t.
  template <int A> Polynomial<3, double> Evaluate(const AxisAlignedLine<3, double, A>& i_line) const;
  using IScalarField<3>::Evaluate;

  const Coefficients& GetPolynomialCoefficients() { return m_polynomial_coefficients; }

private:
  double Evaluate_(const Eigen::Vector3d& i_point) const override;
  EvaluationAndGradient<3> EvaluateWithGradient_(const Eigen::Vector3d& i_point) const override;

  Coefficients m_polynomial_coefficients;
};

extern template KVTFIELDS_EXPORT Polynomial<3, double>
TricubicInterpolationScalarField::Evaluate<0>(const AxisAlignedLine<3, double, 0>&) const;
extern template KVTFIELDS_EXPORT Polynomial<3, double>
TricubicInterpolationScalarField::Evaluate<1>(const AxisAlignedLine<3, double, 1>&) const;
extern template KVTFIELDS_EXPORT Polynomial<3, double>
TricubicInterpolationScalarField::Evaluate<2>(const AxisAlignedLine<3, double, 2>&) const;

} // namespace kvt
