#pragma once

#include <Eigen/Core>

#include "kvtfields/EvaluationAndGradient.h"
#include "kvtfields/IClonable.h"
#include "kvtfields/kvtfields_export.h"

namespace kvt {

/// A scalar field over the plane (D = 2) or space (D = 3): the value at a point, or the value with its
/// gradient, and a deep copy through Clone. Concrete fields override EvaluateWithGradient_ and, where the
/// value alone is cheaper, Evaluate_. Evaluation is const and must be safe from several threads at once.
template <int D> class IScalarField : public IClonable<IScalarField<D>> {
public:
  using Point = Eigen::Matrix<double, D, 1>;

  IScalarField() = default;
  IScalarField(const IScalarField&) = default;
  IScalarField& operator=(const IScalarField&) { return *this; }
  virtual ~IScalarField();

  double Evaluate(const Point& i_point) const { return Evaluate_(i_point); }
  EvaluationAndGradient<D> EvaluateWithGradient(const Point& i_point) const {
    return EvaluateWithGradient_(i_point);
  }

private:
  /// Default: the value of EvaluateWithGradient_ at the same point.
  virtual double Evaluate_(const Point& i_point) const;
  virtual EvaluationAndGradient<D> EvaluateWithGradient_(const Point& i_point) const = 0;
};

template <int D> IScalarField<D>::~IScalarField() = default;

template <int D> double IScalarField<D>::Evaluate_(const Point& i_point) const {
  return EvaluateWithGradient_(i_point).evaluation;
}

extern template class KVTFIELDS_EXPORT IScalarField<2>;
extern template class KVTFIELDS_EXPORT IScalarField<3>;

} // namespace kvt
