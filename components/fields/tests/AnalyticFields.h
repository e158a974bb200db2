/*
 * Supplies scalar fields whose values and gradients are known in closed form, and a numeric
 * gradient to hold other fields against. The numeric gradient calls just Evaluate, so it checks a
 * field's EvaluateWithGradient independently of the code that computes it.
 */
#pragma once

#include <cmath>

#include "kvtfields/Clonable.h"
#include "kvtfields/IScalarField.h"

namespace kvt::test
{

/// Exact signed distance to a sphere.
template <int D> class SphereField final : public Clonable<IScalarField<D>, SphereField<D>>
{
public:
    using Point = typename IScalarField<D>::Point;
    SphereField(const Point& i_centre, double i_radius) : m_centre(i_centre), m_radius(i_radius) {}

private:
    double Evaluate_(const Point& i_point) const override { return (i_point - m_centre).norm() - m_radius; }
    EvaluationAndGradient<D> EvaluateWithGradient_(const Point& i_point) const override
    {
        const Point offset = i_point - m_centre;
        // The gradient is the unit vector pointing away from the centre, inside the sphere as well
        // as outside.
        return {offset.norm() - m_radius, offset.normalized()};
    }

    Point m_centre;
    double m_radius;
};

/// a . p + c: a gradient known everywhere.
template <int D> class LinearField final : public Clonable<IScalarField<D>, LinearField<D>>
{
public:
    using Point = typename IScalarField<D>::Point;
    LinearField(const Point& i_slope, double i_offset) : m_slope(i_slope), m_offset(i_offset) {}

private:
    double Evaluate_(const Point& i_point) const override { return m_slope.dot(i_point) + m_offset; }
    EvaluationAndGradient<D> EvaluateWithGradient_(const Point& i_point) const override
    {
        // The slope does not depend on the point, so a test can tell from a combined field's
        // gradient which operand was chosen.
        return {m_slope.dot(i_point) + m_offset, m_slope};
    }

    Point m_slope;
    double m_offset;
};

/// The gradient of a field by central differences.
template <int D>
Eigen::Matrix<double, D, 1> CentralGradient(const IScalarField<D>& i_field,
                                            const Eigen::Matrix<double, D, 1>& i_point, double i_step = 1e-6)
{
    Eigen::Matrix<double, D, 1> gradient;
    for (int axis = 0; axis < D; ++axis)
    {
        Eigen::Matrix<double, D, 1> step = Eigen::Matrix<double, D, 1>::Zero();
        step[axis] = i_step;
        // The field has to be smooth within i_step of the point. Across a kink the two samples lie
        // on different branches and the quotient mixes their slopes: |x| at 0 gives 0.
        gradient[axis] =
            (i_field.Evaluate(i_point + step) - i_field.Evaluate(i_point - step)) / (2.0 * i_step);
    }
    return gradient;
}

} // namespace kvt::test
