#pragma once

#include <Eigen/Core>

#include "kvtfields/Clonable.h"
#include "kvtfields/IScalarField.h"
#include "kvtfields/Polycurve.h"
#include "kvtfields/kvtfields_export.h"
#include "kvtfields/queries/ClosestPointOnPolycurveQuery.h"

namespace kvt {

/// Signed distance to a chain of segments and arcs in the plane: positive on the right of the direction
/// of travel, so a closed counter-clockwise curve is negative inside. Where the nearest point is a joint
/// the side comes from the sum of the two parts' unit normals there. The gradient is the part's unit
/// normal where the nearest point lies inside a part, and the unit vector from the nearest joint or end
/// (times the sign) otherwise: NaN exactly on a joint. On the continuation of a free end of an open curve
/// the side is undecided and value and gradient are 0.
class KVTFIELDS_EXPORT PolycurveSignedDistanceField
    : public Clonable<IScalarField<2>, PolycurveSignedDistanceField> {
public:
  /// Throws std::invalid_argument "[PolycurveSignedDistanceField] i_polycurve has no parts." for a curve
  /// without parts.
  explicit PolycurveSignedDistanceField(Polycurve<double> i_polycurve);
  PolycurveSignedDistanceField(const PolycurveSignedDistanceField&) = default;
  PolycurveSignedDistanceField(PolycurveSignedDistanceField&&) = default;
  PolycurveSignedDistanceField& operator=(const PolycurveSignedDistanceField&) = default;
  PolycurveSignedDistanceField& operator=(PolycurveSignedDistanceField&&) = default;
  ~PolycurveSignedDistanceField() override;

  const Polycurve<double>& GetPolycurve() const { return m_polycurve; }

private:
  using Info = ClosestPointOnPolycurveQuery<double>::ClosestPointInfo;

  EvaluationAndGradient<2> EvaluateWithGradient_(const Eigen::Vector2d& i_point) const override;
  /// The direction that points to the positive side at the nearest point; not normalized.
  Eigen::Vector2d CalculateGradient_(const Info& i_closest) const;

  Polycurve<double> m_polycurve;
  ClosestPointOnPolycurveQuery<double> m_query;
};

} // namespace kvt
