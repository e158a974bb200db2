/*
 * Places the eight occlusal reference points by cutting the core's contours at parameter heights,
 * and falls back to positions taken straight from the parameters where a cut fails. A height h is
 * stored as y = -h, and locations along z are measured from the facial margin point. The point
 * getters and update() take the mutex and pass through refreshUnlocked; recompute then sets the
 * facial reference, the points and the height range, in that order, because each stage reads the
 * one before. Failed bevel or cusp searches clear occlusionValid and leave a violation text, while
 * penalties holds one number for the size of the miss.
 */
#include "design/models/AbutmentOcclusion.h"

#include "design/models/AbutmentCore.h"
#include "design/models/Margin.h"
#include "geometry/curves/PolylineProcessing.h"
#include "geometry/nurbs/InterpolatedCurve.h"
#include "geometry/transforms/PoiTransforms.h"
#include "geometry/transforms/XForm.h"
#include "geometry/vocabulary/PointVector.h"
#include "services/Logger.h"

#include <algorithm>
#include <cmath>

namespace KTV
{

namespace
{

const char* const kClassName = "AbutmentOcclusion";
const double kPi = 3.14159265358979323846;
const char* const kFacialAction = "move in facial cusp location, of adjust POI, or reduce cusp height";

// Index of the first point with the least (or greatest) z.
int extremeZ(const std::vector<Point3>& points, bool greatest)
{
    // An empty list also gives 0, so callers check for points first. The strict comparisons below
    // keep the earliest index on ties.
    int best = 0;
    for (int i = 1; i < static_cast<int>(points.size()); ++i)
    {
        const double z = points[static_cast<std::size_t>(i)].z, b = points[static_cast<std::size_t>(best)].z;
        if (greatest ? z > b : z < b)
            best = i;
    }
    return best;
}

// The point between p and q at z = depth (t as the search defines it for a flat step).
Point3 crossingAtDepth(const Point3& p, const Point3& q, double depth)
{
    const double dz = q.z - p.z;
    // With p.z = -1, q.z = 1 and depth 0.5, t is 0.75. A flat step would divide by almost zero, so
    // it takes dz itself, a t near 0, and the result stays at p.
    const double t = std::fabs(dz) <= 1e-6 ? dz : (depth - p.z) / dz;
    Point3 out = p * (1.0 - t) + q * t;
    // Removes rounding error, so the crossing lies exactly on the requested depth.
    out.z = depth;
    return out;
}

Point3 middle(const Point3& a, const Point3& b)
{
    return Point3((a + b) / 2.0);
}

} // namespace

AbutmentOcclusion::AbutmentOcclusion(int kind)
    : ModelBase(kind), m_logger(std::make_shared<Logger>("morvane.models.abutmentocclusion"))
{
}

AbutmentOcclusion::~AbutmentOcclusion() = default;

int AbutmentOcclusion::update()
{
    // The mutex is a plain std::mutex, so code that already holds it must call refreshUnlocked;
    // calling update() or a point getter there would lock it twice.
    std::lock_guard<std::mutex> lock(updateMutex());
    refreshUnlocked();
    return 0;
}

void AbutmentOcclusion::refreshUnlocked()
{
    if (core && core->margin)
        updateUnlocked(*m_logger, kClassName);
}

bool AbutmentOcclusion::needsUpdate()
{
    // The cheap local flags come first. The margin parameters are compared with the copy that
    // clearChanges took, so a margin edit shows here even when no flag was set on this object.
    if (abutmentParameters.isOcclusalChanged() || dirty || transformChanged())
        return true;
    return core && (core->needsUpdate() || (core->margin && core->margin->parameters != marginParameters));
}

void AbutmentOcclusion::setPoiDirection(const double (&direction)[3])
{
    std::lock_guard<std::mutex> lock(updateMutex());
    for (int i = 0; i < 3; ++i)
        if (std::fabs(direction[i] - poiDirection[i]) > 1e-6)
        {
            // One differing component replaces all three. Smaller differences leave the old
            // direction stored, so a slow drift is measured against that stored value and
            // registers once it adds up to more than 1e-6.
            std::copy(direction, direction + 3, poiDirection);
            dirty = true;
            return;
        }
}

void AbutmentOcclusion::placeReferencePoints()
{
    std::lock_guard<std::mutex> lock(updateMutex());
    // Without a core and margin the last stored facial reference is used.
    if (core && core->margin)
        facialReference = core->margin->getFacialPoint();
    placeCuspsFromParameters(true, true);
    // Must follow the cusps, because the fossa x values are the means of the cusp x values.
    placeFossaFromParameters();
}

Point3 AbutmentOcclusion::getOcclusionPoint1()
{
    return updatedCopy(referencePoint1);
}

Point3 AbutmentOcclusion::getOcclusionPoint2()
{
    return updatedCopy(referencePoint2);
}

Point3 AbutmentOcclusion::getOcclusionPoint3()
{
    return updatedCopy(referencePoint3);
}

Point3 AbutmentOcclusion::getOcclusionPoint4()
{
    return updatedCopy(referencePoint4);
}

Point3 AbutmentOcclusion::getOcclusionPoint5()
{
    return updatedCopy(referencePoint5);
}

Point3 AbutmentOcclusion::getOcclusionPoint6()
{
    return updatedCopy(referencePoint6);
}

Point3 AbutmentOcclusion::getOcclusionPoint7()
{
    return updatedCopy(referencePoint7);
}

Point3 AbutmentOcclusion::getOcclusionPoint8()
{
    return updatedCopy(referencePoint8);
}

Point3 AbutmentOcclusion::updatedCopy(const Point3& point)
{
    // The argument refers to a member, so it is read only after the refresh has rewritten it, and
    // the returned copy is made before the lock is released.
    std::lock_guard<std::mutex> lock(updateMutex());
    refreshUnlocked();
    return point;
}

bool AbutmentOcclusion::findCuspPair(const std::vector<Point3>& lower, const std::vector<Point3>& upper,
                                     double height, double depth, std::vector<Point3>& contour,
                                     double& deficit, Point3& first, Point3& second)
{
    // Cuts the strips between the two contours at the level for height, then walks the result from
    // its least z. The first step rising above depth gives one point, and the next step falling
    // below it gives the other. The contour is handed back even when the search fails, and first
    // may then have been overwritten, so callers must reset the points on a false return.
    cutSegmentsAtLevel(lower, upper, 1, height, contour);
    if (contour.empty())
    {
        // Contours of different lengths give no level contour: a failed search.
        deficit = 10.0;
        return false;
    }
    const int n = static_cast<int>(contour.size());
    const int start = extremeZ(contour, false);
    bool foundFirst = false, foundSecond = false;
    Point3 previous = contour[static_cast<std::size_t>(start)];
    for (int k = 0; k < n && !foundSecond; ++k)
    {
        const Point3& q = contour[static_cast<std::size_t>((start + k) % n)];
        if (!foundFirst && q.z > depth)
        {
            first = crossingAtDepth(previous, q, depth);
            foundFirst = true;
        }
        else if (foundFirst && q.z < depth)
        {
            second = crossingAtDepth(previous, q, depth);
            foundSecond = true;
        }
        previous = q;
    }
    if (!foundSecond)
    {
        // Distance in z between the contour's least-z point and depth, used as the measure of the
        // miss.
        deficit = std::fabs(contour[static_cast<std::size_t>(start)].z - depth);
        return false;
    }
    // Half the rise across the pair at the cusp angle: at 45 degrees and a distance of 4, delta is
    // 2. The distance has to be taken before the y values are replaced below. A positive angle
    // raises the first point and lowers the second by the same amount, so their mean height stays
    // at height.
    const double delta =
        std::tan(abutmentParameters.getCuspAngle() * kPi / 180.0) * first.distance(second) / 2.0;
    first.y = -height - delta;
    second.y = -height + delta;
    return true;
}

void AbutmentOcclusion::recompute()
{
    penalties.clear();
    occlusionValid = true;
    // Dereferences core and margin without a test; refreshUnlocked has checked both before the
    // update starts.
    facialReference = core->margin->getFacialPoint();
    placePoints();
    computeHeightRange();
}

void AbutmentOcclusion::clearChanges()
{
    abutmentParameters.setOcclusalChanged(false);
    // This snapshot is what needsUpdate compares with; without it a margin change would keep
    // reporting an update as due.
    if (core && core->margin)
        marginParameters = core->margin->parameters;
    dirty = false;
}

void AbutmentOcclusion::placeCuspsFromParameters(bool facial, bool lingual)
{
    const AbutmentParameters& a = abutmentParameters;
    // With a facial reference z of -3, a facial location of 1 and a height of 7, point 3 becomes
    // (-1, -7, -2).
    const double f = facialReference.z;
    if (facial)
    {
        referencePoint3 = Point3(-1.0, -a.getCuspHeightFacial(), f + a.getCuspLocFacial());
        referencePoint4 = Point3(1.0, -a.getCuspHeightFacial(), f + a.getCuspLocFacial());
    }
    if (lingual)
    {
        referencePoint5 = Point3(-1.0, -a.getCuspHeightLingual(), f + a.getCuspLocLingual());
        referencePoint6 = Point3(1.0, -a.getCuspHeightLingual(), f + a.getCuspLocLingual());
    }
}

void AbutmentOcclusion::placeFossaFromParameters()
{
    const AbutmentParameters& a = abutmentParameters;
    const double z = facialReference.z + a.getFossaLocation();
    // Each fossa point takes its x midway between the facial and lingual cusp on its own side, so
    // the cusp points must be set beforehand.
    referencePoint7 = Point3((referencePoint3.x + referencePoint5.x) / 2.0, -a.getFossaHeight(), z);
    referencePoint8 = Point3((referencePoint4.x + referencePoint6.x) / 2.0, -a.getFossaHeight(), z);
}

bool AbutmentOcclusion::placeBevelPoint(const std::vector<Point3>& shoulder, const std::vector<Point3>& top,
                                        bool lingualSide, Point3& point)
{
    const int n = static_cast<int>(shoulder.size());
    if (n == 0 || top.empty())
        return false;
    // The facial side is the least z and the lingual side the greatest. Averaging the two indices
    // picks one margin position between the extremes of both contours, which relies on shoulder
    // and top being indexed alike.
    const int iS = extremeZ(shoulder, lingualSide), iT = extremeZ(top, lingualSide);
    int i = (iS + iT) / 2;
    if (!lingualSide)
    {
        // Facial extremes can lie on both sides of the index wrap, where a plain mean would land
        // on the opposite side. The period is n - 1: for n = 31 with indices 1 and 29 the mean 15
        // is replaced by 0, and a negative result is moved up by one period.
        if (std::abs(iS - iT) > n / 2)
            i = (iS + iT - n + 1) / 2;
        if (i < 0)
            i += n - 1;
    }
    std::vector<Point3> profile;
    if (!core->computeBlendAtMarginIndex(i, profile) || profile.empty())
        return false;

    const InterpolatedCurve curve(2, PointVector(profile), true, nullptr, nullptr);
    const double level =
        -(lingualSide ? abutmentParameters.getBevelLingual() : abutmentParameters.getBevelFacial());
    // Kept when the bevel level lies outside the profile's end heights.
    point = curve.evaluate(0.75);
    Point3 low = curve.evaluate(0.0), high = curve.evaluate(1.0);
    // The bisection needs y to be at or above the level at parameter 0 and at or below it at 1;
    // low and high keep bracketing the level throughout.
    if (low.y >= level && level >= high.y)
    {
        double t0 = 0.0, t1 = 1.0;
        for (int iteration = 0; iteration < 200; ++iteration)
        {
            const double t = (t0 + t1) / 2.0;
            const Point3 p = curve.evaluate(t);
            if (p.y >= level)
            {
                t0 = t;
                low = p;
            }
            else
            {
                t1 = t;
                high = p;
            }
            if (std::fabs(p.y - level) <= 0.01)
                break;
        }
        const double dy = high.y - low.y;
        // Interpolates between the last bracket ends, so the remaining 0.01 tolerance does not
        // reach the result. Equal ends give s = 0 instead of a division by zero.
        const double s = dy == 0.0 ? 0.0 : (level - low.y) / dy;
        point = low * (1.0 - s) + high * s;
        point.y = level;
    }
    // Moves the point slightly outward, to greater z on the lingual side and smaller z on the
    // facial side.
    point.z += lingualSide ? 0.035 : -0.035;
    return true;
}

void AbutmentOcclusion::placePoints()
{
    const AbutmentParameters& a = abutmentParameters;
    std::vector<Point3> shoulder, rounding, top;
    core->getContours(shoulder, rounding, top);
    const double f = facialReference.z;

    Point3 facialBevel, lingualBevel;
    if (!placeBevelPoint(shoulder, top, false, facialBevel) ||
        !placeBevelPoint(shoulder, top, true, lingualBevel))
    {
        // Without bevel points no cusp search is tried. Points 1 to 6 come from the parameters,
        // and the penalty is a fixed 1.
        placeCuspsFromParameters(true, true);
        referencePoint1 = Point3(0.0, -a.getBevelFacial(), f + a.getCuspLocFacial());
        referencePoint2 = Point3(0.0, -a.getBevelLingual(), f + a.getCuspLocLingual());
        setViolationPoint(referencePoint1);
        setViolationText("cannot create bevel points");
        setActionText(kFacialAction);
        occlusionValid = false;
        penalties.assign(1, 1.0);
        return;
    }
    referencePoint1 = facialBevel;
    referencePoint2 = lingualBevel;

    // Boundary between the two strips to cut: heights up to hr lie between shoulder and rounding,
    // greater ones between rounding and top. With a round height of 0.6 and cusp heights 7 and 6,
    // hr is 4.2, so both cusps use the upper strip and a fossa height of 4 uses the lower.
    const double hr = a.getCuspRoundHeight() * std::max(a.getCuspHeightFacial(), a.getCuspHeightLingual());
    double lastDeficit = 0.0;
    auto search = [&](double height, double depth, std::vector<Point3>& contour, Point3& p, Point3& q)
    {
        double deficit = 0.0;
        const bool low = height <= hr;
        const bool ok = findCuspPair(low ? shoulder : rounding, low ? rounding : top, height, depth, contour,
                                     deficit, p, q);
        if (!ok)
            lastDeficit = deficit;
        return ok;
    };

    if (!search(a.getCuspHeightFacial(), f + a.getCuspLocFacial(), facialCuspContour, referencePoint3,
                referencePoint4))
    {
        placeCuspsFromParameters(true, true);
        lingualCuspContour = facialCuspContour;
        setViolationPoint(middle(referencePoint3, referencePoint4));
        setViolationText("cannot create facial cusp");
        setActionText(kFacialAction);
        occlusionValid = false;
    }
    else if (kind == 1)
    {
        if (!search(a.getCuspHeightLingual(), f + a.getCuspLocLingual(), lingualCuspContour, referencePoint5,
                    referencePoint6))
        {
            placeCuspsFromParameters(false, true);
            setViolationPoint(middle(referencePoint5, referencePoint6));
            setViolationText("cannot create lingual cusp");
            setActionText("move in lingual cusp location, of adjust POI, or reduce cusp height");
            occlusionValid = false;
        }
        else if (!search(a.getFossaHeight(), f + a.getFossaLocation(), fossaContour, referencePoint7,
                         referencePoint8))
        {
            // A failed fossa search leaves occlusionValid untouched; only its deficit is carried
            // into the penalty.
            placeFossaFromParameters();
        }
    }
    else
    {
        // For other kinds a single searched pair serves: the lingual and fossa points sit 0.1
        // further along z than the facial ones.
        const Point3 lingually(0.0, 0.0, 0.1);
        referencePoint5 = referencePoint7 = Point3(referencePoint3 + lingually);
        referencePoint6 = referencePoint8 = Point3(referencePoint4 + lingually);
    }
    // Zero when no search failed; otherwise the deficit of the failed one, which is 10 if the cut
    // gave no contour.
    penalties.assign(1, lastDeficit);
}

void AbutmentOcclusion::computeHeightRange()
{
    const XForm frame = getPoiTransform();
    double low = 0.0, high = 0.0;
    // The first point seeds both limits, so the zero starting values never enter the range.
    // Heights are measured along the transformed frame's y axis, and the two bevel points are left
    // out.
    bool first = true;
    for (const Point3* p : {&referencePoint3, &referencePoint5, &referencePoint4, &referencePoint6,
                            &referencePoint7, &referencePoint8})
    {
        const double h = -frame.transformPoint(*p).y;
        low = first ? h : std::min(low, h);
        high = first ? h : std::max(high, h);
        first = false;
    }
    occlusalHeightRange = high - low;
}

} // namespace KTV
