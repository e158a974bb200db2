/*
 * Finds the minimum of a tricubic grid field along an axis-parallel segment ending at the query
 * point. The evaluation starts with the better of the two segment ends, then walks the grid cells
 * the segment crosses and tries the critical points of each cell's cubic. Cell work runs in
 * normalized coordinates, 0 to 1 across the cell, so a winning gradient is scaled back to world
 * lengths.
 */
#include "kvtfields/AxisAlignedSweepScalarField.h"

#include <cmath>
#include <limits>
#include <stdexcept>

#include "kvtfields/AxisAlignedLine.h"
#include "kvtfields/grid/CellBlock.h"

namespace kvt {
namespace detail {

// Giving the root the sign of c1 makes the sum in q an addition, so close numbers do not cancel.
// For 2 - 3t + t^2, D = 1 and q = 2, which gives the roots 2 / 1 = 2 and 2 / 2 = 1.
int SolveQuadratic(double i_c0, double i_c1, double i_c2, double (&o_roots)[2]) {
  const double discriminant = i_c1 * i_c1 - 4.0 * i_c0 * i_c2;
  if (discriminant > 0.0) {
    const double sign = i_c1 >= 0.0 ? 1.0 : -1.0;
    const double q = -0.5 * (i_c1 + sign * std::sqrt(discriminant));
    int count = 0;
    // With c2 = 0 the equation is linear and q = -c1, so c0 / q below is its single root. A
    // positive discriminant keeps q away from 0.
    if (i_c2 != 0.0) {
      o_roots[count++] = q / i_c2;
    }
    o_roots[count++] = i_c0 / q;
    return count;
  }
  if (discriminant == 0.0) {
    o_roots[0] = i_c1 / (-2.0 * i_c2);
    return 1;
  }
  return 0; // negative or NaN
}

} // namespace detail

template <int A>
AxisAlignedSweepScalarField<A>::AxisAlignedSweepScalarField(GridTricubicInterpolationScalarField i_field,
                                                            double i_sweep_length)
    : m_field(std::move(i_field)), m_sweep_length(i_sweep_length) {
  // Checks the member because i_field has already been moved from.
  if (m_field.GetGrid().GetTopology().IsEmpty()) {
    throw std::invalid_argument("[AxisAlignedSweepScalarField] i_field's grid has no cells.");
  }
}

template <int A> AxisAlignedSweepScalarField<A>::~AxisAlignedSweepScalarField() = default;

template <int A>
EvaluationAndGradient<3>
AxisAlignedSweepScalarField<A>::EvaluateWithGradient_(const Eigen::Vector3d& i_point) const {
  const auto& grid = m_field.GetGrid();
  const Eigen::Vector3d offset = m_sweep_length * Eigen::Vector3d::Unit(A);
  // Orders the ends so that start has the lower coordinate A: for coordinate 5, length 2 gives 3
  // to 5 and length -2 gives 5 to 7.
  const Eigen::Vector3d start = m_sweep_length >= 0.0 ? Eigen::Vector3d(i_point - offset) : i_point;
  const Eigen::Vector3d end = m_sweep_length >= 0.0 ? i_point : Eigen::Vector3d(i_point - offset);

  // The segment ends; of equal values the lower end wins.
  EvaluationAndGradient<3> best = m_field.EvaluateWithGradient(start);
  const EvaluationAndGradient<3> at_end = m_field.EvaluateWithGradient(end);
  if (at_end.evaluation < best.evaluation) {
    best = at_end;
  }

  const Eigen::Vector3d& origin = grid.GetGeometry().GetOrigin();
  const Eigen::Vector3d far_corner = grid.GetGeometry().GetFarCorner();
  const double lowest = std::max(origin[A], start[A]);
  const double highest = std::min(end[A], far_corner[A]);
  if (lowest > highest) {
    return best; // the segment misses the grid along A
  }

  const Eigen::Vector3d clamped_start = grid.Clamp(start);
  const Eigen::Vector3d clamped_end = grid.Clamp(end);
  // The clamped ends differ only along A, so the block is a single row of cells.
  const Grid::CellBlock<3> cells(grid.GetCellIndex(clamped_start), grid.GetCellIndex(clamped_end));
  for (const Grid::CellIndex<3>& cell : cells) {
    const Rect<3, double> box = grid.GetCellRect(cell);
    const Eigen::Vector3d normalized_start = (clamped_start - box.GetOrigin()).cwiseQuotient(box.GetSize());
    const double normalized_end = (clamped_end[A] - box.GetOrigin()[A]) / box.GetSize()[A];
    // Limits the search to the part of the segment inside this cell. With cells of size 2 and a
    // segment from 3 to 7, the cell at 2 gets 0.5 to 1 and the cell at 4 gets 0 to 1.
    const double range_low = std::max(0.0, normalized_start[A]);
    const double range_high = std::min(1.0, normalized_end);

    const TricubicInterpolationScalarField patch = m_field.GetNormalizedFieldWithin(cell);
    const Polynomial<3, double> cubic = patch.Evaluate<A>(AxisAlignedLine<3, double, A>(normalized_start));
    double roots[2];
    // These are the coefficients of the cubic's derivative, c1 + 2 c2 t + 3 c3 t^2.
    const int root_count = detail::SolveQuadratic(cubic[1], 2.0 * cubic[2], 3.0 * cubic[3], roots);

    EvaluationAndGradient<3> cell_best{std::numeric_limits<double>::infinity(), Eigen::Vector3d::Zero()};
    for (int r = 0; r < root_count; ++r) {
      const double t = roots[r];
      if (t < range_low || t > range_high) {
        continue;
      }
      // A cubic constant along the axis yields a NaN root, which passes the range test but fails
      // this comparison.
      if (cubic(t) < cell_best.evaluation) {
        Eigen::Vector3d at = normalized_start;
        at[A] = t;
        cell_best = patch.EvaluateWithGradient(at);
      }
    }
    if (cell_best.evaluation < best.evaluation) {
      // Chain rule: a normalized gradient of 3 in a cell of size 0.5 is 6 per world unit.
      best = {cell_best.evaluation, cell_best.gradient.cwiseQuotient(box.GetSize())};
    }
  }

  // Outside the grid box across the sweep the field is constant along that axis.
  for (int axis = 0; axis < 3; ++axis) {
    // The sweep leaves the other coordinates alone, so they differ here only if clamping moved
    // them.
    if (axis != A && i_point[axis] != clamped_start[axis]) {
      best.gradient[axis] = 0.0;
    }
  }
  return best;
}

// The member templates are defined in this source, so the header's extern declarations rely on
// these instantiations.
template class AxisAlignedSweepScalarField<0>;
template class AxisAlignedSweepScalarField<1>;
template class AxisAlignedSweepScalarField<2>;

} // namespace kvt
