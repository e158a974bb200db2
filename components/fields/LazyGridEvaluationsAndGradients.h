#pragma once

#include <memory>
#include <utility>

#include <Eigen/Core>

#include "kvtfields/EvaluationAndGradient.h"
#include "kvtfields/GridTricubicInterpolationScalarField.h"
#include "kvtfields/IScalarField.h"
#include "kvtfields/grid/MutableLayer.h"
#include "kvtfields/grid/RegularGrid.h"
#include "kvtfields/grid/VertexIndex.h"
#include "kvtisosurfacing/LazyLayer.h"

namespace kvt
{

/// Values and gradients of a field at grid vertices, each computed by one EvaluateWithGradient on first
/// read and then kept; concurrent readers are safe (two threads missing one vertex may both evaluate it,
/// one result stays).
using LazyGridEvaluationAndGradients = Grid::LazyLayer<Grid::VertexIndex<3>, EvaluationAndGradient<3>>;

template <unsigned D, typename T> class EitherEvaluationsOrGradients;

/// The value (T = double) or the gradient (T = Eigen::Vector3d) half of a shared lazy layer, as the
/// layer type the tricubic field reads. Both views of one sampling share one layer, so reading the
/// gradient of a vertex whose value was read evaluates nothing.
template <typename T>
class EitherEvaluationsOrGradients<3, T> final : public Grid::MutableLayer<Grid::VertexIndex<3>, T>
{
public:
    /// Throws std::invalid_argument "The shared pointer to the LazyGridEvaluationAndGradients layer cannot
    /// be empty." for a null layer.
    explicit EitherEvaluationsOrGradients(std::shared_ptr<LazyGridEvaluationAndGradients> ip_layer)
        : mp_layer(std::move(ip_layer))
    {
        if (!mp_layer)
        {
            throw std::invalid_argument(
                "The shared pointer to the LazyGridEvaluationAndGradients layer cannot be empty.");
        }
    }

    const Size<3, unsigned int>& GetTopology() const override { return mp_layer->GetTopology(); }
    T& At(const Grid::VertexIndex<3>& i_vertex) override { return Select(mp_layer->At(i_vertex)); }
    const T& At(const Grid::VertexIndex<3>& i_vertex) const override
    {
        return Select(mp_layer->At(i_vertex));
    }

    const LazyGridEvaluationAndGradients& GetLayer() const { return *mp_layer; }

private:
    static T& Select(EvaluationAndGradient<3>& io_element)
    {
        if constexpr (std::is_same_v<T, double>)
        {
            return io_element.evaluation;
        }
        else
        {
            return io_element.gradient;
        }
    }

    std::shared_ptr<LazyGridEvaluationAndGradients> mp_layer;
};

using LazyGridEvaluations = EitherEvaluationsOrGradients<3, double>;
using LazyGridGradients = EitherEvaluationsOrGradients<3, Eigen::Vector3d>;

/// The value and gradient views of a lazy sampling of a clone of i_field at the vertices of i_grid. No
/// vertex is evaluated here; the result holds no reference to i_field.
std::pair<LazyGridEvaluations, LazyGridGradients>
MakeLazyGridEvaluationsAndGradients(const IScalarField<3>& i_field,
                                    const Grid::RegularGrid<3, double>& i_grid);

/// A grid over i_box with i_cells cells per axis, checked in this order: the counts (std::invalid_argument
/// "i_size_cells cannot be empty" for a 0, "i_size_cells results in a grid with too many vertices to
/// count" for 0xFFFFFFFF), then the box ("Specified grid geometry cannot be empty."), then the cell size
/// ("Specified grid dimension results in zero-size cell.").
Grid::RegularGrid<3, double> MakeCheckedRegularGrid(const Rect<3, double>& i_box,
                                                    const Size<3, unsigned int>& i_cells);

/// The tricubic interpolation of a lazily sampled field: the field's values and gradients on the grid's
/// vertices, computed where the interpolation first reads them. Throws what the grid check and the
/// tricubic field's topology checks throw.
GridTricubicInterpolationScalarField
MakeLazyTricubicInterpolation(const IScalarField<3>& i_field, const Grid::RegularGrid<3, double>& i_grid);

} // namespace kvt
