/*
 * Provides fields that change the sign of another field's value, everywhere or just where it is
 * negative, and one that ignores the point and returns a constant. The two wrappers clone their
 * operand on construction and again on copying, so no two instances share one and each can be
 * destroyed on its own. Value and gradient are negated together, which keeps the gradient the
 * derivative of the value returned.
 */
#pragma once

#include <cmath>
#include <memory>

#include "kvtfields/Clonable.h"
#include "kvtfields/IScalarField.h"

namespace kvt
{

/// -f: the complement of a solid. Owns a clone of its operand.
template <int D> class NegationScalarField final : public Clonable<IScalarField<D>, NegationScalarField<D>>
{
public:
    using Field = IScalarField<D>;
    using Point = typename Field::Point;

    explicit NegationScalarField(const Field& i_field) : m_field(i_field.Clone()) {}
    // Written out because the unique_ptr member rules out an implicit copy; the operand is cloned
    // again for the new instance.
    NegationScalarField(const NegationScalarField& i_other)
        : Clonable<Field, NegationScalarField<D>>(i_other), m_field(i_other.m_field->Clone())
    {
    }
    NegationScalarField& operator=(const NegationScalarField&) = delete;

private:
    double Evaluate_(const Point& i_point) const override { return -m_field->Evaluate(i_point); }
    EvaluationAndGradient<D> EvaluateWithGradient_(const Point& i_point) const override
    {
        // One combined call supplies both parts: a value of 2 with gradient (1, 0, 0) becomes -2
        // with (-1, 0, 0).
        const EvaluationAndGradient<D> result = m_field->EvaluateWithGradient(i_point);
        return {-result.evaluation, -result.gradient};
    }

    // Dereferenced without a check in each evaluation, so Clone has to return a field.
    std::unique_ptr<Field> m_field;
};

/// |f|: the outside of a solid wherever f is taken. The gradient turns with the sign of f (f's own where f
/// is 0). Owns a clone of its operand.
template <int D> class AbsoluteScalarField final : public Clonable<IScalarField<D>, AbsoluteScalarField<D>>
{
public:
    using Field = IScalarField<D>;
    using Point = typename Field::Point;

    explicit AbsoluteScalarField(const Field& i_field) : m_field(i_field.Clone()) {}
    AbsoluteScalarField(const AbsoluteScalarField& i_other)
        : Clonable<Field, AbsoluteScalarField<D>>(i_other), m_field(i_other.m_field->Clone())
    {
    }
    AbsoluteScalarField& operator=(const AbsoluteScalarField&) = delete;

private:
    double Evaluate_(const Point& i_point) const override { return std::abs(m_field->Evaluate(i_point)); }
    EvaluationAndGradient<D> EvaluateWithGradient_(const Point& i_point) const override
    {
        const EvaluationAndGradient<D> result = m_field->EvaluateWithGradient(i_point);
        // A value of -3 with gradient (1, 0, 0) becomes 3 with (-1, 0, 0). NaN fails the
        // comparison and is passed on unchanged.
        if (result.evaluation < 0.0)
            return {-result.evaluation, -result.gradient};
        return result;
    }

    std::unique_ptr<Field> m_field;
};

/// The same value everywhere, with a zero gradient.
template <int D> class ConstantScalarField final : public Clonable<IScalarField<D>, ConstantScalarField<D>>
{
public:
    using Point = typename IScalarField<D>::Point;

    explicit ConstantScalarField(double i_value) : m_value(i_value) {}

    double GetValue() const { return m_value; }

private:
    double Evaluate_(const Point&) const override { return m_value; }
    EvaluationAndGradient<D> EvaluateWithGradient_(const Point&) const override
    {
        return {m_value, Point::Zero()};
    }

    double m_value;
};

// These declarations stop including files from instantiating the three-dimensional versions
// implicitly; one explicit instantiation of each has to be linked in.
extern template class NegationScalarField<3>;
extern template class ConstantScalarField<3>;
extern template class AbsoluteScalarField<3>;

} // namespace kvt
