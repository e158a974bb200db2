/*
 * Trims a point list in one pass. The front is measured along the path, the back by straight
 * distance to the last point, so the two cuts can differ on a curved edge.
 */
#include "export/crown/pcb/PcbCrownGrooveEdgeCurveIgesView.h"

namespace KTV
{

void PcbCrownGrooveEdgeCurveIgesView::trimEnds(std::vector<Point3>& points, double length)
{
    const std::size_t n = points.size();
    if (n < 3)
        return;
    bool startFound = false;
    bool endFound = false;
    std::size_t start = 0;
    std::size_t end = 0;
    double along = 0.0;
    for (std::size_t i = 0; i + 1 < n; ++i)
    {
        along += points[i].distance(points[i + 1]);
        // Leaves start at the last point whose path length from the front is still below length.
        // If the first segment is already that long, nothing is found and the list stays whole.
        if (along < length)
        {
            start = i + 1;
            startFound = true;
        }
        if (points[i].distance(points[n - 1]) > length)
        {
            end = i;
            endFound = true;
        }
    }
    // Needs at least five points to remain, otherwise nothing is cut. Ten points spaced 1 apart
    // with length 2.5 give start 2 and end 6, so points 2 to 6 are kept.
    if (startFound && endFound && end > start && end - start > 3)
        points = std::vector<Point3>(points.begin() + static_cast<std::ptrdiff_t>(start),
                                     points.begin() + static_cast<std::ptrdiff_t>(end) + 1);
}

} // namespace KTV
