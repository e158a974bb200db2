#pragma once

#include <memory>

#include <Eigen/Core>

#include "kvtfields/Clonable.h"
#include "kvtfields/IScalarField.h"
#include "kvtfields/TricubicInterpolationScalarField.h"
#include "kvtfields/grid/MutableLayer.h"
#include "kvtfields/grid/RegularGrid.h"
#include "kvtfields/grid/VertexIndex.h"
#include "kvtfields/kvtfields_export.h"

namespace kvt {

/// Interpolates values and gradients sampled at the vertices of a regular grid with one tricubic Hermite
/// patch per cell, so value and gradient are continuous across cells. The two sample layers are shared
/// with their creator and with every copy, and only read (a lazily filled layer may compute an element on
/// that read). Outside the grid box the field continues the value at the nearest box point, with a zero
/// gradient along the axes on which the point lies outside. A point with a NaN coordinate gives NaN value
/// and gradient. Evaluation is const; concurrent use is as safe as the layers' concurrent access.
class KVTFIELDS_EXPORT GridTricubicInterpolationScalarField
    : public Clonable<IScalarField<3>, GridTricubicInterpolationScalarField> {
public:
  using ValueLayer = Grid::MutableLayer<Grid::VertexIndex<3>, double>;
  using GradientLayer = Grid::MutableLayer<Grid::VertexIndex<3>, Eigen::Vector3d>;

  /// ip_grad_layer holds gradients in world units. Throws std::invalid_argument for a null layer or a
  /// layer whose topology differs from the grid's (both empty counts as equal).
  GridTricubicInterpolationScalarField(const Grid::RegularGrid<3, double>& i_grid,
                                       std::shared_ptr<ValueLayer> ip_eval_layer,
                                       std::shared_ptr<GradientLayer> ip_grad_layer);
  GridTricubicInterpolationScalarField(const GridTricubicInterpolationScalarField&) = default;
  GridTricubicInterpolationScalarField(GridTricubicInterpolationScalarField&&) = default;
  GridTricubicInterpolationScalarField& operator=(const GridTricubicInterpolationScalarField&) = default;
  GridTricubicInterpolationScalarField& operator=(GridTricubicInterpolationScalarField&&) = default;
  ~GridTricubicInterpolationScalarField() override;

  const Grid::RegularGrid<3, double>& GetGrid() const { return m_grid; }

  /// The patch of a cell in its normalized coordinates (p - cell minimum) / cell size. Throws
  /// std::out_of_range for a cell beyond the grid.
  TricubicInterpolationScalarField GetNormalizedFieldWithin(const Grid::CellIndex<3>& i_cell) const;

private:
  TricubicInterpolationScalarField CellField(const Grid::CellIndex<3>& i_cell,
                                             const Eigen::Vector3d& i_cell_size) const;
  double Evaluate_(const Eigen::Vector3d& i_point) const override;
  EvaluationAndGradient<3> EvaluateWithGradient_(const Eigen::Vector3d& i_point) const override;

  Grid::RegularGrid<3, double> m_grid;
  std::shared_ptr<ValueLayer> mp_eval_layer;
  std::shared_ptr<GradientLayer> mp_grad_layer;
};

} // namespace kvt
