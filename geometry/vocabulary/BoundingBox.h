#pragma once
// An axis-aligned box: minimum x, y, z then maximum x, y, z.

#include <algorithm>
#include <cmath>

namespace KTV
{

struct BoundingBox
{
    // The larger of |minimum| and |maximum| on axis 0, 1 or 2; 0 for any other axis.
    double getAbsExtent(int axis) const
    {
        if (axis < 0 || axis > 2)
            return 0.0;
        const double lo = axis == 0 ? minX : (axis == 1 ? minY : minZ);
        const double hi = axis == 0 ? maxX : (axis == 1 ? maxY : maxZ);
        return std::max(std::fabs(lo), std::fabs(hi));
    }

    double minX = 0.0;
    double minY = 0.0;
    double minZ = 0.0;
    double maxX = 0.0;
    double maxY = 0.0;
    double maxZ = 0.0;
};

} // namespace KTV
