/*
 * Places a field in another space by mapping the query point first and then asking the wrapped
 * field. Construction prepares a second transform from the transpose of the linear part, so
 * evaluation maps the point with one and the returned gradient with the other. Both must stem from
 * the same matrix, which is why they are set together and copied together.
 */
#include "kvtfields/TransformEvaluationSpaceScalarField.h"

#include <stdexcept>

namespace kvt {

namespace {

AffineTransform<double>::Matrix4 TransposedLinearPart(const AffineTransform<double>::Matrix4& i_matrix) {
  // Starting from the identity leaves the translation at zero and the last row at (0, 0, 0, 1).
  AffineTransform<double>::Matrix4 result = AffineTransform<double>::Matrix4::Identity();
  result.block<3, 3>(0, 0) = i_matrix.block<3, 3>(0, 0).transpose();
  return result;
}

// For the exact identity a copy of T; otherwise the transpose of T's linear part without translation.
// Its inverse, (L^-1)^T, exists exactly when T's does (same determinant); evaluation never needs it.
AffineTransform<double> GradientTransform(const AffineTransform<double>& i_transform) {
  if (i_transform.IsExactIdentity()) {
    return i_transform;
  }
  return AffineTransform<double>(TransposedLinearPart(i_transform.GetMatrix()));
}

} // namespace

TransformEvaluationSpaceScalarField::TransformEvaluationSpaceScalarField(
    const IScalarField<3>& i_field, const AffineTransform<double>& i_transform)
    : m_transform(i_transform), m_gradient_transform(GradientTransform(i_transform)),
      mp_field(i_field.Clone()) {
  // Checked once here because the evaluation methods and the copy constructor use the pointer
  // without a test.
  if (!mp_field) {
    throw std::invalid_argument("[TransformEvaluationSpaceScalarField] Wrapped field may not be nullptr");
  }
}

TransformEvaluationSpaceScalarField::TransformEvaluationSpaceScalarField(
    const TransformEvaluationSpaceScalarField& i_other)
    : Clonable(i_other), m_transform(i_other.m_transform), m_gradient_transform(i_other.m_gradient_transform),
      mp_field(i_other.mp_field->Clone()) {}

TransformEvaluationSpaceScalarField::~TransformEvaluationSpaceScalarField() = default;

double TransformEvaluationSpaceScalarField::Evaluate_(const Eigen::Vector3d& i_point) const {
  return mp_field->Evaluate(m_transform.TransformPoint(i_point));
}

EvaluationAndGradient<3>
TransformEvaluationSpaceScalarField::EvaluateWithGradient_(const Eigen::Vector3d& i_point) const {
  const EvaluationAndGradient<3> inner = mp_field->EvaluateWithGradient(m_transform.TransformPoint(i_point));
  // If T doubles x, an inner gradient of (1, 0, 0) becomes (2, 0, 0): one step outside covers two
  // inside.
  return {inner.evaluation, m_gradient_transform.TransformVector(inner.gradient)};
}

} // namespace kvt
