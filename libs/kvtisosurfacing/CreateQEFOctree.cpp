/*
 * Builds octrees whose cells carry QEF records for their vertices, edges, faces and interior. One
 * builder follows the surface at a fixed level: it starts at a seed cell, fills in its records,
 * and uses the signs at the corners to choose the neighbours to visit next. The other refines a
 * tree over a whole region, with a criterion deciding where to split and a strategy computing the
 * children. The remaining functions read the stored records back, for example to choose how four
 * cells are triangulated.
 */
#include "kvtisosurfacing/CreateQEFOctree.h"

#include <deque>
#include <stdexcept>

#include "kvtfields/TransformEvaluationSpaceScalarField.h"
#include "kvtisosurfacing/CalculateTransformToUnitCube.h"
#include "kvtisosurfacing/GetMarchingHypercubesNeighbors.h"
#include "kvtisosurfacing/MarchingHypercubesTableBase.h"
#include "kvtmath3d/CubeEdgeIterable.h"
#include "kvtmath3d/CubeFaceIterable.h"
#include "kvtoctree/SubdivideTree.h"

namespace kvt {
namespace Isosurfacing {

namespace {

// A slot is optional twice, and both levels must be filled before it may be dereferenced twice.
// New cells are expanded with slots whose inner optional is empty.
template <typename T> bool HoldsRecord(const optional<optional<T>>& i_slot) {
  return i_slot.has_value() && i_slot->has_value();
}

} // namespace

// The field is cloned, so the calculator does not depend on the lifetime of the caller's object.
QEFDataCalculator::QEFDataCalculator(const IScalarField<3>& i_field, double i_tolerance)
    : field(i_field.Clone()), tolerance(i_tolerance) {}

QEFDataCalculator::~QEFDataCalculator() = default;

// Works from vertices to edges to faces to the cube, since each later kind is computed from the
// earlier ones. Slots that already hold a record are left alone, so an element shared with a
// finished cell is not computed again. The member index must name the cell under the stepper
// before the call.
void QEFDataCalculator::CalculateNodeData(const QEFLayerStepper& i_stepper) const {
  std::array<QEFVertexData, 8> values;
  for (unsigned v = 0; v < 8; ++v) {
    auto& slot = i_stepper.GetVertexData(static_cast<CubeElementIds::Vertex>(v));
    if (!HoldsRecord(slot)) {
      slot = optional<QEFVertexData>(QEFVertexData(*field, index, static_cast<CubeElementIds::Vertex>(v)));
    }
    values[v] = **slot;
  }
  const CubeEdgeIterable<CubeElementIds::Cube> cube_edges;
  std::array<QEFEdgeData, 12> edges;
  for (unsigned k = 0; k < 12; ++k) {
    auto& slot = i_stepper.GetEdgeData(cube_edges[k]);
    if (!HoldsRecord(slot)) {
      slot = optional<QEFEdgeData>(QEFEdgeData(*field, index, cube_edges[k], values, tolerance));
    }
    edges[k] = **slot;
  }
  const CubeFaceIterable<CubeElementIds::Cube> cube_faces;
  for (unsigned k = 0; k < 6; ++k) {
    auto& slot = i_stepper.GetFaceData(cube_faces[k]);
    if (!HoldsRecord(slot)) {
      slot = optional<QEFFaceData>(QEFFaceData(*field, index, cube_faces[k], edges, values,
                                               QEFClampBehavior::ClampToElement, tolerance));
    }
  }
  // Computed last. A filled cube slot therefore means that the whole cell is done, which the
  // traversal relies on to recognise visited cells.
  auto& cube = i_stepper.GetCubeData();
  if (!HoldsRecord(cube)) {
    cube = optional<QEFCubeData>(
        QEFCubeData(*field, index, edges, values, QEFClampBehavior::ClampToElement, tolerance));
  }
}

// Flood fill over cells of one level. If the seed cell's corner signs lead to no neighbours, the
// layer ends with that single cell.
QEFElementLayer CreateQEFOctree(const IScalarField<3>& i_field, const Eigen::Vector3d& i_seed,
                                unsigned i_level, double i_vertex_tolerance) {
  if (i_vertex_tolerance < 0.0) {
    throw std::invalid_argument("i_vertex_tolerance should be >= 0.");
  }
  if (i_level >= octree::IndexStack::mg_maximum_number_of_levels) {
    throw std::invalid_argument("i_level should be in the range [0, 31].");
  }
  std::array<optional<QEFVertexData>, 8> no_vertices;
  std::array<optional<QEFEdgeData>, 12> no_edges;
  std::array<optional<QEFFaceData>, 6> no_faces;
  const octree::PredefinedNodeDataCalculator<optional<QEFVertexData>, optional<QEFEdgeData>,
                                             optional<QEFFaceData>, optional<QEFCubeData>>
      empty(no_vertices, no_edges, no_faces, optional<QEFCubeData>(), 1);
  QEFElementLayer layer(empty);
  QEFDataCalculator calculator(i_field, i_vertex_tolerance);

  std::deque<octree::IndexStack> work{octree::IndexStack(i_seed, i_level)};
  while (!work.empty()) {
    const octree::IndexStack top = work.back();
    QEFLayerStepper domain = layer.GetStepper();
    // Addresses on the work list are relative to child 000 of the layer's root, not to the root
    // itself.
    domain.MoveToChild(CubeElementIds::Vertex000);
    const QEFLayerStepper cursor = octree::ExpandTo(domain, top, empty);
    // Several neighbours can push the same cell. Without this test adjacent cells would push each
    // other without end.
    if (HoldsRecord(cursor.GetCubeData())) {
      work.pop_back();
      continue;
    }
    calculator.index = top;
    calculator.CalculateNodeData(cursor);
    const std::array<double, 8> values = Fields3D::GetCornerEvaluations(ConstQEFLayerStepper(cursor));
    const unsigned char configuration = MarchingHypercubesTableBase<3>::CalculateConfiguration(values);
    // Popped before the neighbours are pushed, because afterwards the last entry would be one of
    // them.
    work.pop_back();
    for (const CubeElement<3>& element : GetMarchingHypercubesNeighbors<3>(configuration)) {
      octree::IndexStack neighbour = top;
      neighbour.Step(element);
      work.push_back(neighbour);
    }
  }
  return layer;
}

// The tree lives in unit-cube coordinates, and so do the points stored in it. The field is wrapped
// with the inverse map, so a unit-cube point is taken to world space before evaluation. The root's
// data is computed here because subdivision only supplies data for children.
QEFTree CreateQEFOctree(const IScalarField<3>& i_field, const Rect<3, double>& i_region,
                        const octree::ISubdivisionCriterion<QEFTreeStepper>& i_criterion,
                        double i_tolerance) {
  const AffineTransform<double> to_unit_cube = CalculateTransformToUnitCube(i_region);
  const TransformEvaluationSpaceScalarField unit_field(i_field, to_unit_cube.GetInverse());
  QEFTree tree(QEFData(unit_field, octree::IndexStack(), i_tolerance, QEFClampBehavior::ClampToElement));
  const octree::SubdivisionStrategy3DFieldQEF strategy(unit_field, i_tolerance);
  octree::SubdivideTree(tree.GetStepper(), i_criterion, strategy);
  return tree;
}

double GetCornerEvaluation(const ConstQEFTreeStepper& i_stepper, CubeElementIds::Vertex i_vertex) {
  return i_stepper.GetNode().GetData().vertices[i_vertex].value;
}

Eigen::Vector3d CalculateCubeVertex(const ConstQEFTreeStepper& i_stepper) {
  return i_stepper.GetNode().GetData().cube.point;
}

// Edges are stored by their position in the cube's edge iteration, so the identifier is converted
// to that position first.
Eigen::Vector3d CalculateEdgeVertex(const ConstQEFTreeStepper& i_stepper, CubeElementIds::Edge i_edge) {
  return i_stepper.GetNode().GetData().edges[CubeEdgeIterable<CubeElementIds::Cube>().IndexOf(i_edge)].point;
}

Eigen::Vector3d CalculateFaceVertex(const ConstQEFTreeStepper& i_stepper, CubeElementIds::Face i_face) {
  return i_stepper.GetNode().GetData().faces[CubeFaceIterable<CubeElementIds::Cube>().IndexOf(i_face)].point;
}

// Compares the two diagonal pairs of cells by rank and returns 1 if cells 1 and 3 weigh less, 0 if
// cells 0 and 2 do. Ranks 3 and 1 on the even pair give 4 + 2 = 6, ranks 1 and 1 on the odd pair
// give 4, so the result is 1.
unsigned GetTriangulationStartIndex(const std::array<ConstQEFTreeStepper, 4>& i_steppers,
                                    const std::array<Eigen::Vector3d, 4>& i_points) {
  const auto weight = [](const ConstQEFTreeStepper& i_stepper) -> unsigned {
    const int rank = i_stepper.GetNode().GetData().cube.rank;
    // Ranks 1, 2 and 3 weigh 2, 3 and 4; any other rank weighs nothing.
    return rank >= 1 && rank <= 3 ? static_cast<unsigned>(rank) + 1 : 0;
  };
  const unsigned even = weight(i_steppers[0]) + weight(i_steppers[2]);
  const unsigned odd = weight(i_steppers[1]) + weight(i_steppers[3]);
  if (odd < even) {
    return 1;
  }
  if (even < odd) {
    return 0;
  }
  // On equal weights the lengths decide: 1 if the diagonal from 1 to 3 is strictly longer,
  // otherwise 0.
  return (i_points[3] - i_points[1]).squaredNorm() > (i_points[2] - i_points[0]).squaredNorm() ? 1u : 0u;
}

} // namespace Isosurfacing

namespace Fields3D {

std::array<double, 8> GetCornerEvaluations(const Isosurfacing::ConstQEFTreeStepper& i_stepper) {
  std::array<double, 8> values;
  for (unsigned v = 0; v < 8; ++v) {
    values[v] = i_stepper.GetNode().GetData().vertices[v].value;
  }
  return values;
}

} // namespace Fields3D

namespace octree {

SubdivisionStrategy3DFieldQEF::SubdivisionStrategy3DFieldQEF(const IScalarField<3>& i_field,
                                                             double i_tolerance)
    : field(i_field.Clone()), tolerance(i_tolerance) {
  // The negated comparison also rejects NaN.
  if (!(i_tolerance > 0.0)) {
    field.reset();
    throw std::invalid_argument("[SubdivisionStrategy3DFieldQEF] Cannot construct with tolerance <= 0.0.");
  }
}

SubdivisionStrategy3DFieldQEF::SubdivisionStrategy3DFieldQEF(SubdivisionStrategy3DFieldQEF&&) noexcept =
    default;
SubdivisionStrategy3DFieldQEF&
SubdivisionStrategy3DFieldQEF::operator=(SubdivisionStrategy3DFieldQEF&&) noexcept = default;
SubdivisionStrategy3DFieldQEF::~SubdivisionStrategy3DFieldQEF() = default;

// Each child is computed from the field alone, without reusing the parent's records or those of
// its siblings.
std::array<Isosurfacing::QEFData, 8> SubdivisionStrategy3DFieldQEF::CalculateChildrenData(
    const Stepper<Node<Isosurfacing::QEFData>>& i_stepper) const {
  std::array<Isosurfacing::QEFData, 8> children;
  for (unsigned j = 0; j < 8; ++j) {
    // A fresh copy of the parent's address for each child, since the next step appends the child's
    // own index to it.
    IndexStack address = i_stepper.GetIndexStack();
    address.PushBottom(IndexStack(static_cast<CubeElementIds::Vertex>(j)));
    children[j] =
        Isosurfacing::QEFData(*field, address, tolerance, Isosurfacing::QEFClampBehavior::ClampToElement);
  }
  return children;
}

} // namespace octree
} // namespace kvt
