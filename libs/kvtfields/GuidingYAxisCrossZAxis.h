#pragma once

#include <Eigen/Core>

#include "kvtfields/Clonable.h"
#include "kvtfields/ISplineXAxis.h"
#include "kvtfields/kvtfields_export.h"

namespace kvt {

/// X axis of a spline frame from a fixed guiding Y direction: the normalized cross product of the guiding
/// direction with the curve direction, so that X, Y and Z are right-handed. Independent of the curve
/// parameter. A curve direction parallel to the guiding direction gives the zero vector.
class KVTFIELDS_EXPORT GuidingYAxisCrossZAxis : public Clonable<ISplineXAxis, GuidingYAxisCrossZAxis> {
public:
  /// Stored as given (not normalized). Throws std::invalid_argument when a component is NaN or every
  /// component's magnitude is at most 1e-12; infinite components are accepted.
  explicit GuidingYAxisCrossZAxis(const Eigen::Vector3d& i_guiding_y_axis);
  GuidingYAxisCrossZAxis(const GuidingYAxisCrossZAxis&) = default;
  GuidingYAxisCrossZAxis(GuidingYAxisCrossZAxis&&) = default;
  GuidingYAxisCrossZAxis& operator=(const GuidingYAxisCrossZAxis&) = default;
  GuidingYAxisCrossZAxis& operator=(GuidingYAxisCrossZAxis&&) = default;
  ~GuidingYAxisCrossZAxis() override;

  Eigen::Vector3d operator()(double i_t, const Eigen::Vector3d& i_z_axis) const override;

  const Eigen::Vector3d& GetGuidingYAxis() const { return m_guiding_y_axis; }

private:
  Eigen::Vector3d m_guiding_y_axis;
};

} // namespace kvt
