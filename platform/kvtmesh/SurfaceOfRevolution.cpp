/*
 * Checks and holds the input of a revolution mesher and supplies small geometry helpers.
 * Construction moves the generatrix and transform into the object, then bounds the stored points
 * and throws if the smallest x is negative. The rotation and reversal helpers stand apart from
 * that path.
 */
#include "kvtmesh/SurfaceOfRevolution.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace kvt
{

AffineTransform<double> RotationAboutAxis(double i_x, double i_y, double i_z, double i_angle)
{
    const double c = std::cos(i_angle);
    const double s = std::sin(i_angle);
    // A quarter turn about (0, 0, 1) has c = 0, s = 1, e = 1, so (1, 0, 0) goes to (0, 1, 0).
    const double e = 1.0 - c;
    Eigen::Matrix4d matrix = Eigen::Matrix4d::Identity();
    matrix.row(0).head<3>() << i_x * i_x * e + c, i_x * i_y * e - i_z * s, i_x * i_z * e + i_y * s;
    matrix.row(1).head<3>() << i_x * i_y * e + i_z * s, i_y * i_y * e + c, i_y * i_z * e - i_x * s;
    matrix.row(2).head<3>() << i_x * i_z * e - i_y * s, i_y * i_z * e + i_x * s, i_z * i_z * e + c;
    return AffineTransform<double>(matrix);
}

Rect<2, float> GeneratrixBounds(const MeshDenseLayer<Eigen::Vector2f>& i_points)
{
    Rect<2, float> bounds = Rect<2, float>::CreateEmpty();
    for (const Eigen::Vector2f& point : i_points)
    {
        bounds.Extend(point);
    }
    return bounds;
}

void ReverseGeneratrix(std::vector<std::pair<unsigned int, unsigned int>>& io_segments)
{
    std::reverse(io_segments.begin(), io_segments.end());
    // Reordering alone turns (0, 1), (1, 2) into (1, 2), (0, 1); swapping the ends gives the
    // connected path (2, 1), (1, 0).
    for (auto& segment : io_segments)
    {
        std::swap(segment.first, segment.second);
    }
}

SurfaceOfRevolution<float>::SurfaceOfRevolution(Generatrix i_generatrix, AffineTransform<double> i_transform)
    : m_generatrix(std::move(i_generatrix)), m_transform(std::move(i_transform))
{
    // Reads the member, because the parameter has already been moved from.
    const Rect<2, float> bounds = GeneratrixBounds(m_generatrix.GetVertices());
    if (!bounds.IsEmpty() && bounds.GetOrigin().x() < 0.0f)
    {
        throw std::invalid_argument("The generatrix can't have points with x < 0.");
    }
}

} // namespace kvt
