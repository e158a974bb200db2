#pragma once

#include <Eigen/Core>

#include "kvtfields/CappedCone.h"
#include "kvtfields/Clonable.h"
#include "kvtfields/IScalarField.h"
#include "kvtfields/RevolutionScalarField.h"
#include "kvtfields/kvtfields_export.h"

namespace kvt {

/// Exact signed distance to a solid truncated cone with two flat caps: negative inside, zero on the surface.
/// The gradient has no value (NaN) on a rim circle and on the axis where the lateral surface is nearest.
class KVTFIELDS_EXPORT CappedConeDistanceField : public Clonable<IScalarField<3>, CappedConeDistanceField> {
public:
  /// The axis runs from the first cap centre to the second. A cone with a first radius of 0 and a positive
  /// second radius is measured from its other end, which is the same solid. Throws std::invalid_argument
  /// when the cap centres coincide. Radii are not validated.
  explicit CappedConeDistanceField(const CappedCone<3, double>& i_cone);
  CappedConeDistanceField(const CappedConeDistanceField&) = default;
  CappedConeDistanceField(CappedConeDistanceField&& io_other) : CappedConeDistanceField(io_other) {}
  CappedConeDistanceField& operator=(const CappedConeDistanceField&) = delete;
  ~CappedConeDistanceField() override;

private:
  double Evaluate_(const Eigen::Vector3d& i_point) const override;
  EvaluationAndGradient<3> EvaluateWithGradient_(const Eigen::Vector3d& i_point) const override;

  RevolutionScalarField m_field;
};

} // namespace kvt
