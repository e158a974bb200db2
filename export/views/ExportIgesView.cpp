/*
 * Prepares point lists for export as curves and appends them to an IGES node list. The helpers
 * thin a list, resample it along a closed interpolated curve or drop points that lie too close
 * together, and writeCurve() closes the list if asked and passes it on with the view's degree.
 */
#include "export/views/ExportIgesView.h"

#include "editor/bus/TypeIds.h"
#include "export/iges/AscToIges.h"
#include "geometry/nurbs/InterpolatedCurve.h"
#include "geometry/vocabulary/PointVector.h"

namespace KTV
{

namespace
{
constexpr double kSamePoint = 1e-6;
// Closed curves whose ends lie closer than this are closed by moving the last point.
constexpr double kCloseGap = 0.008;
} // namespace

ExportIgesView::ExportIgesView(const std::string& name, brandel::Component* component)
    : ExportIgesView(name, component, {TypeIds::ExportIgesView})
{
}

ExportIgesView::ExportIgesView(const std::string& name, brandel::Component* component,
                               const ExportViewDescription& description)
    : ExportView(name, component, description)
{
}

ExportIgesView::~ExportIgesView() = default;

bool ExportIgesView::isA(int typeId) const
{
    return typeId == TypeIds::ExportIgesView || ExportView::isA(typeId);
}

void ExportIgesView::setTemporarySubfolder(const std::string& name)
{
    m_temporarySubfolder = name;
}

int ExportIgesView::decimate(std::vector<Point3>& points, int step)
{
    // Guarantees at least four remaining points: a step of 3 needs 12 points. A refused list is
    // left unchanged.
    if (step < 2 || points.size() < 4 * static_cast<std::size_t>(step))
        return -1;
    std::vector<Point3> kept;
    for (std::size_t i = 0; i < points.size(); i += static_cast<std::size_t>(step))
        kept.push_back(points[i]);
    points.swap(kept);
    return 0;
}

int ExportIgesView::resampleClosedCurve(std::vector<Point3>& points, std::vector<Point3>& out, int count,
                                        int step)
{
    // The result is ignored on purpose of length: a list too short to thin is used whole.
    // Otherwise the caller's points stay thinned.
    decimate(points, step);
    std::vector<Point3> closed = points;
    if (!closed.empty())
        closed.push_back(closed.front());
    const InterpolatedCurve curve(m_degree < 1 ? 3 : m_degree, PointVector(closed), true, nullptr, nullptr);
    PointVector samples;
    curve.samplePoints(count, samples, curve.getStartParameter(), curve.getEndParameter());
    out = samples.getPoints();
    return 0;
}

int ExportIgesView::equalizeSpacing(std::vector<Point3>& points, bool closed)
{
    std::vector<Point3> list = points;
    // First makes the ends agree with the flag, so that the closing segment is measured like the
    // others.
    if (!list.empty())
    {
        const double gap = distance(list.front(), list.back());
        if (closed && gap > kSamePoint)
            list.push_back(list.front());
        else if (!closed && gap < kSamePoint)
            list.pop_back();
    }
    if (list.size() < 3)
        return -1;

    const std::size_t n = list.size();
    std::vector<double> segments(n, 0.0);
    double total = 0.0;
    for (std::size_t i = 1; i < n; ++i)
        total += segments[i] = distance(list[i - 1], list[i]);
    // One third of the mean segment length: 11 points over a length of 10 give about 0.333.
    const double threshold = total / static_cast<double>(n - 1) / 3.0;

    std::vector<Point3> kept{list.front()};
    double accumulated = 0.0;
    for (std::size_t i = 1; i < n; ++i)
    {
        if (segments[i] >= threshold)
        {
            kept.push_back(list[i]);
            accumulated = 0.0;
            continue;
        }
        // Short segments add up until they pass the threshold. At 0.333, two segments of 0.2 drop
        // the first point and keep the second.
        accumulated += segments[i];
        if (accumulated > threshold)
        {
            kept.push_back(list[i]);
            accumulated = 0.0;
        }
    }
    // The end point must survive, so it replaces the last kept point if it was dropped.
    if (distance(kept.back(), list.back()) > kSamePoint)
        kept.back() = list.back();
    points.swap(kept);
    return 0;
}

bool ExportIgesView::writeCurve(const std::vector<Point3>* points, IgesNode*& tail, IgesNode*& head,
                                const IgesDirectoryEntry* directoryTemplate, bool closed)
{
    if (!points)
        return false;
    std::vector<Point3> list = *points;
    if (closed && !list.empty())
    {
        const double gap = distance(list.front(), list.back());
        // A gap of 0.005 moves the last point, one of 0.5 appends the first point again, and one
        // up to 1e-6 counts as closed already.
        if (gap > kSamePoint && gap < kCloseGap)
            list.back() = list.front();
        else if (gap > kSamePoint)
            list.push_back(list.front());
    }
    appendInterpolatedCurve(list, m_degree, closed, directoryTemplate, head, tail);
    return true;
}

} // namespace KTV
