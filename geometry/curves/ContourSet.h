#pragma once
// Two lists of contours, filled by a core model from its sampled profile curves.

#include "geometry/curves/Polygon.h"

#include <vector>

namespace KTV
{

// First list: open profile polygons; second list: closed ones. The validators read them.
class ContourSet
{
public:
    void addContour(const std::vector<Point3>& points, bool closed) { m_first.emplace_back(points, closed); }
    void addSecondContour(const std::vector<Point3>& points, bool closed)
    {
        m_second.emplace_back(points, closed);
    }
    // Index clamped to the list; the list must not be empty.
    Polygon& getContour(int i) { return m_first[clamp(i, m_first.size())]; }
    Polygon& getSecondContour(int i) { return m_second[clamp(i, m_second.size())]; }
    int getNumberOfContours() const { return static_cast<int>(m_first.size()); }
    int getNumberOfSecondContours() const { return static_cast<int>(m_second.size()); }
    void clear()
    {
        m_first.clear();
        m_second.clear();
    }
    // Every polygon of the first, then of the second list.
    void transform(const Transformer& m)
    {
        for (Polygon& p : m_first)
            p.transform(m);
        for (Polygon& p : m_second)
            p.transform(m);
    }

private:
    static std::size_t clamp(int i, std::size_t count)
    {
        if (i < 0)
            return 0;
        return static_cast<std::size_t>(i) >= count ? count - 1 : static_cast<std::size_t>(i);
    }

    std::vector<Polygon> m_first;
    std::vector<Polygon> m_second;
};

} // namespace KTV
