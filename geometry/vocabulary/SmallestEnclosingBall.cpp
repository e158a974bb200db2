/*
 * Grows a ball until it encloses the points. The constructor sizes the work arrays and runs pivot,
 * which takes the point farthest outside and forces it onto the boundary with push; moveToFront
 * then rebuilds the ball over the support list, recursing with one more forced point. A push fills
 * one level of the arrays; pop releases that level but keeps the current centre and radius, which
 * is how a result survives the way back up. computeEnclosingCircle runs this with d = 2 on
 * projected points.
 */
#include "geometry/vocabulary/SmallestEnclosingBall.h"

#include "geometry/curves/Circle.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <stdexcept>

namespace KTV
{

SmallestEnclosingBall::SmallestEnclosingBall(int d, PointIterator begin, PointIterator end)
    : m_d(d), m_begin(begin), m_fixedSize(0), m_currentCentre(nullptr), m_currentSquaredRadius(-1.0)
{
    if (d < 1)
        throw std::invalid_argument("SmallestEnclosingBall: dimension must be at least 1");
    // At most d + 1 boundary points fix a ball in d dimensions, hence d + 1 levels.
    const std::size_t levels = static_cast<std::size_t>(d + 1);
    const std::size_t width = static_cast<std::size_t>(d);
    m_centres.assign(levels * width, 0.0);
    m_squaredRadii.assign(levels, 0.0);
    m_v.assign(levels * width, 0.0);
    m_a.assign(levels * width, 0.0);
    m_z.assign(levels, 0.0);
    m_f.assign(levels, 0.0);
    m_q0.assign(width, 0.0);
    m_supportEnd = m_support.begin();
    // Points into m_centres, so it is set only after that array has its final size.
    m_currentCentre = centre(0);
    pivot(end);
}

std::vector<const double*> SmallestEnclosingBall::getSupportPoints() const
{
    std::vector<const double*> out;
    for (auto it = m_support.begin(); it != m_supportEnd; ++it)
        out.push_back(**it);
    return out;
}

double SmallestEnclosingBall::excess(const double* p) const
{
    // Positive outside the ball. The start radius of -1 gives even a point at the origin an excess
    // of 1, so a first point is always taken.
    double e = -m_currentSquaredRadius;
    for (int k = 0; k < m_d; ++k)
    {
        const double diff = p[k] - m_currentCentre[k];
        e += diff * diff;
    }
    return e;
}

bool SmallestEnclosingBall::push(const double* p)
{
    const int m = m_fixedSize;
    if (m == 0)
    {
        for (int k = 0; k < m_d; ++k)
        {
            m_q0[static_cast<std::size_t>(k)] = p[k];
            centre(0)[k] = p[k];
        }
        m_squaredRadii[0] = 0.0;
    }
    else
    {
        const double eps = std::numeric_limits<double>::epsilon() * std::numeric_limits<double>::epsilon();
        double* vm = vec(m);
        for (int k = 0; k < m_d; ++k)
            vm[k] = p[k] - m_q0[static_cast<std::size_t>(k)];
        double* am = coeff(m);
        for (int i = 1; i < m; ++i)
        {
            const double* vi = vec(i);
            double s = 0.0;
            for (int k = 0; k < m_d; ++k)
                s += vi[k] * vm[k];
            am[i] = s * (2.0 / m_z[static_cast<std::size_t>(i)]);
        }
        for (int i = 1; i < m; ++i)
        {
            const double* vi = vec(i);
            for (int k = 0; k < m_d; ++k)
                vm[k] -= am[i] * vi[k];
        }
        double z = 0.0;
        for (int k = 0; k < m_d; ++k)
            z += vm[k] * vm[k];
        z *= 2.0;
        m_z[static_cast<std::size_t>(m)] = z;
        // z is twice the squared length of what p adds to the directions already held. Near zero,
        // p adds none and the division by z would blow up. Centre, radius and m_fixedSize are
        // still unchanged here, so a refused push needs no pop.
        if (z < eps * m_currentSquaredRadius)
            return false;

        const double* previous = centre(m - 1);
        double e = -m_squaredRadii[static_cast<std::size_t>(m - 1)];
        for (int k = 0; k < m_d; ++k)
        {
            const double diff = p[k] - previous[k];
            e += diff * diff;
        }
        // Moves the centre along the new direction until p is on the boundary too. With (0, 0)
        // held and p = (4, 0): e = 16, z = 32, f = 0.5, so the centre is (2, 0) and the squared
        // radius 0 + 16 * 0.5 / 2 = 4.
        const double f = e / z;
        m_f[static_cast<std::size_t>(m)] = f;
        double* c = centre(m);
        for (int k = 0; k < m_d; ++k)
            c[k] = previous[k] + f * vm[k];
        m_squaredRadii[static_cast<std::size_t>(m)] =
            m_squaredRadii[static_cast<std::size_t>(m - 1)] + e * f / 2.0;
    }
    m_currentCentre = centre(m);
    m_currentSquaredRadius = m_squaredRadii[static_cast<std::size_t>(m)];
    ++m_fixedSize;
    return true;
}

void SmallestEnclosingBall::moveToFront(SupportList::iterator end)
{
    m_supportEnd = m_support.begin();
    if (m_fixedSize == m_d + 1)
        return;
    for (auto it = m_support.begin(); it != end;)
    {
        // Step on first: the splice below moves j to the front, and its successor would change.
        const auto j = it++;
        if (excess(**j) > 0.0 && push(**j))
        {
            moveToFront(j);
            pop();
            // If the support ends at j, the marker must step past it, or it would travel to the
            // front with j and empty the support range.
            if (m_supportEnd == j)
                ++m_supportEnd;
            m_support.splice(m_support.begin(), m_support, j);
        }
    }
}

// Repeats while the radius grows. For (0, 0), (4, 0), (2, 1) the first pass takes (4, 0) with
// radius 0, the second takes (0, 0) and reaches centre (2, 0), squared radius 4; the third finds
// nothing outside and stops.
void SmallestEnclosingBall::pivot(PointIterator end)
{
    double old = 0.0;
    do
    {
        old = m_currentSquaredRadius;
        PointIterator candidate = nullptr;
        double largest = 0.0;
        for (PointIterator k = m_begin; k != end; ++k)
        {
            const double e = excess(*k);
            if (e > largest)
            {
                largest = e;
                candidate = k;
            }
        }
        if (candidate && std::find(m_support.begin(), m_supportEnd, candidate) == m_supportEnd &&
            push(*candidate))
        {
            moveToFront(m_supportEnd);
            pop();
            m_support.push_front(candidate);
            if (std::distance(m_support.begin(), m_supportEnd) == m_d + 2)
                --m_supportEnd;
        }
    } while (m_currentSquaredRadius > old);
}

int computeEnclosingCircle(const std::vector<Point3>& points, int axisI, int axisJ, Circle& out)
{
    if (points.empty())
        return -1;
    std::vector<double> coordinates;
    coordinates.reserve(points.size() * 2);
    for (const Point3& p : points)
    {
        coordinates.push_back(p[axisI]);
        coordinates.push_back(p[axisJ]);
    }
    std::vector<const double*> pointers;
    pointers.reserve(points.size());
    // Addresses are taken only now that coordinates is full, as growth could move its storage.
    for (std::size_t i = 0; i < points.size(); ++i)
        pointers.push_back(&coordinates[2 * i]);

    const SmallestEnclosingBall ball(2, pointers.data(), pointers.data() + pointers.size());
    Point3 centre(0.0, 0.0, 0.0);
    centre[axisI] = ball.getCenter()[0];
    centre[axisJ] = ball.getCenter()[1];
    out.setCenter(centre);
    out.setRadius(std::sqrt(std::max(0.0, ball.getSquaredRadius())));
    return 0;
}

} // namespace KTV
