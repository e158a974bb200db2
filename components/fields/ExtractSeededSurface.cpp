#include "components/fields/ExtractSeededSurface.h"

#include <cmath>
#include <stdexcept>

#include "components/fields/VertexMergingMHCSimplexSink.h"
#include "kvtisosurfacing/SeededSurfaceMarchingCubes.h"

namespace kvt
{
namespace Isosurfacing
{

SimplexMesh<2, 3, float> ExtractSeededSurface(const IScalarField<3>& i_field,
                                              const Grid::RegularGrid<3, double>& i_grid,
                                              const Grid::CellIndex<3>& i_seed, double i_tolerance,
                                              double i_corner_clearance)
{
    VertexMergingMHCSimplexSink<3> sink(i_grid, i_corner_clearance);
    SeededSurfaceMarchingCubes(i_field, sink, i_seed, i_tolerance);
    return sink.CompactMesh();
}

optional<std::pair<Eigen::Vector3d, EvaluationAndGradient<3>>>
ProjectToSurface(const IScalarField<3>& i_field, const Eigen::Vector3d& i_start, double i_tolerance,
                 unsigned i_max_steps)
{
    Eigen::Vector3d point = i_start;
    EvaluationAndGradient<3> value = i_field.EvaluateWithGradient(point);
    for (unsigned steps = 0;; ++steps)
    {
        if (std::abs(value.evaluation) <= i_tolerance)
        {
            return std::make_pair(point, value);
        }
        if (steps >= i_max_steps)
        {
            return {};
        }
        point -= value.evaluation * value.gradient / value.gradient.squaredNorm();
        value = i_field.EvaluateWithGradient(point);
    }
}

} // namespace Isosurfacing
} // namespace kvt

namespace KTV
{

namespace
{

// Points of the connector's surface stay this far (mm) from the grid's vertices along their edges: a
// surface through a grid vertex, or touching itself there, put the points of several edges within a
// reader's 1e-4 mm weld of each other, and the weld folded the triangles beside them.
const double kCornerClearance = 2.5e-4;

} // namespace

kvt::SimplexMesh<2, 3, float> meshFieldInBox(const kvt::Rect<3, double>& i_box,
                                             const kvt::IScalarField<3>& i_field, double i_cell_size)
{
    const auto cells = static_cast<unsigned int>(std::floor(i_box.GetSize().maxCoeff() / i_cell_size));
    if (cells == 0)
    {
        // Refused before the seed is looked for: a grid without cells has no cell to hold it.
        throw std::invalid_argument("[Isosurfacing] SSMC: grid must have at least 1 voxel.");
    }
    const kvt::Grid::RegularGrid<3, double> grid(i_box, kvt::Size<3, unsigned int>(cells, cells, cells));
    const Eigen::Vector3d centre = i_box.GetOrigin() + 0.5 * i_box.GetSize();
    Eigen::Vector3d start(centre.x(), centre.y() + 10.0, centre.z());
    start.y() -= i_field.Evaluate(start);
    const auto projected = kvt::Isosurfacing::ProjectToSurface(i_field, start, 1e-4, 4000);
    const kvt::Grid::CellIndex<3> seed = grid.GetCellIndex(projected.value().first);
    return kvt::Isosurfacing::ExtractSeededSurface(i_field, grid, seed, 1000.0, kCornerClearance);
}

} // namespace KTV
