#pragma once
// Thins a stream of points: a point is kept unless a point kept before it lies closer than the
// spacing. Kept points are bucketed in a uniform grid of spacing-sized cells, so each test looks at
// the 27 cells around the point instead of every kept point.

#include "geometry/vocabulary/Point3.h"

#include <array>
#include <map>
#include <vector>

namespace KTV
{

class SpacedPoints
{
public:
    // spacing > 0, in the points' unit.
    explicit SpacedPoints(double spacing);

    // Keeps p when no kept point lies closer than the spacing (strictly); true when kept.
    bool add(const Point3& p);
    // The kept points in the order they were added.
    const std::vector<Point3>& points() const { return m_points; }

private:
    using Cell = std::array<long long, 3>;
    Cell cellOf(const Point3& p) const;

    double m_spacing;
    std::vector<Point3> m_points;
    std::map<Cell, std::vector<std::size_t>> m_cells;
};

} // namespace KTV
