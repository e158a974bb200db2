/*
 * Evaluates a sampled field by finding the grid cell that holds the query point, building that
 * cell's tricubic patch from its eight corner samples and evaluating it in coordinates that run
 * from 0 to 1 across the cell. Both evaluation paths share the NaN check, clamp, cell lookup and
 * normalization; the gradient path then converts the derivative back to world units. Patches are
 * not cached, so each evaluation reads the shared layers again.
 */
#include "kvtfields/GridTricubicInterpolationScalarField.h"

#include <limits>
#include <stdexcept>

namespace kvt {

namespace {

bool SameTopology(const Size<3, unsigned int>& i_a, const Size<3, unsigned int>& i_b) {
  // Two empty sizes pass even where operator== would tell them apart.
  return (i_a.IsEmpty() && i_b.IsEmpty()) || i_a == i_b;
}

bool HasNaN(const Eigen::Vector3d& i_point) {
  return i_point.array().isNaN().any();
}

} // namespace

GridTricubicInterpolationScalarField::GridTricubicInterpolationScalarField(
    const Grid::RegularGrid<3, double>& i_grid, std::shared_ptr<ValueLayer> ip_eval_layer,
    std::shared_ptr<GradientLayer> ip_grad_layer)
    : m_grid(i_grid), mp_eval_layer(std::move(ip_eval_layer)), mp_grad_layer(std::move(ip_grad_layer)) {
  // The null checks come first because the topology checks dereference both layers.
  if (!mp_eval_layer) {
    throw std::invalid_argument("ip_eval_layer cannot be a null pointer.");
  }
  if (!mp_grad_layer) {
    throw std::invalid_argument("ip_grad_layer cannot be a null pointer.");
  }
  if (!SameTopology(mp_eval_layer->GetTopology(), m_grid.GetTopology())) {
    throw std::invalid_argument("i_eval_layer should have the same topology as i_grid.");
  }
  if (!SameTopology(mp_grad_layer->GetTopology(), m_grid.GetTopology())) {
    throw std::invalid_argument("i_grad_layer should have the same topology as i_grid.");
  }
}

GridTricubicInterpolationScalarField::~GridTricubicInterpolationScalarField() = default;

TricubicInterpolationScalarField
GridTricubicInterpolationScalarField::GetNormalizedFieldWithin(const Grid::CellIndex<3>& i_cell) const {
  return CellField(i_cell, m_grid.GetCellRect(i_cell).GetSize());
}

TricubicInterpolationScalarField
GridTricubicInterpolationScalarField::CellField(const Grid::CellIndex<3>& i_cell,
                                                const Eigen::Vector3d& i_cell_size) const {
  std::array<double, 8> values;
  std::array<Eigen::Vector3d, 8> gradients;
  for (unsigned v = 0; v < 8; ++v) {
    values[v] = mp_eval_layer->At(Grid::GetVertexIndex(i_cell, v));
  }
  // Chain rule for p = origin + size * u: a world slope of 3 across a cell 2 wide becomes 6 per
  // unit of u.
  for (unsigned v = 0; v < 8; ++v) {
    // World gradient to the derivative with respect to the normalized coordinates.
    gradients[v] = mp_grad_layer->At(Grid::GetVertexIndex(i_cell, v)).cwiseProduct(i_cell_size);
  }
  return TricubicInterpolationScalarField(values, gradients);
}

double GridTricubicInterpolationScalarField::Evaluate_(const Eigen::Vector3d& i_point) const {
  // NaN is answered here because clamping and cell lookup depend on ordered coordinates.
  if (HasNaN(i_point)) {
    return std::numeric_limits<double>::quiet_NaN();
  }
  const Eigen::Vector3d clamped = m_grid.Clamp(i_point);
  const Grid::CellIndex<3> cell = m_grid.GetCellIndex(clamped);
  const Rect<3, double> box = m_grid.GetCellRect(cell);
  // In a cell from 4 to 6, the coordinate 4.5 becomes (4.5 - 4) / 2 = 0.25.
  const Eigen::Vector3d normalized = (clamped - box.GetOrigin()).cwiseQuotient(box.GetSize());
  return CellField(cell, box.GetSize()).Evaluate(normalized);
}

EvaluationAndGradient<3>
GridTricubicInterpolationScalarField::EvaluateWithGradient_(const Eigen::Vector3d& i_point) const {
  if (HasNaN(i_point)) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    return {nan, Eigen::Vector3d::Constant(nan)};
  }
  const Eigen::Vector3d clamped = m_grid.Clamp(i_point);
  const Grid::CellIndex<3> cell = m_grid.GetCellIndex(clamped);
  const Rect<3, double> box = m_grid.GetCellRect(cell);
  const Eigen::Vector3d normalized = (clamped - box.GetOrigin()).cwiseQuotient(box.GetSize());
  EvaluationAndGradient<3> result = CellField(cell, box.GetSize()).EvaluateWithGradient(normalized);
  // Undoes the size factor applied in CellField: 6 per unit of u over a width of 2 is 3 per world
  // unit. The exact comparison detects the axes on which Clamp moved the point; the field is
  // constant along those. A point on the box boundary is not moved and keeps the patch's slope.
  for (int axis = 0; axis < 3; ++axis) {
    result.gradient[axis] =
        i_point[axis] == clamped[axis] ? result.gradient[axis] / box.GetSize()[axis] : 0.0;
  }
  return result;
}

} // namespace kvt
