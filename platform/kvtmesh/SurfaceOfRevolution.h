#pragma once

#include <utility>
#include <vector>

#include "kvtmath3d/AffineTransform.h"
#include "kvtmath3d/Rect.h"
#include "kvtmesh/PolylineMesh.h"

namespace kvt
{

/// The rotation by i_angle (radians) about the unit axis (i_x, i_y, i_z) through the origin, by Rodrigues'
/// formula; no translation. The axis is not normalised here.
AffineTransform<double> RotationAboutAxis(double i_x, double i_y, double i_z, double i_angle);

/// The bounds of 2D points: origin the smallest x and y, size the largest minus the smallest. No points
/// give the empty box (origin (0, 0), size (-1, -1)).
Rect<2, float> GeneratrixBounds(const MeshDenseLayer<Eigen::Vector2f>& i_points);

/// Reverses a segment list in place so that the path runs backwards: the first and last pairs swap, then
/// the second and the last but one, and so on, and every pair has its two ends exchanged.
void ReverseGeneratrix(std::vector<std::pair<unsigned int, unsigned int>>& io_segments);

template <typename Scalar> class SurfaceOfRevolution;

/// The input of the revolution mesher: a planar generatrix in (radius, axial position) coordinates and
/// the transform that places the revolution axis (the generatrix's y axis) in space. The generatrix lies
/// on the non-negative side of the axis.
template <> class SurfaceOfRevolution<float>
{
public:
    using Generatrix = PolylineMesh<2, float>;

    /// Takes over both. Throws std::invalid_argument "The generatrix can't have points with x < 0." when
    /// a generatrix point has x below 0; x = 0 (a point on the axis) is accepted.
    SurfaceOfRevolution(Generatrix i_generatrix, AffineTransform<double> i_transform);

    const Generatrix& GetGeneratrix() const { return m_generatrix; }
    const AffineTransform<double>& GetTransform() const { return m_transform; }

private:
    Generatrix m_generatrix;
    AffineTransform<double> m_transform;
};

} // namespace kvt
