/*
 * Accepts or rejects points one at a time by their distance to those already kept, using a sparse
 * map from grid cell to indices into m_points. The result depends on the order of the calls, since
 * an earlier point blocks later ones.
 */
#include "design/optim/SpacedPoints.h"

#include <cmath>
#include <stdexcept>

namespace KTV
{

SpacedPoints::SpacedPoints(double spacing) : m_spacing(spacing)
{
    // Written as a negation so that NaN is refused too.
    if (!(spacing > 0.0))
        throw std::invalid_argument("SpacedPoints: spacing must be positive");
}

SpacedPoints::Cell SpacedPoints::cellOf(const Point3& p) const
{
    return {static_cast<long long>(std::floor(p.x / m_spacing)),
            static_cast<long long>(std::floor(p.y / m_spacing)),
            static_cast<long long>(std::floor(p.z / m_spacing))};
}

bool SpacedPoints::add(const Point3& p)
{
    const Cell cell = cellOf(p);
    // Two points closer than one spacing differ by at most one cell on each axis, so the direct
    // neighbours are enough.
    for (long long dx = -1; dx <= 1; ++dx)
        for (long long dy = -1; dy <= 1; ++dy)
            for (long long dz = -1; dz <= 1; ++dz)
            {
                auto it = m_cells.find({cell[0] + dx, cell[1] + dy, cell[2] + dz});
                if (it == m_cells.end())
                    continue;
                for (std::size_t k : it->second)
                    if (m_points[k].distance(p) < m_spacing)
                        return false;
            }
    // Taken before the push, the size is the index p is about to get.
    m_cells[cell].push_back(m_points.size());
    m_points.push_back(p);
    return true;
}

} // namespace KTV
