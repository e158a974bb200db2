#pragma once

#include <Eigen/Core>

#include "kvtfields/Clonable.h"
#include "kvtfields/IScalarField.h"
#include "kvtfields/OrientedBox.h"
#include "kvtfields/kvtfields_export.h"
#include "kvtmath3d/AffineTransform.h"

namespace kvt {

/// Signed distance to a solid box: negative inside, zero on the surface. The gradient is the outward
/// normal of the nearest face where a face is nearest (always so inside; ties go to the lower axis) and
/// the unit vector from the nearest edge or corner point towards the point elsewhere, so at a point
/// exactly on an edge or a corner it is 0 / 0 (NaN). Distances are measured in the box's own frame: they
/// are Euclidean for a rigid placement, which the field assumes and does not check.
class KVTFIELDS_EXPORT OrientedBoxDistanceField : public Clonable<IScalarField<3>, OrientedBoxDistanceField> {
public:
  /// Throws std::domain_error when the placement has no inverse. Sizes are not validated.
  explicit OrientedBoxDistanceField(const OrientedBox<double>& i_box);
  OrientedBoxDistanceField(const OrientedBoxDistanceField&) = default;
  OrientedBoxDistanceField(OrientedBoxDistanceField&&) = default;
  OrientedBoxDistanceField& operator=(const OrientedBoxDistanceField&) = default;
  OrientedBoxDistanceField& operator=(OrientedBoxDistanceField&&) = default;
  ~OrientedBoxDistanceField() override;

private:
  enum class Side { Lower, Interior, Upper };
  struct ClosestPoint {
    Side sides[3];
    Eigen::Vector3d point;
    double signed_distance;
  };

  ClosestPoint FindClosestPoint(const Eigen::Vector3d& i_point) const;
  double Evaluate_(const Eigen::Vector3d& i_point) const override;
  EvaluationAndGradient<3> EvaluateWithGradient_(const Eigen::Vector3d& i_point) const override;

  AffineTransform<double> m_placement;
  OrientedBox<double> m_box;
  AffineTransform<double> m_world_to_box;
};

} // namespace kvt
