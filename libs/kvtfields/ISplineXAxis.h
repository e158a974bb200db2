#pragma once

#include <Eigen/Core>

#include "kvtfields/IClonable.h"
#include "kvtfields/kvtfields_export.h"

namespace kvt {

/// The rule that gives a moving frame along a spline its X axis, perpendicular to the curve's direction
/// (the frame's Z axis) at every curve parameter. Exchangeable and cloned by its owner.
class KVTFIELDS_EXPORT ISplineXAxis : public IClonable<ISplineXAxis> {
public:
  ISplineXAxis() = default;
  ISplineXAxis(const ISplineXAxis&) = default;
  ISplineXAxis& operator=(const ISplineXAxis&) { return *this; }
  virtual ~ISplineXAxis();

  /// i_t: the curve parameter; i_z_axis: the curve direction there. Returns the X axis.
  virtual Eigen::Vector3d operator()(double i_t, const Eigen::Vector3d& i_z_axis) const = 0;
};

} // namespace kvt
