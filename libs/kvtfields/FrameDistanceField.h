#pragma once

#include <array>

#include <Eigen/Core>

#include "kvtfields/Clonable.h"
#include "kvtfields/Frame.h"
#include "kvtfields/IScalarField.h"
#include "kvtfields/kvtfields_export.h"
#include "kvtmath3d/AffineTransform.h"
#include "kvtmesh/MeshDenseLayer.h"

namespace kvt {

/// Unsigned distance to a flat rectangle in space: |z| over the rectangle, sqrt(z^2 + d^2) beside it, z the
/// height above its plane and d the in-plane distance to its outline. The gradient is +-normal over the
/// rectangle (+normal on the plane itself) and the normalized d N + z normal beside it, N the outward
/// normal of the nearest outline edge; in the corner regions that is not the exact gradient (the value is
/// exact everywhere).
class KVTFIELDS_EXPORT FrameDistanceField : public Clonable<IScalarField<3>, FrameDistanceField> {
public:
  /// Throws std::logic_error "i_v_from_direction cannot be zero length." when every component of the
  /// normal is at most 1e-12 in magnitude. The normal is used as given (not normalized); a frame whose
  /// first_axis x second_axis points against it has no inside.
  explicit FrameDistanceField(Frame<double> i_frame);
  FrameDistanceField(const FrameDistanceField&) = default;
  FrameDistanceField(FrameDistanceField&&) = default;
  FrameDistanceField& operator=(const FrameDistanceField&) = default;
  FrameDistanceField& operator=(FrameDistanceField&&) = default;
  ~FrameDistanceField() override;

private:
  struct Projection {
    bool is_inside;
    double height;            ///< z in the frame's local coordinates
    double in_plane_distance; ///< d, outside only
    unsigned nearest_edge;    ///< outside only
  };

  Projection Is3DPointInside2DFrame_(const Eigen::Vector3d& i_point) const;
  void IsPointInside2DFrame_(const Eigen::Vector2d& i_point, Projection& io_projection) const;
  double Evaluate_(const Eigen::Vector3d& i_point) const override;
  EvaluationAndGradient<3> EvaluateWithGradient_(const Eigen::Vector3d& i_point) const override;

  Frame<double> m_frame;
  AffineTransform<double> m_world_to_local;
  MeshDenseLayer<Eigen::Vector2d> m_outline_points;
  MeshDenseLayer<unsigned int> m_outline_indices;
  std::array<Eigen::Vector3d, 4> m_edge_normals;
};

namespace detail {

/// The rotation taking direction i_from to direction i_to, with its inverse. Throws std::logic_error when
/// either is (nearly) zero.
KVTFIELDS_EXPORT AffineTransform<double> CalculateRotationBetweenDirections(const Eigen::Vector3d& i_from,
                                                                            const Eigen::Vector3d& i_to);

} // namespace detail
} // namespace kvt
