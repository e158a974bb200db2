#pragma once

#include <memory>

#include <Eigen/Core>

#include "kvtfields/Clonable.h"
#include "kvtfields/IScalarField.h"
#include "kvtfields/Line.h"
#include "kvtfields/kvtfields_export.h"

namespace kvt {

/// A 2D field (the generatrix) revolved about an axis: a point p is evaluated at (x, y), y the signed
/// position of p along the axis from its origin, x >= 0 the distance of p from the axis. Owns a clone of
/// the generatrix. On the axis the gradient is direction * dy when the generatrix's x derivative is exactly
/// 0 there; otherwise the field has no gradient on the axis and all three components are quiet NaN.
class KVTFIELDS_EXPORT RevolutionScalarField : public Clonable<IScalarField<3>, RevolutionScalarField> {
public:
  /// Stores a clone of i_generatrix and a copy of i_axis.
  RevolutionScalarField(const IScalarField<2>& i_generatrix, const Line<3, double>& i_axis);
  /// Clones the other field's generatrix; moving copies as well.
  RevolutionScalarField(const RevolutionScalarField& i_other);
  RevolutionScalarField& operator=(const RevolutionScalarField&) = delete;
  ~RevolutionScalarField() override;

  const Line<3, double>& GetAxis() const { return m_axis; }

private:
  double Evaluate_(const Eigen::Vector3d& i_point) const override;
  EvaluationAndGradient<3> EvaluateWithGradient_(const Eigen::Vector3d& i_point) const override;

  Line<3, double> m_axis;
  std::unique_ptr<IScalarField<2>> mp_generatrix;
};

} // namespace kvt
