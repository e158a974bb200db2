/*
 * Maps points between Cartesian space and a frame carried along a spline, in both directions. Each
 * map takes the spline's position and first derivative at one parameter, builds two cross axes
 * from the derivative and the up vector, then adds or measures offsets along them. The Jacobians
 * difference the whole map, so they include the turning of the frame along the spline.
 */
#include "components/fields/SplineCoordinatesVectorField.h"

#include <algorithm>
#include <cmath>

#include <Eigen/Geometry>

namespace kvt
{

namespace detail
{

std::pair<Eigen::Vector3d, Eigen::Vector3d> SplineFrameAxes(const Eigen::Vector3d& i_tangent,
                                                            const Eigen::Vector3d& i_up)
{
    // The tangent's length drops out, but its direction must not be parallel to i_up, where the
    // cross product is zero. Up (0, 1, 0) and tangent (0, 0, 2) give a1 = (1, 0, 0) and a2 = (0,
    // 1, 0).
    const Eigen::Vector3d a1 = i_up.cross(i_tangent).normalized();
    const Eigen::Vector3d a2 = i_tangent.cross(a1).normalized();
    return {a1, a2};
}

/// The central-difference Jacobian of a map.
template <typename Map>
Eigen::Matrix3d CentralDifferenceJacobian(const Map& i_map, const Eigen::Vector3d& i_point)
{
    // sqrt of the double epsilon 2^-52.
    const double root_epsilon = std::sqrt(std::ldexp(1.0, -52));
    Eigen::Matrix3d jacobian;
    for (int axis = 0; axis < 3; ++axis)
    {
        // The step grows with the coordinate so that rounding does not swallow it: about 1.5e-8 up
        // to |p_i| = 1, about 1.5e-5 at 1000.
        const double step = root_epsilon * std::max(1.0, std::abs(i_point[axis]));
        Eigen::Vector3d forward = i_point;
        Eigen::Vector3d backward = i_point;
        forward[axis] += step;
        backward[axis] -= step;
        jacobian.col(axis) = (i_map(forward) - i_map(backward)) / (2.0 * step);
    }
    return jacobian;
}

} // namespace detail

Eigen::Vector3d SplineToCartesianCoordinatesVectorField<2>::Evaluate_(const Eigen::Vector3d& i_point) const
{
    const std::vector<Eigen::Vector3d> d = m_spline.EvaluateDerivatives(i_point.z() / mg_scale, 2);
    const auto [a1, a2] = detail::SplineFrameAxes(d[1], m_up);
    return d[0] + i_point.x() * a1 + i_point.y() * a2;
}

EvaluationAndJacobian<3>
SplineToCartesianCoordinatesVectorField<2>::EvaluateWithJacobian_(const Eigen::Vector3d& i_point) const
{
    const auto map = [this](const Eigen::Vector3d& i_at) { return Evaluate_(i_at); };
    return {Evaluate_(i_point), detail::CentralDifferenceJacobian(map, i_point)};
}

Eigen::Vector3d CartesianToSplineCoordinatesVectorField<2>::Evaluate_(const Eigen::Vector3d& i_point) const
{
    const double parameter = m_approximation.ClosestPoint(i_point).parameter;
    const std::vector<Eigen::Vector3d> d = m_approximation.GetSpline().EvaluateDerivatives(parameter, 2);
    const auto [a1, a2] = detail::SplineFrameAxes(d[1], m_up);
    const Eigen::Vector3d offset = i_point - d[0];
    // Any part of the offset along the tangent does not enter the result.
    return Eigen::Vector3d(a1.dot(offset), a2.dot(offset), mg_scale * parameter);
}

EvaluationAndJacobian<3>
CartesianToSplineCoordinatesVectorField<2>::EvaluateWithJacobian_(const Eigen::Vector3d& i_point) const
{
    // One call costs seven closest-point searches: one for the value and two for each of the three
    // axes.
    const auto map = [this](const Eigen::Vector3d& i_at) { return Evaluate_(i_at); };
    return {Evaluate_(i_point), detail::CentralDifferenceJacobian(map, i_point)};
}

} // namespace kvt
