#pragma once
// An ordered point list with a closed flag. A closed loop normally repeats its first point
// at the end; close, open and updateClosure add or remove that copy. Points within 1e-6
// count as the same.

#include "geometry/vocabulary/Point3.h"
#include "geometry/vocabulary/Vector3.h"

#include <vector>

namespace KTV
{

class Polyline
{
public:
    Polyline() : m_closed(false) {}
    Polyline(std::vector<Point3> points, bool closed) : m_points(std::move(points)), m_closed(closed) {}
    Polyline(const Polyline& other) : m_points(other.getPoints()), m_closed(other.m_closed) {}
    Polyline& operator=(const Polyline& other) = default;
    virtual ~Polyline() {}

    std::vector<Point3> getPoints() const { return m_points; }
    int size() const { return static_cast<int>(m_points.size()); }
    bool isClosed() const { return m_closed; }
    void setClosed(bool closed) { m_closed = closed; }
    void append(const Point3& p) { m_points.push_back(p); }

    // No range check.
    Point3 getPoint(int i) const { return m_points[static_cast<std::size_t>(i)]; }
    Point3 getFirstPoint() const { return m_points.front(); }
    Point3 getLastPoint() const { return m_points.back(); }
    // point[k + 1] - point[k] with k = i clamped to the segments; zero for fewer than two points.
    Vector3 getSegmentDirection(int i) const;

    // True for fewer than 3 points or when the last point is more than 1e-6 from the first.
    bool isOpenEnded() const;
    // Appends a copy of the first point when open-ended; an empty list stays empty.
    void close();
    // Removes trailing copies of the first point, keeping at least two points.
    void open();
    // close() when the flag is set, else open().
    void updateClosure();
    // Rotates the list so that point i comes first; nothing for i outside 0..size-1.
    void setStartIndex(int i);
    // Mean of the points, the closing copy left out.
    Point3 getCentroid() const;

private:
    std::vector<Point3> m_points;
    bool m_closed;
};

} // namespace KTV
