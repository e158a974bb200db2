#pragma once

#include <Eigen/Core>

#include "kvtfields/Clonable.h"
#include "kvtfields/Cone.h"
#include "kvtfields/IScalarField.h"
#include "kvtfields/RevolutionScalarField.h"
#include "kvtfields/kvtfields_export.h"

namespace kvt {

/// Exact signed distance to a solid cone with a flat base: negative inside, zero on the surface. The
/// gradient has no value (NaN) at the apex, on the rim circle and on the axis inside the cone where the
/// lateral surface is nearest.
class KVTFIELDS_EXPORT ConeDistanceField : public Clonable<IScalarField<3>, ConeDistanceField> {
public:
  /// The axis runs from the base centre to the apex. Throws std::invalid_argument when they coincide. The
  /// radius is not validated.
  explicit ConeDistanceField(const Cone<3, double>& i_cone);
  ConeDistanceField(const ConeDistanceField&) = default;
  ConeDistanceField(ConeDistanceField&& io_other) : ConeDistanceField(io_other) {}
  ConeDistanceField& operator=(const ConeDistanceField&) = delete;
  ~ConeDistanceField() override;

private:
  double Evaluate_(const Eigen::Vector3d& i_point) const override;
  EvaluationAndGradient<3> EvaluateWithGradient_(const Eigen::Vector3d& i_point) const override;

  RevolutionScalarField m_field;
};

} // namespace kvt
