/*
 * Bins points into square cells laid over a frame's y and z axes, for two uses. For the arch axis,
 * getArchAxisFrame picks vertices around the site and findArchDirection turns a frame in
 * one-degree steps, keeping the angle whose cell counts vary most. For the tooth tips,
 * getTipGridPoints has the grid keep the point of least depth in each cell. The grid must be
 * initialised first; histogramVariance and sampleLowest reset the cells they use, so one grid can
 * serve many frames.
 */
#include "design/occlusion/PlaneGrid.h"

#include "design/features/CObj3D.h"
#include "design/features/FeatureUtils.h"
#include "design/occlusion/ToothSite.h"

#include <algorithm>
#include <cmath>

namespace KTV
{

namespace
{
// Depth of the sentinel cell points and half of it, the test of a filled cell.
constexpr double kSentinelDepth = 2540000.0;
constexpr double kSentinelHalf = 1270000.0;
} // namespace

PlaneGrid::PlaneGrid() = default;

PlaneGrid::~PlaneGrid() = default;

void PlaneGrid::init(const Point3& centre, double size, unsigned cellCount)
{
    m_centre = centre;
    m_size = size;
    m_cellCount = cellCount;
    m_counts.assign(cellCount, std::vector<double>(cellCount, 0.0));
    m_cellPoints.assign(cellCount, std::vector<Point3>(cellCount));
    clear();
}

void PlaneGrid::initFromNormal(const Point3& centre, const Vector3& normal, double size)
{
    init(centre, size, 10);
    m_origin = centre;
    m_originSize = size;
    m_normal = normal;
    const Vector3 t(normal.y, normal.z, normal.x);
    // normal must have unit length, otherwise the subtraction does not leave u perpendicular to
    // it.
    m_u = Vector3(t - normal * t.dot(normal)).getNormalized();
    m_v = normal.cross(m_u).getNormalized();
}

void PlaneGrid::clear()
{
    for (auto& row : m_counts)
        std::fill(row.begin(), row.end(), 0.0);
    for (auto& row : m_cellPoints)
        std::fill(row.begin(), row.end(), Point3(0, 0, 0));
}

bool PlaneGrid::cellOf(const Point3& point, const CoordinateFrame& frame, int& i, int& j) const
{
    const int n = static_cast<int>(m_cellCount);
    const int h = n / 2;
    const Vector3 w(point - m_centre);
    const double half = m_size / 2.0;
    // Truncation towards zero makes the middle cell twice as wide as the others. With 10 cells and
    // size 20, an offset of 3 gives 1.5, hence index 6, while -1.5 gives -0.75, hence index 5.
    const double di = std::trunc(h * w.dot(frame.yAxis) / half);
    const double dj = std::trunc(h * w.dot(frame.zAxis) / half);
    // A zero-size grid or a point that is not finite has no cell (and no integer index).
    if (!(std::fabs(di) <= h) || !(std::fabs(dj) <= h))
        return false;
    i = h + static_cast<int>(di);
    j = h + static_cast<int>(dj);
    // i and j are already written when this test fails, so callers may use them only after a true
    // result. The upper edge, index n, is outside.
    return i >= 0 && i <= n - 1 && j >= 0 && j <= n - 1 && (i - h) * (i - h) + (j - h) * (j - h) <= h * h;
}

double PlaneGrid::countVariance(double totalCount) const
{
    const double cells = static_cast<double>(m_cellCount) * static_cast<double>(m_cellCount);
    if (cells == 0.0)
        return 0.0;
    // The mean is taken over all cells, including corners outside the circle that stay at 0. With
    // 100 cells, 100 points in a single cell give variance 99, and two points in each of 50 cells
    // give 1.
    const double mean = totalCount / cells;
    double sum = 0.0;
    for (const auto& row : m_counts)
        for (const double c : row)
            sum += (c - mean) * (c - mean);
    return sum / cells;
}

double PlaneGrid::histogramVariance(const CoordinateFrame& frame, const std::vector<Point3>& points)
{
    clear();
    for (const Point3& p : points)
    {
        int i = 0, j = 0;
        if (cellOf(p, frame, i, j))
            m_counts[static_cast<size_t>(i)][static_cast<size_t>(j)] += 1.0;
    }
    // The total includes points that found no cell, so the mean stays the same for every angle
    // tried on one point list.
    return countVariance(static_cast<double>(points.size()));
}

void PlaneGrid::fillSentinel(const CoordinateFrame& frame)
{
    const Point3 sentinel(frame.origin + frame.xAxis * kSentinelDepth);
    for (auto& row : m_cellPoints)
        std::fill(row.begin(), row.end(), sentinel);
}

void PlaneGrid::keepLowest(const Point3& point, const CoordinateFrame& frame)
{
    int i = 0, j = 0;
    if (!cellOf(point, frame, i, j))
        return;
    Point3& cell = m_cellPoints[static_cast<size_t>(i)][static_cast<size_t>(j)];
    // The first point in a cell replaces the sentinel because its depth is smaller; among points
    // of equal depth the earlier one stays.
    if (frame.xAxis.dot(cell) > frame.xAxis.dot(point))
        cell = point;
}

std::vector<Point3> PlaneGrid::sampleLowest(const std::vector<Point3>& points, const CoordinateFrame& frame)
{
    fillSentinel(frame);
    for (const Point3& p : points)
        keepLowest(p, frame);
    std::vector<Point3> out;
    for (const auto& row : m_cellPoints)
        for (const Point3& c : row)
            if (std::fabs(c.x) <= kSentinelHalf)
                out.push_back(c);
    return out;
}

CoordinateFrame rotatedGridFrame(const PlaneGrid& grid, double angle)
{
    CoordinateFrame frame;
    const double c = std::cos(angle), s = std::sin(angle);
    frame.origin = grid.getOrigin();
    frame.xAxis = Vector3(grid.getU() * c + grid.getV() * s);
    frame.yAxis = Vector3(grid.getV() * c - grid.getU() * s);
    frame.zAxis = grid.getNormal();
    return frame;
}

CoordinateFrame findArchDirection(const Point3& centre, const Vector3& direction, double radius,
                                  const std::vector<Point3>& points)
{
    PlaneGrid grid;
    // cellOf works with half the size, so doubling the radius puts the grid's circle at that
    // radius.
    grid.initFromNormal(centre, direction, 2.0 * radius);
    double bestVariance = 0.0;
    double bestAngle = 0.0;
    // The histogram ignores the x axis, so points strung out along x pile up in few cells and
    // raise the variance. Half a turn is enough because opposite directions describe the same
    // line.
    for (double angle = 0.0; angle < 3.141592653589793; angle += 0.017453292519943295)
    {
        const double variance = grid.histogramVariance(rotatedGridFrame(grid, angle), points);
        // The strict comparison keeps the first of equal angles; an empty point list leaves angle
        // 0, and x becomes the grid's u axis.
        if (variance > bestVariance)
        {
            bestVariance = variance;
            bestAngle = angle;
        }
    }
    return rotatedGridFrame(grid, bestAngle);
}

CoordinateFrame getArchAxisFrame(const CObj3D& cast, const ToothSite& site, double scaleX)
{
    const Point3 a(site.sitePoint * scaleX);
    const Point3 b(site.directionPoint * scaleX);
    const Vector3 d = Vector3(b - a).getNormalized();
    const double r = 0.3 * scaleX;
    const double exclusion = 0.75 * site.siteRadius * scaleX;
    std::vector<Point3> selected;
    for (const Point3& v : cast.points)
    {
        const Vector3 w(v - a);
        const double length = w.length();
        // Keeps a shell around the site, without the vertices close to it or clearly above it
        // along d. With scaleX 25.4 and siteRadius 0.2 the shell runs from 3.81 to 7.62; from
        // siteRadius 0.4 upwards nothing is selected.
        if (length < r && length > exclusion && w.dot(d) < 0.1)
            selected.push_back(v);
    }
    return findArchDirection(a, d, r, selected);
}

void getTipGridPoints(const CObj3D& cast, const Vector3& direction, const Vector3& archAxis,
                      const Point3& origin, std::vector<Point3>& out)
{
    out.clear();
    if (cast.points.empty())
        return;
    const Vector3 w = direction.cross(archAxis).getNormalized();
    double minA = 0.0, maxA = 0.0, minW = 0.0, maxW = 0.0;
    getProjectionRange(cast.points, origin, archAxis, minA, maxA);
    getProjectionRange(cast.points, origin, w, minW, maxW);
    // Half of this size is the larger span, so the projection of each vertex on either axis stays
    // within the grid's half width. Ranges of -20 to 30 and -15 to 25 give 50 and 40, hence size
    // 100 and cells 1.25 wide.
    const double size = 2.0 * std::max(std::fabs(minA) + std::fabs(maxA), std::fabs(minW) + std::fabs(maxW));

    PlaneGrid grid;
    grid.init(origin, size, 80);
    CoordinateFrame frame;
    frame.origin = origin;
    frame.xAxis = direction;
    frame.yAxis = archAxis;
    frame.zAxis = w;
    const std::vector<Point3> lowest = grid.sampleLowest(cast.points, frame);
    for (const Point3& p : lowest)
        if (direction.dot(p - origin) < 3.8099999999999996)
            out.push_back(p);
}

} // namespace KTV
