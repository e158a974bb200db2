#pragma once

#include <memory>

#include <Eigen/Core>

#include "kvtfields/Clonable.h"
#include "kvtfields/IScalarField.h"
#include "kvtfields/kvtfields_export.h"
#include "kvtmath3d/AffineTransform.h"

namespace kvt {

/// Evaluates a wrapped field at T p: the value f(T p) unchanged (a scaling T does not rescale distances)
/// and the gradient carried back by the chain rule, L^T grad f(T p) with L the linear part of T. The
/// exact identity is skipped. Every copy owns its own clone of the wrapped field.
class KVTFIELDS_EXPORT TransformEvaluationSpaceScalarField
    : public Clonable<IScalarField<3>, TransformEvaluationSpaceScalarField> {
public:
  /// Clones i_field; T need not be invertible. Throws std::invalid_argument when the clone is empty.
  TransformEvaluationSpaceScalarField(const IScalarField<3>& i_field,
                                      const AffineTransform<double>& i_transform);
  TransformEvaluationSpaceScalarField(const TransformEvaluationSpaceScalarField& i_other);
  TransformEvaluationSpaceScalarField& operator=(const TransformEvaluationSpaceScalarField&) = delete;
  ~TransformEvaluationSpaceScalarField() override;

private:
  double Evaluate_(const Eigen::Vector3d& i_point) const override;
  EvaluationAndGradient<3> EvaluateWithGradient_(const Eigen::Vector3d& i_point) const override;

  AffineTransform<double> m_transform;
  AffineTransform<double> m_gradient_transform;
  std::unique_ptr<IScalarField<3>> mp_field;
};

} // namespace kvt
