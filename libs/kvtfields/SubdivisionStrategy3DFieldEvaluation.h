#pragma once

#include <array>
#include <memory>

#include "kvtfields/IScalarField.h"
#include "kvtfields/kvtfields_export.h"
#include "kvtoctree/ISubdivisionStrategy.h"
#include "kvtoctree/Node.h"
#include "kvtoctree/Stepper.h"

namespace kvt {
namespace octree {

/// Children of a node of an octree of corner values (unit-cube coordinates): evaluates its own clone of
/// the field at the node's 27 element centres (corners, edge midpoints, face centres, centre; the
/// node's own corners again) and hands each child the values at its corners. Movable, not copyable.
class KVTFIELDS_EXPORT SubdivisionStrategy3DFieldEvaluation
    : public ISubdivisionStrategy<Stepper<Node<std::array<double, 8>>>> {
public:
  explicit SubdivisionStrategy3DFieldEvaluation(const IScalarField<3>& i_field);
  SubdivisionStrategy3DFieldEvaluation(SubdivisionStrategy3DFieldEvaluation&&) noexcept;
  SubdivisionStrategy3DFieldEvaluation& operator=(SubdivisionStrategy3DFieldEvaluation&&) noexcept;
  ~SubdivisionStrategy3DFieldEvaluation() override;

  std::array<std::array<double, 8>, 8>
  CalculateChildrenData(const Stepper<Node<std::array<double, 8>>>& i_stepper) const override;

private:
  std::unique_ptr<IScalarField<3>> m_field;
};

} // namespace octree
} // namespace kvt
