#pragma once

#include "kvtfields/grid/RegularGrid.h"
#include "kvtisosurfacing/MHCSimplex.h"

namespace kvt {
namespace Isosurfacing {

template <unsigned D> class IMHCSimplexSink;

/// Receives the triangles of a seeded grid marching and names the grid it runs on. AddSimplex is called
/// from several threads at once and must be safe for that.
template <> class IMHCSimplexSink<3> {
public:
  virtual ~IMHCSimplexSink() = default;
  virtual void AddSimplex(const MHCSimplex<3>& i_simplex) = 0;
  virtual Grid::RegularGrid<3, double> GetGrid() const = 0;
};

} // namespace Isosurfacing
} // namespace kvt
