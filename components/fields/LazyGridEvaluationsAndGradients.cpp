/*
 * Turns a scalar field and a regular grid into layers that sample the field on demand, and into a
 * tricubic interpolation that reads them. The value view and the gradient view hold the same lazy
 * layer, so both have to come from one call for a single evaluation of a vertex to serve both.
 */
#include "components/fields/LazyGridEvaluationsAndGradients.h"

#include "kvtfields/grid/CheckCellCounts.h"

namespace kvt
{

std::pair<LazyGridEvaluations, LazyGridGradients>
MakeLazyGridEvaluationsAndGradients(const IScalarField<3>& i_field,
                                    const Grid::RegularGrid<3, double>& i_grid)
{
    // The lambda below lives on inside the layer after this call returns, so it captures this
    // clone and a copy of the grid; references to the parameters could dangle.
    const std::shared_ptr<const IScalarField<3>> field = i_field.Clone();
    auto layer = std::make_shared<LazyGridEvaluationAndGradients>(
        i_grid.GetTopology(), [field, i_grid](const Grid::VertexIndex<3>& i_vertex)
        { return field->EvaluateWithGradient(i_grid.GetVertexPosition(i_vertex)); });
    LazyGridEvaluations values(layer);
    LazyGridGradients gradients(layer);
    return {std::move(values), std::move(gradients)};
}

Grid::RegularGrid<3, double> MakeCheckedRegularGrid(const Rect<3, double>& i_box,
                                                    const Size<3, unsigned int>& i_cells)
{
    Grid::CheckCellCounts(i_cells.AsVector());
    return Grid::RegularGrid<3, double>(i_box, i_cells);
}

GridTricubicInterpolationScalarField MakeLazyTricubicInterpolation(const IScalarField<3>& i_field,
                                                                   const Grid::RegularGrid<3, double>& i_grid)
{
    auto views = MakeLazyGridEvaluationsAndGradients(i_field, i_grid);
    return GridTricubicInterpolationScalarField(i_grid,
                                                std::make_shared<LazyGridEvaluations>(std::move(views.first)),
                                                std::make_shared<LazyGridGradients>(std::move(views.second)));
}

} // namespace kvt
