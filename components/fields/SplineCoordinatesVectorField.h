#pragma once

#include "components/fields/IVectorField.h"
#include "components/fields/InterpolatingSpline.h"
#include "kvtfields/Clonable.h"

namespace kvt
{

/// Spline coordinates (u, v, t) of a point: t = 20 x the spline parameter, u and v the offsets along
/// a1 = normalise(up x T) and a2 = normalise(T x a1), T the spline's tangent there. The connector's up is
/// (0, 1, 0). Both maps' Jacobians are central differences with steps sqrt(2^-52) x max(1, |p_i|).
template <unsigned Degree> class SplineToCartesianCoordinatesVectorField;
template <unsigned Degree> class CartesianToSplineCoordinatesVectorField;

namespace detail
{
/// a1 and a2 of the spline frame at a tangent.
std::pair<Eigen::Vector3d, Eigen::Vector3d> SplineFrameAxes(const Eigen::Vector3d& i_tangent,
                                                            const Eigen::Vector3d& i_up);
} // namespace detail

/// (u, v, t) -> Q(t / 20) + u a1 + v a2.
template <>
class SplineToCartesianCoordinatesVectorField<2> final
    : public Clonable<IVectorField<3>, SplineToCartesianCoordinatesVectorField<2>>
{
public:
    static constexpr double mg_scale = 20.0;

    SplineToCartesianCoordinatesVectorField(const InterpolatingSpline& i_spline, const Eigen::Vector3d& i_up)
        : m_spline(i_spline), m_up(i_up)
    {
    }

private:
    Eigen::Vector3d Evaluate_(const Eigen::Vector3d& i_point) const override;
    EvaluationAndJacobian<3> EvaluateWithJacobian_(const Eigen::Vector3d& i_point) const override;

    InterpolatingSpline m_spline;
    Eigen::Vector3d m_up;
};

/// p -> (a1 . (p - Q), a2 . (p - Q), 20 a) with a the parameter of the spline's closest point to p
/// (InterpolatingSplineApproximation::ClosestPoint with the given samples and Newton steps; the
/// connector uses 30 and 20).
template <>
class CartesianToSplineCoordinatesVectorField<2> final
    : public Clonable<IVectorField<3>, CartesianToSplineCoordinatesVectorField<2>>
{
public:
    static constexpr double mg_scale = 20.0;

    /// Throws std::invalid_argument "At least two samples are necessary to create the polyline
    /// approximation." for fewer than two samples.
    CartesianToSplineCoordinatesVectorField(const InterpolatingSpline& i_spline, const Eigen::Vector3d& i_up,
                                            unsigned i_samples, unsigned i_iterations)
        : m_approximation(i_spline, i_samples, i_iterations), m_up(i_up)
    {
    }

private:
    Eigen::Vector3d Evaluate_(const Eigen::Vector3d& i_point) const override;
    EvaluationAndJacobian<3> EvaluateWithJacobian_(const Eigen::Vector3d& i_point) const override;

    InterpolatingSplineApproximation m_approximation;
    Eigen::Vector3d m_up;
};

} // namespace kvt
