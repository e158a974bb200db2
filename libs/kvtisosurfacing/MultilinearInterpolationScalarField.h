#pragma once

#include <array>

#include "kvtfields/Clonable.h"
#include "kvtfields/IScalarField.h"
#include "kvtisosurfacing/kvtisosurfacing_export.h"

namespace kvt {

template <int D> class MultilinearInterpolationScalarField;

/// The trilinear interpolation of eight corner values over the unit cube (vertex-id order: bit 0 x,
/// bit 1 y, bit 2 z), with its exact gradient; outside the cube the same polynomial is extrapolated.
template <>
class KVTISOSURFACING_EXPORT MultilinearInterpolationScalarField<3>
    : public Clonable<IScalarField<3>, MultilinearInterpolationScalarField<3>> {
public:
  explicit MultilinearInterpolationScalarField(const std::array<double, 8>& i_corner_values)
      : m_corner_values(i_corner_values) {}
  MultilinearInterpolationScalarField(const MultilinearInterpolationScalarField&) = default;

private:
  double Evaluate_(const Eigen::Vector3d& i_point) const override;
  EvaluationAndGradient<3> EvaluateWithGradient_(const Eigen::Vector3d& i_point) const override;

  std::array<double, 8> m_corner_values;
};

} // namespace kvt
