#pragma once

#include <array>
#include <memory>

#include <Eigen/Core>

#include "kvtfields/IScalarField.h"
#include "kvtisosurfacing/QEFData.h"
#include "kvtisosurfacing/QEFElementLayer.h"
#include "kvtisosurfacing/kvtisosurfacing_export.h"
#include "kvtmath3d/CubeElementIds.h"
#include "kvtmath3d/Rect.h"
#include "kvtoctree/ISubdivisionCriterion.h"
#include "kvtoctree/ISubdivisionStrategy.h"
#include "kvtoctree/IndexStack.h"
#include "kvtoctree/Node.h"
#include "kvtoctree/Stepper.h"
#include "kvtoctree/Tree.h"

namespace kvt {
namespace Isosurfacing {

using QEFTree = octree::Tree<QEFData>;
using QEFTreeStepper = octree::Stepper<octree::Node<QEFData>>;
using ConstQEFTreeStepper = octree::Stepper<const octree::Node<QEFData>>;

/// The QEF data of the surface sheet through a seed, at one level: starting from the cell of i_seed
/// (unit-cube coordinates; outside it, the nearest border cell), every cell the connected surface
/// leaves through is computed, depth first; vertices, edges and faces are shared between neighbouring
/// cells and computed once. Runs on the calling thread (surface searches inside use workers).
///
/// Throws std::invalid_argument "i_vertex_tolerance should be >= 0." for a negative tolerance (0 fails
/// at the first edge with the QEF message) and "i_level should be in the range [0, 31]." for a level an
/// octree address cannot hold.
KVTISOSURFACING_EXPORT QEFElementLayer CreateQEFOctree(const IScalarField<3>& i_field,
                                                       const Eigen::Vector3d& i_seed, unsigned i_level,
                                                       double i_vertex_tolerance);

/// An adaptive tree of complete QEF data over i_region's unit cube (CalculateTransformToUnitCube),
/// refined depth first wherever i_criterion says so; unit-cube coordinates. Throws the region errors
/// and the QEF tolerance error.
KVTISOSURFACING_EXPORT QEFTree
CreateQEFOctree(const IScalarField<3>& i_field, const Rect<3, double>& i_region,
                const octree::ISubdivisionCriterion<QEFTreeStepper>& i_criterion, double i_tolerance);

/// Computes the QEF data of the layer cell at `index` into every slot that has no record yet (so data a
/// neighbour computed first is reused). Owns a clone of the field.
class KVTISOSURFACING_EXPORT QEFDataCalculator
    : public octree::INodeDataCalculator<optional<QEFVertexData>, optional<QEFEdgeData>,
                                         optional<QEFFaceData>, optional<QEFCubeData>> {
public:
  QEFDataCalculator(const IScalarField<3>& i_field, double i_tolerance);
  QEFDataCalculator(const QEFDataCalculator&) = delete;
  QEFDataCalculator& operator=(const QEFDataCalculator&) = delete;
  ~QEFDataCalculator();

  void CalculateNodeData(const QEFLayerStepper& i_stepper) const override;

  std::unique_ptr<IScalarField<3>> field;
  double tolerance;
  /// The unit-cube address of the cell to compute; set before each call.
  octree::IndexStack index;
};

/// Vertex functions of a node of the adaptive tree (the node's own complete data).
KVTISOSURFACING_EXPORT double GetCornerEvaluation(const ConstQEFTreeStepper& i_stepper,
                                                  CubeElementIds::Vertex i_vertex);
KVTISOSURFACING_EXPORT Eigen::Vector3d CalculateCubeVertex(const ConstQEFTreeStepper& i_stepper);
KVTISOSURFACING_EXPORT Eigen::Vector3d CalculateEdgeVertex(const ConstQEFTreeStepper& i_stepper,
                                                           CubeElementIds::Edge i_edge);
KVTISOSURFACING_EXPORT Eigen::Vector3d CalculateFaceVertex(const ConstQEFTreeStepper& i_stepper,
                                                           CubeElementIds::Face i_face);
KVTISOSURFACING_EXPORT unsigned
GetTriangulationStartIndex(const std::array<ConstQEFTreeStepper, 4>& i_steppers,
                           const std::array<Eigen::Vector3d, 4>& i_points);

} // namespace Isosurfacing

namespace Fields3D {

KVTISOSURFACING_EXPORT std::array<double, 8>
GetCornerEvaluations(const Isosurfacing::ConstQEFTreeStepper& i_stepper);

} // namespace Fields3D

namespace octree {

/// Children of a node of the adaptive QEF tree, each computed from scratch (8 corners, 12 edges, 6 faces,
/// the cube). Owns a clone of the field; movable, not copyable.
class KVTISOSURFACING_EXPORT SubdivisionStrategy3DFieldQEF
    : public ISubdivisionStrategy<Stepper<Node<Isosurfacing::QEFData>>> {
public:
  /// Throws std::invalid_argument "[SubdivisionStrategy3DFieldQEF] Cannot construct with tolerance <=
  /// 0.0." for a tolerance not above 0.
  SubdivisionStrategy3DFieldQEF(const IScalarField<3>& i_field, double i_tolerance);
  SubdivisionStrategy3DFieldQEF(SubdivisionStrategy3DFieldQEF&&) noexcept;
  SubdivisionStrategy3DFieldQEF& operator=(SubdivisionStrategy3DFieldQEF&&) noexcept;
  ~SubdivisionStrategy3DFieldQEF() override;

  std::array<Isosurfacing::QEFData, 8>
  CalculateChildrenData(const Stepper<Node<Isosurfacing::QEFData>>& i_stepper) const override;

private:
  std::unique_ptr<IScalarField<3>> field;
  double tolerance;
};

} // namespace octree
} // namespace kvt
