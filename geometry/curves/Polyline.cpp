/*
 * Edits and measures the point list. Only updateClosure reads the closed flag; it makes the list
 * match by adding or removing the closing copy. The distance test in isOpenEnded decides for
 * close, open and getCentroid whether the last point repeats the first.
 */
#include "geometry/curves/Polyline.h"

#include <algorithm>

namespace KTV
{

namespace
{
constexpr double kSamePoint = 1e-6;
}

Vector3 Polyline::getSegmentDirection(int i) const
{
    const int count = size();
    if (count < 2)
        return Vector3(0, 0, 0);
    // With 4 points, i = 7 becomes k = 2, the last segment, and a negative i becomes 0.
    const int k = std::max(0, std::min(i, count - 2));
    return Vector3(m_points[static_cast<std::size_t>(k)], m_points[static_cast<std::size_t>(k) + 1]);
}

bool Polyline::isOpenEnded() const
{
    if (m_points.size() < 3)
        return true;
    return m_points.back().distance(m_points.front()) > kSamePoint;
}

void Polyline::close()
{
    if (!m_points.empty() && isOpenEnded())
        m_points.push_back(Point3(m_points.front()));
}

void Polyline::open()
{
    // Loops because several copies may trail: A B A A shrinks to A B, where the size limit stops
    // it.
    while (m_points.size() >= 3 && !isOpenEnded())
        m_points.pop_back();
}

void Polyline::updateClosure()
{
    if (m_closed)
        close();
    else
        open();
}

void Polyline::setStartIndex(int i)
{
    if (i < 0 || i >= size())
        return;
    std::rotate(m_points.begin(), m_points.begin() + i, m_points.end());
}

Point3 Polyline::getCentroid() const
{
    if (m_points.empty())
        return Point3();
    if (m_points.size() == 1)
        return m_points.front();
    const std::size_t n = isOpenEnded() ? m_points.size() : m_points.size() - 1;
    Triplet sum;
    for (std::size_t i = 0; i < n; ++i)
        sum += m_points[i];
    return Point3(sum / static_cast<double>(n));
}

} // namespace KTV
