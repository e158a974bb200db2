#pragma once
// Depths of margin points against the soft tissue, reduced inside the gingival margin curve.

#include "geometry/transforms/XForm.h"
#include "geometry/vocabulary/Point3.h"

#include <vector>

namespace KTV
{

class NurbsCurve;
class Octree;

namespace detail
{

// What the depth rules need of a margin component and its case.
struct MarginDepthContext
{
    // The part's frame: its POI transform followed by the unit's matrix.
    XForm localToCase;
    // The soft tissue's surface in case coordinates; required.
    const Octree* tissue = nullptr;
    // The tooth's gingival margin curve in case coordinates; null when the case has none.
    const NurbsCurve* gingival = nullptr;
    // A conus abutment sounds plainly even with a gingival curve.
    bool conus = false;
    // Contour parameters of the papillae (the margin record's locs).
    double leftPapillaLoc = 0.5;
    double rightPapillaLoc = 0.5;
};

// Sounds each local point along the part's up direction (or, with useContourDirections, along
// its contour direction) for the tissue and fills the three outputs, cleared first, one entry per
// point: the signed depth (mm; positive when the tissue lies below the point), the point moved by
// it (local frame; (0, 0, 0) without one) and whether the depth is usable. Inside the gingival
// curve the depth shrinks with the tangent angle (degrees, reached at the papillae; zero at the
// contour parameters -1, 0 and 1). With a gingival curve curveParams needs one entry per point,
// else nothing is computed. mode 1: a point outside the curve without tissue gets depth 10.
void computeMarginDepths(const MarginDepthContext& context, const std::vector<Point3>& points,
                         const std::vector<double>& curveParams, std::vector<double>& depths,
                         std::vector<Point3>& adjustedPoints, std::vector<bool>& found,
                         bool useContourDirections, double tangentAngle, int mode);

// Indices 0, step, 2 step, ... below count with step = count / sampleCount; empty unless
// 1 <= sampleCount <= count.
std::vector<int> marginSampleIndices(int count, int sampleCount);

} // namespace detail
} // namespace KTV
