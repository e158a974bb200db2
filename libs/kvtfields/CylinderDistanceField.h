#pragma once

#include <Eigen/Core>

#include "kvtfields/Clonable.h"
#include "kvtfields/Cylinder.h"
#include "kvtfields/IScalarField.h"
#include "kvtfields/RevolutionScalarField.h"
#include "kvtfields/kvtfields_export.h"

namespace kvt {

/// Exact signed distance to a solid cylinder with two flat caps: negative inside, zero on the surface. The
/// gradient has no value (NaN) on a rim circle and on the axis where the side is nearer than the caps.
class KVTFIELDS_EXPORT CylinderDistanceField : public Clonable<IScalarField<3>, CylinderDistanceField> {
public:
  /// Throws std::invalid_argument when the two end centres coincide. The radius is not validated.
  explicit CylinderDistanceField(const Cylinder<3, double>& i_cylinder);
  CylinderDistanceField(const CylinderDistanceField&) = default;
  CylinderDistanceField(CylinderDistanceField&& io_other) : CylinderDistanceField(io_other) {}
  CylinderDistanceField& operator=(const CylinderDistanceField&) = delete;
  ~CylinderDistanceField() override;

  const Cylinder<3, double>& GetCylinder() const { return m_cylinder; }

private:
  double Evaluate_(const Eigen::Vector3d& i_point) const override;
  EvaluationAndGradient<3> EvaluateWithGradient_(const Eigen::Vector3d& i_point) const override;

  Cylinder<3, double> m_cylinder;
  RevolutionScalarField m_field;
};

} // namespace kvt
