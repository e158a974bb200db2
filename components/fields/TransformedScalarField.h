#pragma once

#include <memory>

#include "components/fields/IVectorField.h"
#include "kvtfields/Clonable.h"
#include "kvtfields/IScalarField.h"

namespace kvt
{

template <int D> class TransformedScalarField;

/// A field read through a vector field: the value at p is f(V(p)), the gradient J^T g with J the Jacobian
/// of V at p and g the gradient of f at V(p). Owns clones of both.
template <>
class TransformedScalarField<3> final : public Clonable<IScalarField<3>, TransformedScalarField<3>>
{
public:
    using Point = IScalarField<3>::Point;

    TransformedScalarField(const IScalarField<3>& i_field, const IVectorField<3>& i_vector_field)
        : m_field(i_field.Clone()), m_vector_field(i_vector_field.Clone())
    {
    }
    TransformedScalarField(const TransformedScalarField& i_other)
        : Clonable<IScalarField<3>, TransformedScalarField<3>>(i_other), m_field(i_other.m_field->Clone()),
          m_vector_field(i_other.m_vector_field->Clone())
    {
    }
    TransformedScalarField& operator=(const TransformedScalarField&) = delete;

private:
    double Evaluate_(const Point& i_point) const override
    {
        return m_field->Evaluate(m_vector_field->Evaluate(i_point));
    }
    EvaluationAndGradient<3> EvaluateWithGradient_(const Point& i_point) const override
    {
        const EvaluationAndJacobian<3> mapped = m_vector_field->EvaluateWithJacobian(i_point);
        const EvaluationAndGradient<3> value = m_field->EvaluateWithGradient(mapped.evaluation);
        return {value.evaluation, mapped.jacobian.transpose() * value.gradient};
    }

    std::unique_ptr<IScalarField<3>> m_field;
    std::unique_ptr<IVectorField<3>> m_vector_field;
};

} // namespace kvt
