/*
 * Measures the gap between one range of points and the opposing mesh by casting rays both ways
 * along a shared direction. The inputs are borrowed pointers, read when run() executes, while the
 * smallest gap and the contacts gather in the worker's own fields. Those results are therefore to
 * be read after run() has finished.
 */
#include "design/occlusion/SubUpdateContacts.h"

#include "design/features/CObj3D.h"

#include <cmath>

namespace KTV
{

SubUpdateContacts::SubUpdateContacts(bool threaded, const unsigned* rangeBegin, const unsigned* rangeEnd,
                                     const std::vector<Point3>* closePoints,
                                     const std::vector<int>* closePointIndices, CObj3D* opposing,
                                     const Vector3* direction)
    : Thread(threaded), m_rangeBegin(rangeBegin), m_rangeEnd(rangeEnd), m_closePoints(closePoints),
      m_closePointIndices(closePointIndices), m_opposing(opposing), m_direction(direction)
{
}

// run() reads only what the manager keeps alive until the pool is joined; nothing to stop here.
SubUpdateContacts::~SubUpdateContacts() = default;

void SubUpdateContacts::run()
{
    const std::vector<Point3>& points = *m_closePoints;
    if (points.empty())
        return;
    constexpr double kNoGap = 3.4028234663852886e38;
    m_closestPoint = points.front();
    m_minGap = kNoGap;
    m_contactCount = 0;
    const Vector3 up = *m_direction;
    const Vector3 down = -up;
    for (unsigned i = *m_rangeBegin; i < *m_rangeEnd; ++i)
    {
        const Point3& c = points[i];
        Point3 hit;
        double t = 0.0;
        int triangle = -1;
        double gap = 0.0;
        // The ray against the direction goes first and gives a positive gap; the opposite ray is
        // tried only on a miss and gives a negative one. A gap of -0.2 thus beats 0.1 as the
        // minimum, yet is no contact, because 0.2 exceeds the 0.005 threshold.
        if (m_opposing->intersectRay(c, down, hit, t, triangle, false, false, kNoGap))
            gap = t;
        else if (m_opposing->intersectRay(c, up, hit, t, triangle, false, false, kNoGap))
            gap = -t;
        else
            continue;
        if (gap < m_minGap)
        {
            m_minGap = gap;
            m_closestPoint = c;
        }
        if (std::fabs(gap) < m_threshold)
        {
            m_upperContacts.push_back((*m_closePointIndices)[i]);
            const IndexTriple& face = m_opposing->faces[static_cast<std::size_t>(triangle)];
            // Corners are not deduplicated: two points hitting one triangle add six entries here
            // but raise the count by two.
            m_lowerContacts.insert(m_lowerContacts.end(), {face[0], face[1], face[2]});
            ++m_contactCount;
        }
    }
}

} // namespace KTV
