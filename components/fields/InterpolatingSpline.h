#pragma once

#include <array>
#include <vector>

#include <Eigen/Core>

#include "kvtmesh/PolylineIndex.h"

namespace kvt
{

/// The quadratic B-spline through the points of a polyline: chord-length parameters, knots by averaging,
/// control points from the collocation system. The parameter runs over [0, 1]; the spline passes through
/// the first point at 0 and the last at 1. Immutable once made; evaluation is safe from several threads.
class InterpolatingSpline
{
public:
    static constexpr unsigned mg_degree = 2;

    /// Throws std::invalid_argument "i_polyline should have at least 3 points (degree + 1)." for fewer
    /// than three points. Coincident consecutive points give a zero chord; all points coinciding give
    /// undefined parameters.
    explicit InterpolatingSpline(const std::vector<Eigen::Vector3d>& i_polyline);

    /// The point at parameter i_parameter; outside [0, 1] the end spans' polynomials continue.
    Eigen::Vector3d Evaluate(double i_parameter) const;

    /// The point and its first i_count - 1 derivatives with respect to the parameter (i_count 1 to 3).
    std::vector<Eigen::Vector3d> EvaluateDerivatives(double i_parameter, unsigned i_count) const;

    const std::vector<double>& GetKnots() const { return m_knots; }
    const std::vector<Eigen::Vector3d>& GetControlPoints() const { return m_control_points; }

private:
    std::vector<double> m_knots;
    std::vector<Eigen::Vector3d> m_control_points;
};

/// The parameter, the point and its squared distance of a closest-point query on a spline.
struct SplineClosestPoint
{
    double parameter;
    Eigen::Vector3d point;
    double squared_distance;
};

/// A spline with its polyline approximation (the spline at `samples` evenly spaced parameters, the last
/// exactly 1) for closest-point queries: the nearest polyline point gives the start of exactly
/// `iterations` Newton steps on the squared distance; the better of start and result is returned.
class InterpolatingSplineApproximation
{
public:
    /// Throws std::invalid_argument "At least two samples are necessary to create the polyline
    /// approximation." for fewer than two samples.
    InterpolatingSplineApproximation(const InterpolatingSpline& i_spline, unsigned i_samples,
                                     unsigned i_iterations);

    SplineClosestPoint ClosestPoint(const Eigen::Vector3d& i_point) const;

    const InterpolatingSpline& GetSpline() const { return m_spline; }
    const std::vector<Eigen::Vector3d>& GetPolyline() const { return m_polyline; }

private:
    InterpolatingSpline m_spline;
    std::vector<Eigen::Vector3d> m_polyline;
    unsigned m_iterations;
};

namespace detail
{
/// The knot span of a parameter: degree at or below the first knot, the last span at or beyond the end.
std::size_t FindKnotSpan(const std::vector<double>& i_knots, std::size_t i_control_count, double i_parameter);

/// The point of a polyline nearest to i_point; the first of equally near segments wins. At least two
/// points.
PolylineIndex ClosestPolylineIndex(const std::vector<Eigen::Vector3d>& i_polyline,
                                   const Eigen::Vector3d& i_point);
} // namespace detail

} // namespace kvt
