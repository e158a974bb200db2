#pragma once

#include <Eigen/Core>

#include "kvtfields/IClonable.h"

namespace kvt
{

/// A point and the Jacobian of a vector field there (column i: the partial derivatives along axis i).
template <int D> struct EvaluationAndJacobian
{
    Eigen::Matrix<double, D, 1> evaluation;
    Eigen::Matrix<double, D, D> jacobian;
};

/// A map from points to points, with its Jacobian, and a deep copy through Clone. Evaluation is const and
/// safe from several threads at once. The spline coordinate fields implement it; TransformedScalarField
/// reads a field through one.
template <int D> class IVectorField : public IClonable<IVectorField<D>>
{
public:
    using Point = Eigen::Matrix<double, D, 1>;

    IVectorField() = default;
    IVectorField(const IVectorField&) = default;
    IVectorField& operator=(const IVectorField&) { return *this; }
    virtual ~IVectorField() = default;

    Point Evaluate(const Point& i_point) const { return Evaluate_(i_point); }
    EvaluationAndJacobian<D> EvaluateWithJacobian(const Point& i_point) const
    {
        return EvaluateWithJacobian_(i_point);
    }

private:
    virtual Point Evaluate_(const Point& i_point) const = 0;
    virtual EvaluationAndJacobian<D> EvaluateWithJacobian_(const Point& i_point) const = 0;
};

} // namespace kvt
