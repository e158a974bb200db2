/*
 * Solves for and applies a radial-basis displacement field that shifts vertices according to pairs
 * of marker points. computeWarpCoefficients turns the pairs into coefficients; CObj3D::warp then
 * splits the vertex list into disjoint index ranges, and one CObj3DWarpThread per range adds the
 * field to its vertices in place. Marker order, widths and both flags must match between solve and
 * warp, since the coefficient list records none of them. snapRingsToPoints uses no field and moves
 * vertex rings directly.
 */
#include "design/features/CObj3DWarpThread.h"

#include "design/features/CObj3D.h"

#include "geometry/transforms/Matrix.h"
#include "services/Config.h"
#include "services/ParallelHandOver.h"

#include <boost/thread/thread.hpp>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <memory>
#include <stdexcept>

namespace KTV
{

namespace
{

// At distance 2 and width 4 the plain form gives exp(-0.5), about 0.61, and the squared form
// exp(-1), about 0.37, so a width is a length in one and a squared length in the other.
// CObj3DWarpThread::run evaluates the same formula inline; change both together.
double kernel(double distance, double width, bool squared)
{
    const double g = squared ? distance * distance : distance;
    return std::exp(-(g / width));
}

} // namespace

void computeWarpCoefficients(const std::vector<Point3>& from, const std::vector<Point3>& to,
                             std::vector<Point3>& out, const std::vector<double>& widths, bool affine,
                             bool squared)
{
    out.clear();
    const unsigned n = static_cast<unsigned>(from.size());
    const unsigned u = affine ? n + 4 : n;
    if (u == 0)
        return;
    Matrix<double> k(u, u);
    Matrix<double> d(u, 3);
    for (unsigned i = 0; i < n; ++i)
    {
        for (unsigned j = 0; j < n; ++j)
            k(i, j) = kernel(from[i].distance(from[j]), widths[i], squared);
        const Triplet displacement = to[i] - from[i];
        for (unsigned c = 0; c < 3; ++c)
            d(i, c) = displacement[static_cast<int>(c)];
        // Border for the affine part: ones, then the marker's x, y and z, as columns and as rows.
        // The 4 x 4 corner and the last four rows of d are not written here, so they must start at
        // zero for the border rows to make the marker coefficients sum to zero.
        if (affine)
        {
            k(i, n) = 1.0;
            k(n, i) = 1.0;
            for (unsigned c = 0; c < 3; ++c)
            {
                k(i, n + 1 + c) = from[i][static_cast<int>(c)];
                k(n + 1 + c, i) = from[i][static_cast<int>(c)];
            }
        }
    }
    // The solution replaces the right-hand side in d, so the coefficients are read from there.
    k.solve(3, d);
    out.reserve(u);
    for (unsigned i = 0; i < u; ++i)
        out.emplace_back(d(i, 0), d(i, 1), d(i, 2));
}

CObj3DWarpThread::CObj3DWarpThread(std::vector<Point3>* vertices, int beginIndex, unsigned endIndex,
                                   const std::vector<Point3>* coefficients,
                                   const std::vector<Point3>* markers,
                                   const std::vector<double>* vertexWeights,
                                   const std::vector<double>* widths, double falloff, bool affine,
                                   bool squared)
    : Thread(true), m_vertices(vertices), m_beginIndex(beginIndex), m_endIndex(endIndex),
      m_coefficients(coefficients), m_markers(markers), m_vertexWeights(vertexWeights), m_widths(widths),
      m_falloff(falloff), m_affine(affine), m_squared(squared)
{
}

CObj3DWarpThread::~CObj3DWarpThread()
{
    // An exception leaving a destructor would end the program. Joining here, not in the base,
    // keeps the members that run() reads alive until a started thread has ended.
    try
    {
        join();
    }
    catch (...)
    {
    }
}

void CObj3DWarpThread::run()
{
    const std::vector<Point3>& coefficients = *m_coefficients;
    const std::vector<Point3>& markers = *m_markers;
    const std::size_t m =
        m_affine ? coefficients.size() - std::min<std::size_t>(4, coefficients.size()) : coefficients.size();
    // The second test catches what the first lets through: 3 affine coefficients and no markers
    // give m = 0, equal to the marker count, yet the affine sum reads four entries.
    if (m != markers.size() || (m_affine && coefficients.size() < 4))
        throw std::runtime_error("Marker size mismatch in CObj3DWarpThread::run()");
    std::vector<Point3>& vertices = *m_vertices;
    // Weights are indexed by absolute vertex number, so the list must cover the whole object, not
    // just this range; a list of another length turns damping off.
    const bool damped = m_vertexWeights->size() == vertices.size();
    for (std::size_t i = static_cast<std::size_t>(m_beginIndex); i < m_endIndex; ++i)
    {
        const Point3 v = vertices[i];
        const double l = damped ? std::exp(-((*m_vertexWeights)[i] / m_falloff)) : 1.0;
        double s[3] = {0.0, 0.0, 0.0};
        for (std::size_t k = 0; k < m; ++k)
        {
            // Squared kernels need no square root: g(|v - m| l) = |v - m|^2 l^2.
            const double d2 = v.distanceSquared(markers[k]);
            const double g = m_squared ? d2 * (l * l) : std::sqrt(d2) * l;
            const double w = std::exp(-(g / (*m_widths)[k]));
            s[0] += coefficients[k].x * w;
            s[1] += coefficients[k].y * w;
            s[2] += coefficients[k].z * w;
        }
        if (m_affine)
            for (int a = 0; a < 3; ++a)
                s[a] += (coefficients[m][a] + coefficients[m + 1][a] * v.x + coefficients[m + 2][a] * v.y +
                         coefficients[m + 3][a] * v.z) *
                        l;
        vertices[i] = Point3(v.x + s[0], v.y + s[1], v.z + s[2]);
    }
}

void CObj3D::warp(const std::vector<Point3>& coefficients, const std::vector<Point3>& markers,
                  const std::vector<double>& vertexWeights, const std::vector<double>& widths, double falloff,
                  bool affine, bool squared)
{
    const unsigned n = static_cast<unsigned>(points.size());
    // A range for every so many kernel terms, at most one a core: a small warp is one range on
    // this thread. Each point's sum is the same in any range.
    constexpr double kTermsPerRange = 200000.0;
    // Without markers a vertex still counts as one term, for the affine part. 50,000 vertices and
    // 40 markers make 2,000,000 terms, so ten ranges if there are that many cores.
    // hardware_concurrency may return 0, hence the inner max.
    const double terms = double(n) * double(std::max<std::size_t>(markers.size(), 1));
    const unsigned ranges = static_cast<unsigned>(std::clamp(
        std::ceil(terms / kTermsPerRange), 1.0, double(std::max(1u, boost::thread::hardware_concurrency()))));
    const unsigned chunk = n / ranges;
    std::vector<std::unique_ptr<CObj3DWarpThread>> workers;
    workers.reserve(ranges);
    for (unsigned t = 0; t < ranges; ++t)
    {
        const unsigned begin = t * chunk;
        // The last range takes the remainder: 10 vertices in 3 ranges give [0, 3), [3, 6) and [6,
        // 10).
        const unsigned end = t + 1 == ranges ? n : (t + 1) * chunk;
        workers.push_back(std::make_unique<CObj3DWarpThread>(&points, static_cast<int>(begin), end,
                                                             &coefficients, &markers, &vertexWeights, &widths,
                                                             falloff, affine, squared));
    }
    // Cleared before any vertex moves, so a range that throws still leaves the octree marked
    // stale.
    octreeValid = false;
    // The ranges run on oneTBB's workers, which stay up between warps (a thread started per range
    // cost more than its range under load); a failure reaches the caller.
    if (ranges == 1 || !Config::getBool("Multithreading", "Enable"))
    {
        for (const std::unique_ptr<CObj3DWarpThread>& worker : workers)
            worker->run();
        return;
    }
    // The caller takes no other oneTBB work while it waits (a warp made under a lock cannot
    // re-enter it), and cancelled work around it cannot leave ranges unwarped.
    runRanges(ranges, 1,
              [&](std::size_t first, std::size_t last)
              {
                  for (std::size_t t = first; t != last; ++t)
                      workers[t]->run();
              });
}

// The counterpart of indices[e] in ring j lies j * f places lower in the vertex list, so each
// index must be at least (ringCount - 1) * f.
bool CObj3D::snapRingsToPoints(const std::vector<int>& indices, const std::vector<Point3>& targets,
                               unsigned ringCount)
{
    if (indices.size() != targets.size())
        return false;
    auto hasNan = [](const Triplet& p) { return std::isnan(p.x) || std::isnan(p.y) || std::isnan(p.z); };
    for (int index : indices)
        if (hasNan(points[static_cast<std::size_t>(index)]))
            return false;
    for (const Point3& target : targets)
        if (hasNan(target))
            return false;
    const std::size_t f = targets.size();
    if (f == 0)
        return true;
    // Only indices[0] is matched by distance; the rest follow in list order, so both lists must
    // run round the loop in the same direction. With f = 4 and start = 3 the targets are taken as
    // 3, 0, 1, 2.
    std::size_t start = ringCount;
    double nearest = 9999.0;
    const Point3 first = points[static_cast<std::size_t>(indices[0])];
    for (std::size_t q = 0; q < f; ++q)
    {
        const double d = first.distance(targets[q]);
        if (d < nearest)
        {
            nearest = d;
            start = q;
        }
    }
    for (std::size_t e = 0; e < f; ++e)
    {
        const std::size_t q = (start + e) % f;
        // Taken before the inner loop, whose first pass moves this very vertex.
        const Triplet s = targets[q] - points[static_cast<std::size_t>(indices[e])];
        for (unsigned j = 0; j < ringCount; ++j)
        {
            // With f = 4, ringCount = 3 and index 11, vertices 11, 7 and 3 move by 1, 2/3 and 1/3
            // of s.
            const long long vertex = static_cast<long long>(indices[e]) - static_cast<long long>(j) * f;
            points[static_cast<std::size_t>(vertex)] += s * (1.0 - static_cast<double>(j) / ringCount);
        }
    }
    return true;
}

} // namespace KTV
