/*
 * Computes the signed distance by moving the point into centred box coordinates and classifying
 * each axis as below, within or beyond the box. FindClosestPoint does this work and returns the
 * sides, the closest point in world coordinates and the distance. The value path takes just the
 * distance, while the gradient path counts interior axes to tell a face from an edge or corner.
 */
#include "kvtfields/OrientedBoxDistanceField.h"

#include <cmath>

namespace kvt {

OrientedBoxDistanceField::OrientedBoxDistanceField(const OrientedBox<double>& i_box)
    : m_placement(i_box.placement), m_box(i_box), m_world_to_box(i_box.placement.GetInverse()) {}

OrientedBoxDistanceField::~OrientedBoxDistanceField() = default;

OrientedBoxDistanceField::ClosestPoint
OrientedBoxDistanceField::FindClosestPoint(const Eigen::Vector3d& i_point) const {
  const Eigen::Vector3d half = m_box.size / 2.0;
  // Centring puts each pair of faces at -half and +half.
  const Eigen::Vector3d v = m_world_to_box.TransformPoint(i_point) - half;
  ClosestPoint result;
  Eigen::Vector3d closest = v;
  double squared_excess = 0.0;
  for (int k = 0; k < 3; ++k) {
    if (v[k] < 0.0) {
      // A coordinate exactly on a face is not Interior and adds an excess of 0, so a point on a
      // face gets distance 0 and still has a face normal.
      if (v[k] > -half[k]) {
        result.sides[k] = Side::Interior;
      } else {
        result.sides[k] = Side::Lower;
        closest[k] = -half[k];
        squared_excess += (v[k] + half[k]) * (v[k] + half[k]);
      }
    } else {
      if (v[k] < half[k]) {
        result.sides[k] = Side::Interior;
      } else {
        result.sides[k] = Side::Upper;
        closest[k] = half[k];
        squared_excess += (v[k] - half[k]) * (v[k] - half[k]);
      }
    }
  }
  const bool is_inside = result.sides[0] == Side::Interior && result.sides[1] == Side::Interior &&
                         result.sides[2] == Side::Interior;
  // Inside, the axis of the nearest face is relabelled, leaving two interior axes as for a point
  // outside a face. With half sizes (1, 2, 3) and v = (0.5, 0, 0) the face distances are 0.5, 2
  // and 3, so x becomes Upper and the distance is -0.5.
  if (is_inside) {
    int nearest_axis = 0;
    double nearest = 0.0;
    for (int k = 0; k < 3; ++k) {
      const double face_distance = v[k] >= 0.0 ? half[k] - v[k] : v[k] + half[k];
      if (k == 0 || face_distance < nearest) {
        nearest_axis = k;
        nearest = face_distance;
      }
    }
    const bool is_upper = v[nearest_axis] >= 0.0;
    closest[nearest_axis] = is_upper ? half[nearest_axis] : -half[nearest_axis];
    result.sides[nearest_axis] = is_upper ? Side::Upper : Side::Lower;
    result.signed_distance = -nearest;
  } else {
    result.signed_distance = std::sqrt(squared_excess);
  }
  // Adding half undoes the centring, since the placement expects coordinates measured from the
  // box's minimum corner.
  result.point = m_placement.TransformPoint(closest + half);
  return result;
}

double OrientedBoxDistanceField::Evaluate_(const Eigen::Vector3d& i_point) const {
  return FindClosestPoint(i_point).signed_distance;
}

EvaluationAndGradient<3>
OrientedBoxDistanceField::EvaluateWithGradient_(const Eigen::Vector3d& i_point) const {
  const ClosestPoint closest = FindClosestPoint(i_point);
  int interior_axes = 0;
  Eigen::Vector3d normal = Eigen::Vector3d::Zero();
  for (int k = 0; k < 3; ++k) {
    if (closest.sides[k] == Side::Interior) {
      ++interior_axes;
    } else {
      normal[k] = closest.sides[k] == Side::Upper ? 1.0 : -1.0;
    }
  }
  // Two interior axes mean a single face, whose normal needs no division by the distance and so
  // stays defined on the surface.
  if (interior_axes == 2) {
    return {closest.signed_distance, m_placement.TransformVector(normal)};
  }
  // Nearest feature an edge or a corner: 0 / 0 when the point lies on it.
  const Eigen::Vector3d offset = i_point - closest.point;
  return {closest.signed_distance, offset / offset.norm()};
}

} // namespace kvt
