/*
 * Picks the openings to close by bounding box: the ring's box, widened by the slack, limits which
 * loops are looked at, and a predicate then keeps those whose own box matches it.
 */
#include "design/solids/RingCap.h"

#include "geometry/mesh/MeshClosure.h"
#include "geometry/mesh/TriangleMesh.h"
#include "geometry/vocabulary/PointListMeasures.h"

#include <algorithm>
#include <cmath>

namespace KTV
{

int capLoopAlongRing(TriangleMesh& target, const std::vector<Point3>& ring, double slack)
{
    if (ring.size() < 3)
        return 0;
    Point3 low, high;
    getBounds(ring, 0.0, low, high);
    const Point3 from(low.x - slack, low.y - slack, low.z - slack);
    const Point3 to(high.x + slack, high.y + slack, high.z + slack);
    return capOpenLoopsWithin(target, from, to, 1e-4,
                              [&](const OpenLoop& loop)
                              {
                                  // Lying inside the box is not enough: if the ring spans x from
                                  // -3 to 3, a smaller opening from -1 to 1 is 2 mm off and stays
                                  // open.
                                  for (int k = 0; k < 3; ++k)
                                      if (std::fabs(loop.low[k] - low[k]) > slack ||
                                          std::fabs(loop.high[k] - high[k]) > slack)
                                          return false;
                                  return true;
                              });
}

} // namespace KTV
