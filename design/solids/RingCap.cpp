#include "design/solids/RingCap.h"

#include "geometry/mesh/MeshClosure.h"
#include "geometry/mesh/TriangleMesh.h"

#include <algorithm>
#include <cmath>

namespace KTV
{

int capLoopAlongRing(TriangleMesh& target, const std::vector<Point3>& ring, double slack)
{
    if (ring.size() < 3)
        return 0;
    Point3 low = ring.front(), high = low;
    for (const Point3& p : ring)
        for (int k = 0; k < 3; ++k)
        {
            low[k] = std::min(low[k], p[k]);
            high[k] = std::max(high[k], p[k]);
        }
    const Point3 from(low.x - slack, low.y - slack, low.z - slack);
    const Point3 to(high.x + slack, high.y + slack, high.z + slack);
    return capOpenLoopsWithin(target, from, to, 1e-4,
                              [&](const OpenLoop& loop)
                              {
                                  for (int k = 0; k < 3; ++k)
                                      if (std::fabs(loop.low[k] - low[k]) > slack ||
                                          std::fabs(loop.high[k] - high[k]) > slack)
                                          return false;
                                  return true;
                              });
}

} // namespace KTV
