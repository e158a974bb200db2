#pragma once

#include <bitset>
#include <mutex>
#include <unordered_set>

#include <Eigen/Core>

#include "kvtfields/grid/RegularGrid.h"
#include "kvtisosurfacing/IMHCSimplexSink.h"
#include "kvtisosurfacing/PointHash.h"
#include "kvtisosurfacing/QEFAccumulator.h"
#include "kvtisosurfacing/kvtisosurfacing_export.h"
#include "kvtmath3d/Rect.h"
#include "kvtutility/Optional.h"

namespace kvt {

/// Sink of the surface search for a face or cube vertex: scores every distinct marched point inside the
/// element by the QEF and keeps the best, and marks the node edges the marched surface reached (so that
/// no second march starts from them). Lives on the stack of one constructor; AddSimplex is serialised
/// by a mutex.
class KVTISOSURFACING_EXPORT TriangleProcessorFindOptimalQEFPoint : public Isosurfacing::IMHCSimplexSink<3> {
public:
  /// i_element: a face id or 56 for the cube; i_qef copied; i_grid the grid to march on.
  TriangleProcessorFindOptimalQEFPoint(const Rect<3, double>& i_node_rect, unsigned i_element,
                                       const Isosurfacing::QEFAccumulator& i_qef,
                                       const Grid::RegularGrid<3, double>& i_grid);
  TriangleProcessorFindOptimalQEFPoint(const TriangleProcessorFindOptimalQEFPoint&) = delete;
  TriangleProcessorFindOptimalQEFPoint& operator=(const TriangleProcessorFindOptimalQEFPoint&) = delete;
  ~TriangleProcessorFindOptimalQEFPoint() override;

  void AddSimplex(const Isosurfacing::MHCSimplex<3>& i_simplex) override;
  Grid::RegularGrid<3, double> GetGrid() const override { return grid; }

  /// Read after the marches have returned.
  const optional<Eigen::Vector3d>& GetBestPoint() const { return bestPoint; }
  const std::bitset<12>& GetTouchedEdges() const { return touchedEdges; }

private:
  Rect<3, double> nodeRect;
  unsigned element;
  Rect<3, double> elementRect;
  Isosurfacing::QEFAccumulator qef;
  Grid::RegularGrid<3, double> grid;
  std::unordered_set<Eigen::Vector3d, PointHash> seenPoints;
  optional<Eigen::Vector3d> bestPoint;
  double bestError;
  std::bitset<12> touchedEdges;
  std::mutex mutex;
};

} // namespace kvt
