/*
 * Computes the centre line and tube radii between two edges. Both are resampled to the same count,
 * then paired by index, so they must run in the same direction first.
 */
#include "export/crown/pcb/PcbCrownTransCurveIgesView.h"

#include "geometry/nurbs/InterpolatedCurve.h"
#include "geometry/vocabulary/PointVector.h"
#include "services/Config.h"

#include <algorithm>

namespace KTV
{

namespace
{
std::vector<Point3> evenSamples(const std::vector<Point3>& edge, int count)
{
    const InterpolatedCurve curve(3, PointVector(edge), false, nullptr, nullptr);
    PointVector samples;
    curve.samplePoints(count, samples, curve.getStartParameter(), curve.getEndParameter());
    return samples.getPoints();
}
} // namespace

void PcbCrownTransCurveIgesView::computeTransitionCurve(const std::vector<Point3>& coreEdge,
                                                        const std::vector<Point3>& grooveEdge,
                                                        std::vector<Point3>& points,
                                                        std::vector<double>& radii)
{
    // Cleared before any check, so short edges give empty results. The output lists must not be
    // the input edges.
    points.clear();
    radii.clear();
    const double factor = Config::getDouble("Export", "PCBAddOnRadiusFactor");
    // A cubic fit needs four points on each edge.
    if (coreEdge.size() < 4 || grooveEdge.size() < 4)
        return;
    std::vector<Point3> groove = grooveEdge;
    // Starts more than 1.0 apart are taken to mean opposite directions; without the flip, opposite
    // ends would be paired.
    if (coreEdge.front().distance(groove.front()) > 1.0)
        std::reverse(groove.begin(), groove.end());
    // Edges of 250 and 80 points give 80 samples each.
    const int count = static_cast<int>(std::min<std::size_t>({coreEdge.size(), groove.size(), 100}));
    const std::vector<Point3> a = evenSamples(coreEdge, count);
    const std::vector<Point3> b = evenSamples(groove, count);
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t k = 0; k < n; ++k)
    {
        points.emplace_back((a[k] + b[k]) / 2.0);
        // Half the gap, scaled: points 2.0 apart with factor 0.8 give radius 0.8, and factor 1
        // just reaches both samples.
        radii.push_back(a[k].distance(b[k]) * factor * 0.5);
    }
}

} // namespace KTV
