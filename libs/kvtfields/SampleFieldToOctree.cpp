/*
 * Builds an octree of field samples over the unit cube and derives surface vertices from the
 * stored samples. SampleFieldToOctree evaluates the root's corners, then has SubdivideTree split
 * nodes with the strategy, which samples a 3 x 3 x 3 lattice per split. The vertex functions work
 * on the stored values without the field: they take a cell's origin and side from its address and
 * place a point where a linear model of the corner values crosses zero.
 */
#include "kvtfields/SampleFieldToOctree.h"

#include <cmath>
#include <vector>

#include "kvtfields/SubdivisionStrategy3DFieldEvaluation.h"
#include "kvtmath3d/CubeElement.h"
#include "kvtmath3d/CubeSpace.h"
#include "kvtmath3d/CubeVertexIterable.h"
#include "kvtoctree/SubdivideTree.h"

namespace kvt {

namespace {

/// Origin and side of a node from its address.
void GetCellGeometry(const octree::IndexStack& i_address, Eigen::Vector3d& o_origin, double& o_side) {
  // The side halves with each level: cell (1, 0, 3) at level 2 has side 0.25 and origin (0.25, 0,
  // 0.75).
  o_side = std::ldexp(1.0, -static_cast<int>(i_address.GetLevel()));
  const Grid::CellIndex<3> cell = i_address.GetGridCellIndex();
  o_origin = Eigen::Vector3d(cell[0], cell[1], cell[2]) * o_side;
}

/// Centre of a cube element of a cell: origin + (2 position + span) h / 2 per axis.
Eigen::Vector3d ElementCentre(const CubeElement<3>& i_element, const Eigen::Vector3d& i_origin,
                              double i_side) {
  Eigen::Vector3d centre;
  for (unsigned axis = 0; axis < 3; ++axis) {
    centre[axis] =
        i_origin[axis] +
        (2.0 * i_element.GetPosition(axis) + (i_element.SpansAxis(axis) ? 1.0 : 0.0)) * i_side / 2.0;
  }
  return centre;
}

/// Zero of the line from value i_from (parameter 0) to i_to (parameter 1), written so that an infinite
/// start still gives a finite parameter.
double LineZero(double i_from, double i_to) {
  // From -1 to 3 the zero is at 1 / 4 = 0.25. From minus infinity to 2 the usual quotient would be
  // infinity over infinity, so the distance is taken back from the far end: 1 - 2 / infinity = 1.
  return std::isinf(i_from) ? 1.0 - i_to / (i_to - i_from) : -i_from / (i_to - i_from);
}

/// The shared rule of face and cube vertices over an element's corners.
Eigen::Vector3d CalculateElementVertex(const CornerValues& i_values,
                                       const std::vector<CubeElementIds::Vertex>& i_corners,
                                       const CubeElement<3>& i_element, const Eigen::Vector3d& i_origin,
                                       double i_side) {
  // The first pass gathers the sum and the corner nearest to zero, as the corner of the other sign
  // can be picked only once the mean is known. Corner values -1, 3, 3, 3 have mean 2; the corner
  // with -1 is chosen, u = 1 / 3, and the vertex lies a third of the way from that corner to the
  // element's centre.
  double sum = 0.0;
  std::size_t fallback = 0;
  for (std::size_t k = 0; k < i_corners.size(); ++k) {
    const double value = i_values[i_corners[k]];
    sum += value;
    if (std::abs(value) < std::abs(i_values[i_corners[fallback]])) {
      fallback = k;
    }
  }
  const double mean = sum / static_cast<double>(i_corners.size());
  int chosen = -1;
  for (std::size_t k = 0; k < i_corners.size(); ++k) {
    const double value = i_values[i_corners[k]];
    // A corner value of exactly 0 passes as well. With a nonzero mean it wins by its size and
    // gives u = 0, which puts the vertex on that corner.
    if (value * mean <= 0.0 && (chosen < 0 || std::abs(value) < std::abs(i_values[i_corners[chosen]]))) {
      chosen = static_cast<int>(k);
    }
  }
  if (chosen < 0) {
    return ElementCentre(i_corners[fallback], i_origin, i_side);
  }
  const double w = i_values[i_corners[chosen]];
  const double u = LineZero(w, mean);
  return u * ElementCentre(i_element, i_origin, i_side) +
         (1.0 - u) * ElementCentre(i_corners[chosen], i_origin, i_side);
}

} // namespace

CornerValueTree SampleFieldToOctree(const IScalarField<3>& i_field,
                                    const octree::ISubdivisionCriterion<CornerValueStepper>& i_criterion) {
  CornerValues root;
  // Bits 0, 1 and 2 of the corner index are its x, y and z coordinates, so corner 5 is (1, 0, 1).
  for (unsigned v = 0; v < 8; ++v) {
    root[v] = i_field.Evaluate(Eigen::Vector3d(v & 1u, (v >> 1) & 1u, (v >> 2) & 1u));
  }
  CornerValueTree tree(root);
  const octree::SubdivisionStrategy3DFieldEvaluation strategy(i_field);
  octree::SubdivideTree(tree.GetStepper(), i_criterion, strategy);
  return tree;
}

const CornerValues& GetCornerEvaluations(const ConstCornerValueStepper& i_stepper) {
  return i_stepper.GetNode().GetData();
}

namespace octree {

// The clone frees the strategy from the lifetime of the caller's field.
SubdivisionStrategy3DFieldEvaluation::SubdivisionStrategy3DFieldEvaluation(const IScalarField<3>& i_field)
    : m_field(i_field.Clone()) {}
SubdivisionStrategy3DFieldEvaluation::SubdivisionStrategy3DFieldEvaluation(
    SubdivisionStrategy3DFieldEvaluation&&) noexcept = default;
SubdivisionStrategy3DFieldEvaluation&
SubdivisionStrategy3DFieldEvaluation::operator=(SubdivisionStrategy3DFieldEvaluation&&) noexcept = default;
SubdivisionStrategy3DFieldEvaluation::~SubdivisionStrategy3DFieldEvaluation() = default;

std::array<CornerValues, 8> SubdivisionStrategy3DFieldEvaluation::CalculateChildrenData(
    const Stepper<Node<CornerValues>>& i_stepper) const {
  Eigen::Vector3d origin;
  double side = 0.0;
  GetCellGeometry(i_stepper.GetIndexStack(), origin, side);
  std::array<double, 27> values;
  // Samples are stored by linear index, so the lookup below has to go through GetLinearIndex and
  // not the element id.
  for (unsigned i = 0; i < 27; ++i) {
    values[i] = m_field->Evaluate(ElementCentre(CubeElement<3>::CreateFromLinearIndex(i), origin, side));
  }
  std::array<CornerValues, 8> children;
  for (unsigned child = 0; child < 8; ++child) {
    for (unsigned corner = 0; corner < 8; ++corner) {
      // Per axis, child and corner bits that differ mean the middle of the parent, recorded as a
      // spanned axis in the upper three bits; equal bits mean its near or far side, kept in the
      // lower three. Child 1 with corner 6 gives 7 << 3 = 56, the parent's centre. Child 1 with
      // corner 3 gives 17, the midpoint of an edge along y at the far x side.
      const unsigned id = ((child ^ corner) << 3) | (child & corner);
      children[child][corner] = values[CubeElement<3>::CreateFromId(id).GetLinearIndex()];
    }
  }
  return children;
}

} // namespace octree

namespace Isosurfacing {

double GetCornerEvaluation(const ConstCornerValueStepper& i_stepper, CubeElementIds::Vertex i_vertex) {
  return i_stepper.GetNode().GetData()[CubeVertexIterable<CubeElementIds::Cube>::IndexOf(i_vertex)];
}

Eigen::Vector3d CalculateEdgeVertex(const ConstCornerValueStepper& i_stepper, CubeElementIds::Edge i_edge) {
  // The bits above the lowest three of an edge id name the axis it spans.
  const unsigned axis = CubeSpace(static_cast<unsigned>(i_edge) >> 3).GetCoordinateIndex();
  const CubeVertexIterable<CubeElementIds::Edge> ends(i_edge);
  const CornerValues& values = i_stepper.GetNode().GetData();
  const double t = LineZero(values[ends[0]], values[ends[1]]);
  Eigen::Vector3d origin;
  double side = 0.0;
  GetCellGeometry(i_stepper.GetIndexStack(), origin, side);
  // The element's centre already has the right coordinates on the two fixed axes, so only the
  // spanned axis is overwritten. For an edge along x with values -1 and 3 in a cell with origin x
  // 0.5 and side 0.5, t = 0.25 gives x = 0.625.
  Eigen::Vector3d start = ElementCentre(CubeElement<3>(i_edge), origin, side);
  Eigen::Vector3d end = start;
  start[axis] = origin[axis];
  end[axis] = origin[axis] + side;
  return (1.0 - t) * start + t * end;
}

Eigen::Vector3d CalculateFaceVertex(const ConstCornerValueStepper& i_stepper, CubeElementIds::Face i_face) {
  Eigen::Vector3d origin;
  double side = 0.0;
  GetCellGeometry(i_stepper.GetIndexStack(), origin, side);
  const CubeVertexIterable<CubeElementIds::Face> corners(i_face);
  return CalculateElementVertex(i_stepper.GetNode().GetData(),
                                {corners[0], corners[1], corners[2], corners[3]}, CubeElement<3>(i_face),
                                origin, side);
}

Eigen::Vector3d CalculateCubeVertex(const ConstCornerValueStepper& i_stepper) {
  Eigen::Vector3d origin;
  double side = 0.0;
  GetCellGeometry(i_stepper.GetIndexStack(), origin, side);
  std::vector<CubeElementIds::Vertex> corners;
  for (const CubeElementIds::Vertex v : CubeVertexIterable<CubeElementIds::Cube>()) {
    corners.push_back(v);
  }
  return CalculateElementVertex(i_stepper.GetNode().GetData(), corners,
                                CubeElement<3>(CubeElementIds::CubeXYZ), origin, side);
}

unsigned GetTriangulationStartIndex(const std::array<ConstCornerValueStepper, 4>&,
                                    const std::array<Eigen::Vector3d, 4>& i_points) {
  // Comparing squared lengths orders the diagonals without a root; equal diagonals, as in a
  // square, give 0.
  return (i_points[3] - i_points[1]).squaredNorm() > (i_points[2] - i_points[0]).squaredNorm() ? 1u : 0u;
}

} // namespace Isosurfacing
} // namespace kvt
