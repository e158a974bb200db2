#pragma once

#include <array>

#include <Eigen/Core>

#include "kvtisosurfacing/QEFData.h"
#include "kvtisosurfacing/kvtisosurfacing_export.h"
#include "kvtmath3d/AffineTransform.h"
#include "kvtmath3d/CubeElementIds.h"
#include "kvtmesh/SimplexMesh.h"
#include "kvtoctree/IndexStack.h"
#include "kvtoctree/OctreeElementLayer.h"
#include "kvtutility/Optional.h"

namespace kvt {
namespace Isosurfacing {

/// An element layer of QEF data: each slot is computed or not, and a computed slot holds a record or
/// none (cells created only on the way down).
using QEFElementLayer = octree::OctreeElementLayer<optional<QEFVertexData>, optional<QEFEdgeData>,
                                                   optional<QEFFaceData>, optional<QEFCubeData>>;
using QEFLayerStepper = QEFElementLayer::Stepper;
using ConstQEFLayerStepper = QEFElementLayer::ConstStepper;

/// Vertex functions of the dual-contouring traversal over a QEF element layer. The layer's cells are
/// addressed without their top level (the unit cube is the root's child 0). A point or rank read from a
/// slot without a record throws std::logic_error "[QEFElementLayer] ..." instead of reading garbage;
/// inside the layer's computed sheet this does not happen.

/// The stored value at corner i_vertex, or a quiet NaN when the slot holds no record.
KVTISOSURFACING_EXPORT double GetCornerEvaluation(const ConstQEFLayerStepper& i_stepper,
                                                  CubeElementIds::Vertex i_vertex);
KVTISOSURFACING_EXPORT const Eigen::Vector3d& CalculateEdgeVertex(const ConstQEFLayerStepper& i_stepper,
                                                                  CubeElementIds::Edge i_edge);
KVTISOSURFACING_EXPORT const Eigen::Vector3d& CalculateFaceVertex(const ConstQEFLayerStepper& i_stepper,
                                                                  CubeElementIds::Face i_face);
KVTISOSURFACING_EXPORT const Eigen::Vector3d& CalculateCubeVertex(const ConstQEFLayerStepper& i_stepper);

/// Splits a quad along the diagonal joining the pair of cells with the stronger features (cube rank 1,
/// 2, 3 weigh 2, 3, 4; no record 0): 1 when positions 0 and 2 weigh more, 0 when 1 and 3 do; on a tie
/// the shorter diagonal (q1-q3 when equal).
KVTISOSURFACING_EXPORT unsigned
GetTriangulationStartIndex(const std::array<ConstQEFLayerStepper, 4>& i_steppers,
                           const std::array<Eigen::Vector3d, 4>& i_points);

/// Dual contouring of the layer's working region; vertices mapped by i_to_world (unit cube to world).
KVTISOSURFACING_EXPORT SimplexMesh<2, 3, float> ContourTree(const QEFElementLayer& i_layer,
                                                            const AffineTransform<double>& i_to_world);

} // namespace Isosurfacing

namespace Fields3D {

/// The eight corner values of a layer cell in vertex-id order (NaN where no record).
KVTISOSURFACING_EXPORT std::array<double, 8>
GetCornerEvaluations(const Isosurfacing::ConstQEFLayerStepper& i_stepper);

} // namespace Fields3D

namespace octree {

/// Leaf test and address of the element-layer kind for the dual-contouring traversal.
template <typename V, typename E, typename F, typename C>
bool TraversalIsLeaf(const ConstOELStepper<V, E, F, C>& i_stepper) {
  return i_stepper.IsLeaf();
}
template <typename V, typename E, typename F, typename C>
IndexStack TraversalAddress(const ConstOELStepper<V, E, F, C>& i_stepper) {
  IndexStack address = i_stepper.GetIndexStack();
  address.PopTop(1);
  return address;
}

} // namespace octree
} // namespace kvt
