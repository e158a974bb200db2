#pragma once

#include <cmath>
#include <memory>
#include <stdexcept>

#include <Eigen/Core>

#include "kvtfields/IScalarField.h"
#include "kvtfields/SampleFieldToOctree.h"
#include "kvtisosurfacing/MultilinearInterpolationScalarField.h"
#include "kvtmath3d/CubeElement.h"
#include "kvtoctree/ISubdivisionCriterion.h"
#include "kvtoctree/IndexStack.h"

namespace kvt {
namespace octree {

/// Splits a leaf of an octree of corner values below the minimum level always, at or above the maximum
/// level never, and in between when the field differs by at least the maximum error from the trilinear
/// interpolation of the stored corners at one of the cell's 12 edge midpoints, 6 face centres or centre.
/// Owns a clone of the field; not copyable.
template <typename S>
class SubdivisionCriterionTrilinearInterpolationError : public ISubdivisionCriterion<S> {
public:
  /// Throws std::invalid_argument when a level exceeds 32 or the minimum exceeds the maximum.
  SubdivisionCriterionTrilinearInterpolationError(const IScalarField<3>& i_field, unsigned i_minimum_level,
                                                  unsigned i_maximum_level, double i_maximum_error)
      : m_field(i_field.Clone()), m_minimum_level(i_minimum_level), m_maximum_level(i_maximum_level),
        m_maximum_error(i_maximum_error) {
    if (i_minimum_level > IndexStack::mg_maximum_number_of_levels) {
      throw std::invalid_argument(
          "[SubdivisionCriterionTrilinearInterpolationError] The minimum level is too large");
    }
    if (i_maximum_level > IndexStack::mg_maximum_number_of_levels) {
      throw std::invalid_argument(
          "[SubdivisionCriterionTrilinearInterpolationError] The maximum level is too large");
    }
    if (i_minimum_level > i_maximum_level) {
      throw std::invalid_argument("[SubdivisionCriterionTrilinearInterpolationError] The minimum level may "
                                  "not be higher than the           "
                                  "maximum level");
    }
  }
  SubdivisionCriterionTrilinearInterpolationError(const SubdivisionCriterionTrilinearInterpolationError&) =
      delete;
  SubdivisionCriterionTrilinearInterpolationError&
  operator=(const SubdivisionCriterionTrilinearInterpolationError&) = delete;

  bool ShouldSubdivide(const S& i_stepper) const override {
    const IndexStack& address = i_stepper.GetIndexStack();
    const unsigned level = address.GetLevel();
    if (level < m_minimum_level) {
      return true;
    }
    if (level >= m_maximum_level) {
      return false;
    }
    const MultilinearInterpolationScalarField<3> trilinear(GetCornerEvaluations(i_stepper));
    const double side = std::ldexp(1.0, -static_cast<int>(level));
    const Grid::CellIndex<3> cell = address.GetGridCellIndex();
    const Eigen::Vector3d origin = Eigen::Vector3d(cell[0], cell[1], cell[2]) * side;
    for (unsigned i = 0; i < 27; ++i) {
      const CubeElement<3> element = CubeElement<3>::CreateFromLinearIndex(i);
      if (element.GetSpan() == 0) {
        continue;
      }
      Eigen::Vector3d unit;
      for (unsigned axis = 0; axis < 3; ++axis) {
        unit[axis] = (2.0 * element.GetPosition(axis) + (element.SpansAxis(axis) ? 1.0 : 0.0)) / 2.0;
      }
      const double a = m_field->Evaluate(origin + unit * side);
      const double b = trilinear.Evaluate(unit);
      if (std::abs(a - b) >= m_maximum_error) {
        return true;
      }
    }
    return false;
  }

private:
  std::unique_ptr<IScalarField<3>> m_field;
  unsigned m_minimum_level;
  unsigned m_maximum_level;
  double m_maximum_error;
};

} // namespace octree
} // namespace kvt
