#pragma once

#include <array>

#include "kvtmath3d/CubeEdgeIterable.h"
#include "kvtmath3d/CubeElementIds.h"
#include "kvtmath3d/CubeFaceIterable.h"
#include "kvtmath3d/CubeSpaceIds.h"
#include "kvtmath3d/CubeVertexIterable.h"
#include "kvtoctree/ITreeElementVisitor.h"
#include "kvtoctree/IndexStack.h"
#include "kvtoctree/Stepper.h"

namespace kvt {
namespace octree {

/// Dual traversal of an octree: every face shared by two leaves, every edge shared by four and every
/// vertex shared by eight, inside the root cell, reaches the visitor once, at the level of the smallest
/// leaf around it; nothing on the root's boundary does. Blocks are 2 x 2 x 2 arrays of steppers indexed
/// by vertex id. Read-only, on the calling thread, recursion as deep as the tree.
///
/// A node kind supplies, found by argument-dependent lookup, TraversalIsLeaf(stepper) and
/// TraversalAddress(stepper) (the cell's address in unit-cube terms); the overloads below serve plain
/// tree steppers.
template <typename S> void TraverseCell(const S& i_cell, ITreeElementVisitor<S>& io_visitor);
template <typename S>
void TraverseFace(const std::array<S, 8>& i_block, const std::array<CubeElementIds::Vertex, 2>& i_cells,
                  CubeSpaceIds::Orientation i_orientation, ITreeElementVisitor<S>& io_visitor);
template <typename S>
void TraverseEdge(const std::array<S, 8>& i_block, const std::array<CubeElementIds::Vertex, 4>& i_cells,
                  CubeSpaceIds::Orientation i_orientation, ITreeElementVisitor<S>& io_visitor);
template <typename S>
void TraverseVertex(const std::array<S, 8>& i_block, ITreeElementVisitor<S>& io_visitor);

/// Leaf test and address of a cell of a plain tree.
template <typename N> bool TraversalIsLeaf(const Stepper<N>& i_stepper) {
  return i_stepper.GetNode().IsLeaf();
}
template <typename N> IndexStack TraversalAddress(const Stepper<N>& i_stepper) {
  return i_stepper.GetIndexStack();
}

namespace detail {

/// The child of a cell at a vertex, or the cell itself when it is a leaf (it stands in for its
/// would-be children).
template <typename S> S ChildOf(const S& i_cell, CubeElementIds::Vertex i_vertex) {
  S child(i_cell);
  if (!TraversalIsLeaf(i_cell)) {
    child.MoveToChild(i_vertex);
  }
  return child;
}

inline CubeElementIds::Vertex Opposite(unsigned i_vertex) {
  return static_cast<CubeElementIds::Vertex>(7u - i_vertex);
}

} // namespace detail

template <typename S> void TraverseCell(const S& i_cell, ITreeElementVisitor<S>& io_visitor) {
  if (TraversalIsLeaf(i_cell)) {
    io_visitor.VisitCell(i_cell);
    return;
  }
  std::array<S, 8> block{i_cell, i_cell, i_cell, i_cell, i_cell, i_cell, i_cell, i_cell};
  for (const CubeElementIds::Vertex v : CubeVertexIterable<CubeElementIds::Cube>()) {
    block[v] = detail::ChildOf(i_cell, v);
  }
  for (const S& child : block) {
    TraverseCell(child, io_visitor);
  }
  for (unsigned j = 0; j < 3; ++j) {
    const auto axis = static_cast<CubeSpaceIds::Orientation>(1u << j);
    for (const CubeElementIds::Edge edge : CubeEdgeIterable<CubeElementIds::Cube>(axis)) {
      const CubeVertexIterable<CubeElementIds::Edge> ends(edge);
      TraverseFace(block, {ends[0], ends[1]}, axis, io_visitor);
    }
    for (const CubeElementIds::Face face : CubeFaceIterable<CubeElementIds::Cube>(axis)) {
      const CubeVertexIterable<CubeElementIds::Face> corners(face);
      TraverseEdge(block, {corners[0], corners[1], corners[2], corners[3]}, axis, io_visitor);
    }
  }
  TraverseVertex(block, io_visitor);
}

template <typename S>
void TraverseFace(const std::array<S, 8>& i_block, const std::array<CubeElementIds::Vertex, 2>& i_cells,
                  CubeSpaceIds::Orientation i_orientation, ITreeElementVisitor<S>& io_visitor) {
  const S& lower = i_block[i_cells[0]];
  const S& upper = i_block[i_cells[1]];
  if (TraversalIsLeaf(lower) && TraversalIsLeaf(upper)) {
    io_visitor.VisitFace(i_block, i_cells, i_orientation);
    return;
  }
  std::array<S, 8> block(i_block);
  for (const CubeElementIds::Edge edge : CubeEdgeIterable<CubeElementIds::Cube>(i_orientation)) {
    const CubeVertexIterable<CubeElementIds::Edge> ends(edge);
    block[ends[0]] = detail::ChildOf(lower, ends[1]);
    block[ends[1]] = detail::ChildOf(upper, ends[0]);
    TraverseFace(block, {ends[0], ends[1]}, i_orientation, io_visitor);
  }
  for (unsigned j = 0; j < 3; ++j) {
    const auto axis = static_cast<CubeSpaceIds::Orientation>(1u << j);
    if (axis == i_orientation) {
      continue;
    }
    for (const CubeElementIds::Face face : CubeFaceIterable<CubeElementIds::Cube>(axis)) {
      const CubeVertexIterable<CubeElementIds::Face> corners(face);
      TraverseEdge(block, {corners[0], corners[1], corners[2], corners[3]}, axis, io_visitor);
    }
  }
  TraverseVertex(block, io_visitor);
}

template <typename S>
void TraverseEdge(const std::array<S, 8>& i_block, const std::array<CubeElementIds::Vertex, 4>& i_cells,
                  CubeSpaceIds::Orientation i_orientation, ITreeElementVisitor<S>& io_visitor) {
  bool all_leaves = true;
  for (const CubeElementIds::Vertex id : i_cells) {
    all_leaves = all_leaves && TraversalIsLeaf(i_block[id]);
  }
  if (all_leaves) {
    io_visitor.VisitEdge(i_block, i_cells, i_orientation);
    return;
  }
  std::array<S, 8> block(i_block);
  for (const CubeElementIds::Face face : CubeFaceIterable<CubeElementIds::Cube>(i_orientation)) {
    const CubeVertexIterable<CubeElementIds::Face> corners(face);
    for (unsigned k = 0; k < 4; ++k) {
      block[corners[k]] = detail::ChildOf(i_block[i_cells[k]], corners[3 - k]);
    }
    TraverseEdge(block, {corners[0], corners[1], corners[2], corners[3]}, i_orientation, io_visitor);
  }
  TraverseVertex(block, io_visitor);
}

template <typename S>
void TraverseVertex(const std::array<S, 8>& i_block, ITreeElementVisitor<S>& io_visitor) {
  bool all_leaves = true;
  for (const S& cell : i_block) {
    all_leaves = all_leaves && TraversalIsLeaf(cell);
  }
  if (all_leaves) {
    io_visitor.VisitVertex(i_block);
    return;
  }
  std::array<S, 8> block(i_block);
  for (unsigned i = 0; i < 8; ++i) {
    block[i] = detail::ChildOf(i_block[i], detail::Opposite(i));
  }
  TraverseVertex(block, io_visitor);
}

} // namespace octree
} // namespace kvt
