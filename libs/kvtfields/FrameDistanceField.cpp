/*
 * Computes the unsigned distance to a flat rectangle by moving the point into a local frame where
 * the rectangle lies in the plane z = 0. The constructor builds the transform first, then the
 * local outline, then the edge normals derived from that outline. Each evaluation splits the point
 * into a signed height and an in-plane distance to the outline, which is 0 over the rectangle, and
 * combines the two.
 */
#include "kvtfields/FrameDistanceField.h"

#include <cmath>
#include <limits>
#include <stdexcept>

#include <Eigen/Geometry>

#include "kvtfields/queries/ClosestPointOnSegmentQuery2D.h"

namespace kvt {
namespace detail {

// Turns i_from onto i_to about their cross product. The inputs need not have unit length: cross
// and dot both grow with the product of the lengths, so atan2 gives the same angle, between 0 and
// pi.
AffineTransform<double> CalculateRotationBetweenDirections(const Eigen::Vector3d& i_from,
                                                           const Eigen::Vector3d& i_to) {
  constexpr double tiny = std::numeric_limits<double>::min();
  // A direction this short has no usable angle either.
  const auto is_nearly_zero = [](const Eigen::Vector3d& v) { return (v.array().abs() <= 1e-12).all(); };
  if (i_from.squaredNorm() <= tiny || is_nearly_zero(i_from)) {
    throw std::logic_error("i_v_from_direction cannot be zero length.");
  }
  if (i_to.squaredNorm() <= tiny || is_nearly_zero(i_to)) {
    throw std::logic_error("i_v_to_direction cannot be zero length.");
  }
  const Eigen::Vector3d cross = i_from.cross(i_to);
  Eigen::Vector3d axis = cross;
  if (axis.squaredNorm() <= tiny) {
    // Parallel or opposite: any axis perpendicular to i_from.
    int largest = 0;
    for (int i = 1; i < 3; ++i) {
      if (std::abs(i_from[i]) > std::abs(i_from[largest])) {
        largest = i;
      }
    }
    // Swapping two components and negating one gives a zero dot product with i_from, and using the
    // largest component keeps the axis from being zero. For (0, 0, -1) the axis is (-1, 0, 0) and
    // the angle to +z is pi.
    const int other = largest == 0 ? 1 : 0;
    axis = Eigen::Vector3d::Zero();
    axis[largest] = -i_from[other];
    axis[other] = i_from[largest];
  }
  const double angle = std::atan2(cross.norm(), i_from.dot(i_to));
  const double squared_length = axis.squaredNorm();
  if (squared_length > 0.0) {
    axis /= std::sqrt(squared_length);
  }
  return AffineTransform<double>::CreateRotation(axis, angle);
}

} // namespace detail

FrameDistanceField::FrameDistanceField(Frame<double> i_frame) : m_frame(std::move(i_frame)) {
  const AffineTransform<double> rotation =
      detail::CalculateRotationBetweenDirections(m_frame.normal, Eigen::Vector3d::UnitZ());
  const Eigen::Vector3d rotated_origin = rotation.TransformPoint(m_frame.origin);
  // The product applies the rotation first, so the origin must be rotated before it is negated.
  // The rotation fixes only the normal; the rectangle may still lie turned in the local plane,
  // which is why its corners are stored.
  m_world_to_local = m_frame.origin != Eigen::Vector3d::Zero()
                         ? AffineTransform<double>::CreateTranslation(-rotated_origin) * rotation
                         : rotation;

  const Eigen::Vector3d width = m_frame.size.x() * m_frame.first_axis;
  const Eigen::Vector3d height = m_frame.size.y() * m_frame.second_axis;
  const Eigen::Vector3d corners[4] = {m_frame.origin, m_frame.origin + width, m_frame.origin + width + height,
                                      m_frame.origin + height};
  for (const Eigen::Vector3d& corner : corners) {
    m_outline_points.Append(m_world_to_local.TransformPoint(corner).head<2>());
  }
  // Repeating index 0 closes the outline, so edge i runs from entry i to entry i + 1 without
  // wrapping.
  for (unsigned int index : {0u, 1u, 2u, 3u, 0u}) {
    m_outline_indices.Append(index);
  }

  const AffineTransform<double> local_to_world = m_world_to_local.GetInverse();
  for (unsigned edge = 0; edge < 4; ++edge) {
    const Eigen::Vector2d along =
        m_outline_points[m_outline_indices[edge + 1]] - m_outline_points[m_outline_indices[edge]];
    // The outline runs counter-clockwise seen from the normal's side, so this quarter turn points
    // outward: an edge along (4, 0) gives (0, -4).
    Eigen::Vector3d normal = local_to_world.TransformVector(Eigen::Vector3d(along.y(), -along.x(), 0.0));
    const double squared_length = normal.squaredNorm();
    // An edge of zero length keeps a zero normal instead of dividing by 0.
    if (squared_length > 0.0) {
      normal /= std::sqrt(squared_length);
    }
    m_edge_normals[edge] = normal;
  }
}

FrameDistanceField::~FrameDistanceField() = default;

// A point is inside when it is not to the right of an edge, so the border counts as inside. For
// the edge (0, 0) to (4, 0), the point (1, -1) gives 4 * -1 = -4 and is outside. When inside, the
// distance and edge fields keep the caller's values.
void FrameDistanceField::IsPointInside2DFrame_(const Eigen::Vector2d& i_point,
                                               Projection& io_projection) const {
  io_projection.is_inside = true;
  for (unsigned edge = 0; edge < 4; ++edge) {
    const Eigen::Vector2d& start = m_outline_points[m_outline_indices[edge]];
    const Eigen::Vector2d along = m_outline_points[m_outline_indices[edge + 1]] - start;
    const Eigen::Vector2d offset = i_point - start;
    if (along.x() * offset.y() - along.y() * offset.x() < 0.0) {
      io_projection.is_inside = false;
      break;
    }
  }
  if (io_projection.is_inside) {
    return;
  }
  double best = std::numeric_limits<double>::infinity();
  for (unsigned edge = 0; edge < 4; ++edge) {
    const ClosestPointOnSegmentQuery<2, double> query(m_outline_points[m_outline_indices[edge]],
                                                      m_outline_points[m_outline_indices[edge + 1]]);
    const double squared_distance = query.FindClosestPoint(i_point).squared_distance;
    // Being strict, this keeps the lower edge number on a tie.
    if (squared_distance < best) {
      best = squared_distance;
      io_projection.nearest_edge = edge;
    }
  }
  io_projection.in_plane_distance = std::sqrt(best);
}

FrameDistanceField::Projection
FrameDistanceField::Is3DPointInside2DFrame_(const Eigen::Vector3d& i_point) const {
  const Eigen::Vector3d local = m_world_to_local.TransformPoint(i_point);
  Projection projection{true, local.z(), 0.0, 0u};
  IsPointInside2DFrame_(local.head<2>(), projection);
  return projection;
}

double FrameDistanceField::Evaluate_(const Eigen::Vector3d& i_point) const {
  const Projection projection = Is3DPointInside2DFrame_(i_point);
  if (projection.is_inside) {
    return std::abs(projection.height);
  }
  // Height and in-plane offset are perpendicular: 3 and 4 give 5.
  return std::sqrt(projection.height * projection.height +
                   projection.in_plane_distance * projection.in_plane_distance);
}

EvaluationAndGradient<3> FrameDistanceField::EvaluateWithGradient_(const Eigen::Vector3d& i_point) const {
  const Projection projection = Is3DPointInside2DFrame_(i_point);
  const double z = projection.height;
  if (projection.is_inside) {
    // The distance has a crease on the rectangle itself, where height 0 takes the normal's side.
    return {std::abs(z), z >= 0.0 ? m_frame.normal : Eigen::Vector3d(-m_frame.normal)};
  }
  const double d = projection.in_plane_distance;
  const Eigen::Vector3d& edge_normal = m_edge_normals[projection.nearest_edge];
  Eigen::Vector3d gradient = d * edge_normal + z * m_frame.normal;
  const double squared_length = gradient.squaredNorm();
  if (squared_length > 0.0) {
    gradient /= std::sqrt(squared_length);
  }
  // If height and in-plane distance both come out as 0, there is no direction to normalise, and
  // the edge normal is used instead.
  if (gradient.squaredNorm() <= std::numeric_limits<double>::min()) {
    gradient = edge_normal;
  }
  return {std::sqrt(z * z + d * d), gradient};
}

} // namespace kvt
