#pragma once

#include <array>

#include <Eigen/Core>

#include "kvtfields/IScalarField.h"
#include "kvtfields/kvtfields_export.h"
#include "kvtmath3d/CubeElementIds.h"
#include "kvtoctree/ISubdivisionCriterion.h"
#include "kvtoctree/Node.h"
#include "kvtoctree/Stepper.h"
#include "kvtoctree/Tree.h"

namespace kvt {

using CornerValues = std::array<double, 8>;
using CornerValueTree = octree::Tree<CornerValues>;
using CornerValueStepper = octree::Stepper<octree::Node<CornerValues>>;
using ConstCornerValueStepper = octree::Stepper<const octree::Node<CornerValues>>;

/// Samples i_field over the unit cube into an octree whose nodes hold the field's values at their eight
/// corners (vertex-id order): the root's corners with i_field, then every leaf that i_criterion accepts
/// is split, depth first, with a clone of the field at 27 points per split. Exceptions of field and
/// criterion propagate.
KVTFIELDS_EXPORT CornerValueTree SampleFieldToOctree(
    const IScalarField<3>& i_field, const octree::ISubdivisionCriterion<CornerValueStepper>& i_criterion);

/// The node's corner values, by reference into the tree.
KVTFIELDS_EXPORT const CornerValues& GetCornerEvaluations(const ConstCornerValueStepper& i_stepper);

namespace Isosurfacing {

/// Vertex functions of the dual-contouring traversal over an octree of corner values; all positions
/// are in unit-cube coordinates and only the stored values are read.

/// The stored value at corner i_vertex.
KVTFIELDS_EXPORT double GetCornerEvaluation(const ConstCornerValueStepper& i_stepper,
                                            CubeElementIds::Vertex i_vertex);

/// The zero of the straight line between the corner values of edge i_edge (no sign test). Throws
/// std::invalid_argument when i_edge does not span exactly one axis.
KVTFIELDS_EXPORT Eigen::Vector3d CalculateEdgeVertex(const ConstCornerValueStepper& i_stepper,
                                                     CubeElementIds::Edge i_edge);

/// A point inside the face: on the line from the corner of the other sign than the corner mean (the one
/// of smallest |value|) to the face centre where the mean is taken, at the mean's zero; the corner of
/// smallest |value| when all corners share the mean's sign.
KVTFIELDS_EXPORT Eigen::Vector3d CalculateFaceVertex(const ConstCornerValueStepper& i_stepper,
                                                     CubeElementIds::Face i_face);

/// The same rule over the cell's eight corners and its centre.
KVTFIELDS_EXPORT Eigen::Vector3d CalculateCubeVertex(const ConstCornerValueStepper& i_stepper);

/// 1 when |p1 - p3|^2 > |p0 - p2|^2, else 0: the quad is split along its shorter diagonal.
KVTFIELDS_EXPORT unsigned GetTriangulationStartIndex(const std::array<ConstCornerValueStepper, 4>& i_steppers,
                                                     const std::array<Eigen::Vector3d, 4>& i_points);

} // namespace Isosurfacing
} // namespace kvt
