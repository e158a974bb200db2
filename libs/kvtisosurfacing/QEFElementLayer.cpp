/*
 * Reads stored dual-contouring data back out of an octree layer and turns it into a triangle mesh.
 * ContourTree walks the cells with a visitor and takes the mesh once the walk is done. The
 * accessors look up one slot at the stepper's current cell and compute no field values; points
 * demand a record, while corner values and weights tolerate its absence.
 */
#include "kvtisosurfacing/QEFElementLayer.h"

#include <limits>
#include <stdexcept>

#include "kvtisosurfacing/DualContouringTraversal.h"
#include "kvtisosurfacing/VisitorDualContouring.h"

namespace kvt {
namespace Isosurfacing {

namespace {

// The outer optional is empty for a slot not computed, the inner one for a computed slot without a
// record; both throw. The result refers into i_slot, so it must not outlive it.
template <typename T> const T& Record(const optional<optional<T>>& i_slot, const char* i_what) {
  if (!i_slot.has_value() || !i_slot->has_value()) {
    throw std::logic_error(std::string("[QEFElementLayer] No ") + i_what + " data in the cell's slot");
  }
  return **i_slot;
}

unsigned Weight(const ConstQEFLayerStepper& i_stepper) {
  const auto& slot = i_stepper.GetCubeData();
  if (!slot.has_value() || !slot->has_value()) {
    return 0;
  }
  switch ((*slot)->rank) {
  case 1:
    return 2;
  case 2:
    return 3;
  case 3:
    return 4;
  // A record of rank 0, a cell without any crossing, weighs as little as a missing one.
  default:
    return 0;
  }
}

} // namespace

double GetCornerEvaluation(const ConstQEFLayerStepper& i_stepper, CubeElementIds::Vertex i_vertex) {
  const auto& slot = i_stepper.GetVertexData(i_vertex);
  if (slot.has_value() && slot->has_value()) {
    return (*slot)->value;
  }
  return std::numeric_limits<double>::quiet_NaN();
}

// An edge record without a crossing passes the check and yields (0, 0, 0), so test HasCrossing
// where that matters.
const Eigen::Vector3d& CalculateEdgeVertex(const ConstQEFLayerStepper& i_stepper,
                                           CubeElementIds::Edge i_edge) {
  return Record(i_stepper.GetEdgeData(i_edge), "edge").point;
}

const Eigen::Vector3d& CalculateFaceVertex(const ConstQEFLayerStepper& i_stepper,
                                           CubeElementIds::Face i_face) {
  return Record(i_stepper.GetFaceData(i_face), "face").point;
}

const Eigen::Vector3d& CalculateCubeVertex(const ConstQEFLayerStepper& i_stepper) {
  return Record(i_stepper.GetCubeData(), "cube").point;
}

unsigned GetTriangulationStartIndex(const std::array<ConstQEFLayerStepper, 4>& i_steppers,
                                    const std::array<Eigen::Vector3d, 4>& i_points) {
  // Opposite cells are summed: ranks 3, 1, 1, 1 give even 4 + 2 = 6 against odd 2 + 2 = 4, hence
  // 1.
  const unsigned even = Weight(i_steppers[0]) + Weight(i_steppers[2]);
  const unsigned odd = Weight(i_steppers[1]) + Weight(i_steppers[3]);
  if (odd < even) {
    return 1;
  }
  if (even < odd) {
    return 0;
  }
  // Squared lengths order the diagonals as lengths would; a NaN compares false and gives 0.
  return (i_points[3] - i_points[1]).squaredNorm() > (i_points[2] - i_points[0]).squaredNorm() ? 1u : 0u;
}

SimplexMesh<2, 3, float> ContourTree(const QEFElementLayer& i_layer,
                                     const AffineTransform<double>& i_to_world) {
  VisitorDualContouring<ConstQEFLayerStepper> visitor(i_to_world);
  ConstQEFLayerStepper domain = i_layer.GetStepper();
  // Descends to the unit cube first, matching TraversalAddress, which drops one top level from
  // each address.
  domain.MoveToChild(CubeElementIds::Vertex000);
  octree::TraverseCell(domain, visitor);
  return visitor.TakeMesh();
}

} // namespace Isosurfacing

namespace Fields3D {

std::array<double, 8> GetCornerEvaluations(const Isosurfacing::ConstQEFLayerStepper& i_stepper) {
  std::array<double, 8> values;
  for (unsigned v = 0; v < 8; ++v) {
    values[v] = Isosurfacing::GetCornerEvaluation(i_stepper, static_cast<CubeElementIds::Vertex>(v));
  }
  return values;
}

} // namespace Fields3D
} // namespace kvt
