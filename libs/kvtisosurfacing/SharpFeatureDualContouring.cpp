/*
 * Contours the field in the unit cube and returns the mesh in world coordinates. The region yields
 * one transform and its inverse: the seed goes through the first, while field evaluation and the
 * final contouring take the inverse. The feature size is turned into an octree level, which sets
 * the depth of the QEF octree grown from the seed.
 */
#include "kvtisosurfacing/SharpFeatureDualContouring.h"

#include <cmath>
#include <cstdint>
#include <locale>
#include <sstream>
#include <stdexcept>

#include "kvtfields/TransformEvaluationSpaceScalarField.h"
#include "kvtisosurfacing/CalculateTransformToUnitCube.h"
#include "kvtisosurfacing/CreateQEFOctree.h"
#include "kvtisosurfacing/QEFElementLayer.h"

namespace kvt {
namespace Isosurfacing {

namespace detail {

unsigned long long CalculateFeatureLevel(double i_edge, double i_feature_size) {
  // Rounding up keeps cells no larger than the feature size: edge 8 and size 3 give log2(2.67) =
  // 1.42, so level 2 and cells of 2.
  const double level = std::ceil(std::log(i_edge / i_feature_size) / std::log(2.0));
  // A size of 0 makes the ratio infinite, so it must be caught before the cast, which is undefined
  // for non-finite values.
  if (!std::isfinite(level) || level <= 0.0) {
    return 0;
  }
  return static_cast<unsigned long long>(level);
}

} // namespace detail

namespace {

[[noreturn]] void ThrowFeatureSizeRange(double i_edge) {
  std::ostringstream text;
  // The classic locale keeps the printed number independent of the global locale, for example its
  // decimal separator.
  text.imbue(std::locale::classic());
  text << "The feature size should be in the range [0, " << i_edge << "].";
  throw std::invalid_argument(text.str());
}

} // namespace

SimplexMesh<2, 3, float> SharpFeatureDualContouring(const IScalarField<3>& i_field,
                                                    const Rect<3, double>& i_region,
                                                    const Eigen::Vector3d& i_seed, double i_feature_size,
                                                    double i_vertex_tolerance) {
  if (i_vertex_tolerance < 0.0) {
    throw std::invalid_argument("The vertex tolerance should be >= 0.");
  }
  const AffineTransform<double> to_unit_cube = CalculateTransformToUnitCube(i_region);
  const AffineTransform<double> to_world = to_unit_cube.GetInverse();
  const TransformEvaluationSpaceScalarField unit_field(i_field, to_world);
  // World length of the unit cube's x edge, the upper limit for the feature size.
  const double edge = to_world.TransformVector(Eigen::Vector3d(1, 0, 0)).x();
  if (i_feature_size < 0.0 || i_feature_size > edge) {
    ThrowFeatureSizeRange(edge);
  }
  const unsigned long long level = detail::CalculateFeatureLevel(edge, i_feature_size);
  if (level >= octree::IndexStack::mg_maximum_number_of_levels) {
    ThrowFeatureSizeRange(edge);
  }
  const Eigen::Vector3d seed = to_unit_cube.TransformPoint(i_seed);
  const QEFElementLayer layer =
      CreateQEFOctree(unit_field, seed, static_cast<unsigned>(level), i_vertex_tolerance);
  return ContourTree(layer, to_world);
}

} // namespace Isosurfacing
} // namespace kvt
