#pragma once

#include <Eigen/Core>

#include "kvtfields/Clonable.h"
#include "kvtfields/IScalarField.h"
#include "kvtfields/kvtfields_export.h"
#include "kvtmesh/PolylineCurveLength.h"
#include "kvtmesh/PolylineIndex.h"

namespace kvt {

/// Unsigned distance to an open polyline in space, with the unit gradient away from its nearest point; at
/// a point of the polyline itself the gradient is zero. Tests every segment per evaluation (no spatial
/// index): suited to short polylines. Of segments at the same distance the earlier one wins.
class KVTFIELDS_EXPORT PolylineCurveLengthDistanceField
    : public Clonable<IScalarField<3>, PolylineCurveLengthDistanceField> {
public:
  /// Throws std::invalid_argument "[PolylineCurveLengthDistanceField] i_polyline needs at least 2 points."
  /// for a polyline of fewer than two vertices.
  explicit PolylineCurveLengthDistanceField(const PolylineCurveLength<double>& i_polyline);
  PolylineCurveLengthDistanceField(const PolylineCurveLengthDistanceField&) = default;
  PolylineCurveLengthDistanceField(PolylineCurveLengthDistanceField&&) = default;
  PolylineCurveLengthDistanceField& operator=(const PolylineCurveLengthDistanceField&) = default;
  PolylineCurveLengthDistanceField& operator=(PolylineCurveLengthDistanceField&&) = default;
  ~PolylineCurveLengthDistanceField() override;

  /// The squared distance to the nearest point, and that point's position (segment, parameter).
  double FindClosestPoint(const Eigen::Vector3d& i_point, PolylineIndex& o_position) const;

private:
  double Evaluate_(const Eigen::Vector3d& i_point) const override;
  EvaluationAndGradient<3> EvaluateWithGradient_(const Eigen::Vector3d& i_point) const override;

  PolylineCurveLength<double> m_polyline;
};

} // namespace kvt
