/*
 * Meshes the zero set of a field by sampling it into an octree of corner values, then walking the
 * dual of that tree with a visitor that collects the triangles. Sampling and traversal both work
 * in unit-cube coordinates, and one unit-to-world transform links them to the caller's space.
 */
#include "kvtisosurfacing/DualContouring.h"

#include "kvtfields/TransformEvaluationSpaceScalarField.h"
#include "kvtisosurfacing/CalculateTransformToUnitCube.h"
#include "kvtisosurfacing/DualContouringTraversal.h"
#include "kvtisosurfacing/SubdivisionCriterionTrilinearInterpolationError.h"
#include "kvtisosurfacing/VisitorDualContouring.h"

namespace kvt {
namespace Isosurfacing {

SimplexMesh<2, 3, float> ContourTree(const CornerValueTree& i_tree,
                                     const AffineTransform<double>& i_to_world) {
  VisitorDualContouring<ConstCornerValueStepper> visitor(i_to_world);
  octree::TraverseCell(i_tree.GetStepper(), visitor);
  return visitor.TakeMesh();
}

SimplexMesh<2, 3, float> DualContouring(const IScalarField<3>& i_field, const Rect<3, double>& i_region,
                                        unsigned i_minimum_level, unsigned i_maximum_level,
                                        double i_maximum_error) {
  const AffineTransform<double> to_unit_cube = CalculateTransformToUnitCube(i_region);
  const AffineTransform<double> to_world = to_unit_cube.GetInverse();
  // Sampling hands this wrapper unit-cube points, so it takes the inverse transform, which carries
  // them to the world positions where i_field is defined.
  const TransformEvaluationSpaceScalarField unit_field(i_field, to_world);
  const octree::SubdivisionCriterionTrilinearInterpolationError<CornerValueStepper> criterion(
      unit_field, i_minimum_level, i_maximum_level, i_maximum_error);
  const CornerValueTree tree = SampleFieldToOctree(unit_field, criterion);
  return ContourTree(tree, to_world);
}

} // namespace Isosurfacing
} // namespace kvt
