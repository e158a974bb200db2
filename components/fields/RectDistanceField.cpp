/*
 * Computes the signed distance from a point to an axis-aligned box, axis by axis in coordinates
 * relative to the box's centre. FindNearestRectElement does the geometry and returns the nearest
 * element's bits, the nearest point and the distance. Evaluate_ needs just the distance, while
 * EvaluateWithGradient_ also decodes the bits into a normal and, away from faces, uses the
 * direction from the nearest point.
 */
#include "components/fields/RectDistanceField.h"

#include <cmath>

namespace kvt
{

namespace detail
{

NearestRectElement FindNearestRectElement(const Rect<3, double>& i_box, const Eigen::Vector3d& i_point)
{
    const Eigen::Vector3d half = 0.5 * i_box.GetSize();
    const Eigen::Vector3d centre = i_box.GetOrigin() + half;
    const Eigen::Vector3d local = i_point - centre;
    // The nearest point starts as the query point, so axes on which it lies between the faces keep
    // their coordinate.
    NearestRectElement result{0u, i_point, 0.0};
    double sum = 0.0;
    bool inside = true;
    for (int axis = 0; axis < 3; ++axis)
    {
        const bool high = local[axis] >= 0.0;
        // Strict, so a coordinate exactly on a face plane takes the other branch with an excess of
        // 0.
        if (std::abs(local[axis]) < half[axis])
        {
            result.element |= 1u << (axis + 3);
        }
        else
        {
            inside = false;
            result.closest[axis] = centre[axis] + (high ? half[axis] : -half[axis]);
            const double excess = std::abs(local[axis]) - half[axis];
            sum += excess * excess;
        }
        if (high)
        {
            result.element |= 1u << axis;
        }
    }
    if (!inside)
    {
        // With half sizes of 1, local (4, 5, 0) has excesses 3 and 4, giving 5.
        result.distance = std::sqrt(sum);
        // The spanned axes carry no side.
        result.element &= ~(result.element >> 3);
        return result;
    }
    int nearest = 0;
    double margin = half[0] - std::abs(local[0]);
    for (int axis = 1; axis < 3; ++axis)
    {
        const double axis_margin = half[axis] - std::abs(local[axis]);
        if (axis_margin < margin)
        {
            margin = axis_margin;
            nearest = axis;
        }
    }
    // An inside point has all three span bits set; clearing the nearest axis leaves a face. Axis 1
    // leaves spans 5.
    result.element &= ~(1u << (nearest + 3));
    result.element &= ~(result.element >> 3);
    result.closest[nearest] = centre[nearest] + (local[nearest] >= 0.0 ? half[nearest] : -half[nearest]);
    result.distance = -margin;
    return result;
}

} // namespace detail

double RectDistanceField<3>::Evaluate_(const Point& i_point) const
{
    return detail::FindNearestRectElement(m_box, i_point).distance;
}

EvaluationAndGradient<3> RectDistanceField<3>::EvaluateWithGradient_(const Point& i_point) const
{
    const detail::NearestRectElement nearest = detail::FindNearestRectElement(m_box, i_point);
    const unsigned spans = nearest.element >> 3;
    Eigen::Vector3d normal;
    for (int axis = 0; axis < 3; ++axis)
    {
        const unsigned side = (nearest.element >> axis) & 1u;
        const unsigned spanned = (spans >> axis) & 1u;
        normal[axis] = spanned ? 0.0 : 2.0 * side - 1.0;
    }
    // A face spans two axes, and 3, 5 and 6 are the masks with two bits set. Inside points always
    // qualify.
    const bool face = spans == 3u || spans == 5u || spans == 6u;
    if (face)
    {
        return {nearest.distance, normal};
    }
    const Eigen::Vector3d offset = i_point - nearest.closest;
    const double length = offset.norm();
    if (length > 0.0)
    {
        return {nearest.distance, offset / length};
    }
    // Reached with a zero offset, which has no direction: (1, 1, 0) becomes about (0.707, 0.707,
    // 0).
    return {nearest.distance, normal.normalized()};
}

} // namespace kvt
