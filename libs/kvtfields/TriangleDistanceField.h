#pragma once

#include <Eigen/Core>
#include <Eigen/Geometry>

#include "kvtfields/Clonable.h"
#include "kvtfields/IScalarField.h"
#include "kvtfields/kvtfields_export.h"
#include "kvtfields/queries/ClosestPointOnTriangleQuery.h"
#include "kvtmesh/SubsimplexLayer.h"

namespace kvt {

/// Unsigned distance to one triangle, with a gradient that points away from the triangle: the triangle's
/// normal (flipped to the query's side) over the interior, the direction from the nearest point on an
/// edge or vertex elsewhere, and zero at a point of the boundary itself.
class KVTFIELDS_EXPORT TriangleDistanceField : public Clonable<IScalarField<3>, TriangleDistanceField> {
public:
  /// i_vertices: the triangle's three vertex positions in order. Nothing is validated; a triangle without
  /// area is measured along its longest side.
  explicit TriangleDistanceField(const SubsimplexLayer<2, 0, Eigen::Vector3d>& i_vertices);
  TriangleDistanceField(const TriangleDistanceField&) = default;
  TriangleDistanceField(TriangleDistanceField&&) = default;
  TriangleDistanceField& operator=(const TriangleDistanceField&) = default;
  TriangleDistanceField& operator=(TriangleDistanceField&&) = default;
  ~TriangleDistanceField() override;

private:
  double Evaluate_(const Eigen::Vector3d& i_point) const override;
  EvaluationAndGradient<3> EvaluateWithGradient_(const Eigen::Vector3d& i_point) const override;

  Eigen::Vector3d m_v0, m_v1, m_v2;
  ClosestPointOnTriangleQuery<double> m_query;
};

} // namespace kvt
