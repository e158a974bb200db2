/*
 * Estimates the occlusal plane at a tooth site by fitting a plane to points picked from the two
 * casts. getOcclusalPlane takes the arch axis from the tooth's own cast and hands it to one of two
 * estimates, which both turn their point lists into frames through getOccPlaneFromPoints. The
 * standard path settles the sign of the opposing normals, casts rays, fits twice and, when the
 * hits cover too little of the arch, brings in a plane from the tooth tips. The span along the
 * arch, carried as low and high, decides how far a fit counts.
 */
#include "design/occlusion/OcclusalPlane.h"

#include "data/material/RemoteScanType.h"
#include "design/features/CObj3D.h"
#include "design/features/FeatureUtils.h"
#include "design/features/PrincipalAxes.h"
#include "design/occlusion/ContactPlane.h"
#include "design/occlusion/PlaneGrid.h"
#include "design/occlusion/ToothSite.h"
#include "services/Conversions.h"
#include "services/Logger.h"

#include <cmath>

namespace KTV
{

namespace
{

constexpr double kInch = 25.4;
// Largest finite float, so the rays have in effect no length limit.
constexpr double kFarRay = 3.4028234663852886e38;
constexpr double kMinHit = 0.508;
constexpr double kMaxHit = 7.619999999999999;
constexpr double kLongSpan = 46.99;
// kLongSpan minus this value is 11.7475, the divisor written out in blendOcclusalFrames; the three
// have to change together or the blend weights no longer add up to 1.
constexpr double kBlendSpan = 35.2425;
constexpr double kAboveFit = 3.8099999999999996;
constexpr double kMinPlaneSpan = 5.87375;

const Logger& featureLog()
{
    static const Logger logger("morvane.lib.featuredetector.featureutils");
    return logger;
}

Point3 sitePointMm(const ToothSite& site)
{
    return Point3(site.sitePoint * kInch);
}

Vector3 siteDirection(const ToothSite& site)
{
    // The inch scale is left out because a common positive factor cancels when the difference is
    // normalised.
    return Vector3(site.directionPoint - site.sitePoint).getNormalized();
}

bool isUpper(const ToothSite& site)
{
    return site.toothNumber < 17;
}

bool isPosterior(int tooth)
{
    // Teeth 6-11 and 22-27 give false; any other number, even one outside 1-32, gives true.
    return !((tooth >= 6 && tooth <= 11) || (tooth >= 22 && tooth <= 27));
}

// An empty list spans nothing (the projection range would leave its +-3.4e38 start values).
double spanLength(const std::vector<Point3>& points, const Point3& origin, const Vector3& axis)
{
    if (points.empty())
        return 0.0;
    double low = 0.0, high = 0.0;
    getProjectionRange(points, origin, axis, low, high);
    // Both ends are measured from origin: low -10 and high 30 give 40.
    return std::fabs(low) + std::fabs(high);
}

} // namespace

CoordinateFrame getOcclusalPlane(CObj3D& upperCast, CObj3D& lowerCast, const ToothSite& site,
                                 const RemoteScanType& scan)
{
    const CObj3D& jaw = isUpper(site) ? upperCast : lowerCast;
    const Vector3 archAxis = getArchAxisFrame(jaw, site, kInch).xAxis;
    const CoordinateFrame result = scan.isLavaSystem()
                                       ? getLAVAOcclusalPlane(upperCast, lowerCast, site, archAxis)
                                       : getSTDOcclusalPlane(upperCast, lowerCast, site, archAxis);
    featureLog().info("done getOcclusalPlane()");
    return result;
}

CoordinateFrame getSTDOcclusalPlane(CObj3D& upperCast, CObj3D& lowerCast, const ToothSite& site,
                                    const Vector3& archAxis)
{
    featureLog().info("starting getSTDOcclusalPlane...");
    for (CObj3D* cast : {&upperCast, &lowerCast})
    {
        cast->ensureOctree();
        cast->buildVertexFaceLists();
    }
    CObj3D& jaw = isUpper(site) ? upperCast : lowerCast;
    CObj3D& opposing = isUpper(site) ? lowerCast : upperCast;
    // s turns the opposing normals to the standard side, so the facing test in collectOcclusalHits
    // also works on a cast whose normals are reversed.
    const double s = checkOpposingNormals(upperCast, lowerCast, site) ? 1.0 : -1.0;
    const Vector3 d = siteDirection(site);

    const std::vector<Point3> occlusal = detail::collectOcclusalHits(jaw, opposing, d, s);
    if (occlusal.empty())
        return detail::zeroFrame();

    double low = 0.0, high = 0.0;
    const CoordinateFrame f1 = getOccPlaneFromPoints(occlusal, site, archAxis, low, high);
    std::vector<Point3> filtered;
    // Only the origin of the first fit is used, and it survives even when that fit's axes are
    // zeroed. The test is one-sided: a hit 5 mm past the centroid along d is dropped, one 5 mm
    // short of it stays.
    for (const Point3& p : occlusal)
        if (Vector3(p - f1.origin).dot(d) < kAboveFit)
            filtered.push_back(p);
    if (filtered.empty())
        return detail::zeroFrame();

    low = high = 0.0;
    const CoordinateFrame f2 = getOccPlaneFromPoints(filtered, site, archAxis, low, high);
    double span = std::fabs(low) + std::fabs(high);
    // low and high are filled even for a rejected fit, so without this reset chooseOcclusalFrame
    // could take the zero axes for a usable plane.
    if (!f2.isValid())
        span = 0.0;
    featureLog().info("occ span=" + toString(span));
    if (span >= kLongSpan)
        return f2;

    featureLog().warn("Limited occlusal data....calc occlusion using tooth tips");
    double tipLow = 0.0, tipHigh = 0.0;
    const CoordinateFrame tip =
        getTipOcclusalPlane(jaw, opposing, site, archAxis, f2.origin, tipLow, tipHigh);
    const double tipSpan = std::fabs(tipLow) + std::fabs(tipHigh);
    featureLog().info("tip span=" + toString(tipSpan));
    return detail::chooseOcclusalFrame(f2, span, tip, tipSpan);
}

CoordinateFrame getLAVAOcclusalPlane(CObj3D& upperCast, CObj3D& lowerCast, const ToothSite& site,
                                     const Vector3& archAxis)
{
    featureLog().info("getLAVAOcclusalPlane");
    upperCast.ensureOctree();
    lowerCast.ensureOctree();
    const CObj3D& jaw = isUpper(site) ? upperCast : lowerCast;
    const CObj3D& opposing = isUpper(site) ? lowerCast : upperCast;
    const Point3 a = sitePointMm(site);
    const Vector3 d = siteDirection(site);
    std::vector<Point3> taken;
    // Vertices are chosen by distance and side alone: no normal is tested, and unlike the ray hits
    // there is no upper distance limit.
    for (const Point3& v : opposing.points)
    {
        Triplet foot;
        int triangle = -1;
        if (jaw.closestPointWithin(v, foot, triangle, kMinHit))
            continue;
        if (Vector3(v - a).dot(d) > 0.0)
            taken.push_back(v);
    }
    double low = 0.0, high = 0.0;
    return getOccPlaneFromPoints(taken, site, archAxis, low, high);
}

CoordinateFrame getTipOcclusalPlane(CObj3D& jawCast, CObj3D& opposingCast, const ToothSite& site,
                                    const Vector3& archAxis, const Point3& origin, double& low, double& high)
{
    const Vector3 e = siteDirection(site);
    const Point3 a = sitePointMm(site);
    CoordinateFrame siteFrame;
    siteFrame.origin = a;
    siteFrame.xAxis = archAxis;
    siteFrame.yAxis = e.cross(archAxis).getNormalized();
    siteFrame.zAxis = e;

    // Both spans are measured from the same point along the same axis, so they compare directly; a
    // tie keeps the jaw cast.
    const bool useOpposed =
        spanLength(opposingCast.points, a, archAxis) > spanLength(jawCast.points, a, archAxis);
    featureLog().info("UseOpposed=" + boolToString(useOpposed));

    double contactLow = 0.0, contactHigh = 0.0;
    // The direction passed points out of the chosen cast towards the other one: e for the jaw
    // cast, -e for the opposing cast.
    CoordinateFrame k =
        getContactPlane(useOpposed ? opposingCast : jawCast, siteFrame, isPosterior(site.toothNumber),
                        useOpposed ? Vector3(-e) : e, contactLow, contactHigh);
    k.origin = origin;
    // Turning y together with z keeps the handedness and leaves x as found. A zero frame has dot
    // product 0 and passes unchanged to the validity test.
    if (k.zAxis.dot(e) < 0.0)
    {
        k.zAxis = -k.zAxis;
        k.yAxis = -k.yAxis;
    }
    if (k.isValid())
    {
        low = contactLow;
        high = contactHigh;
        return k;
    }

    std::vector<Point3> tips;
    // The signs are the reverse of the contact plane call because the grid keeps the smallest
    // depth per cell: the jaw cast's tips lie farthest along e, which is the smallest depth along
    // -e.
    getTipGridPoints(useOpposed ? opposingCast : jawCast, useOpposed ? e : Vector3(-e), archAxis, origin,
                     tips);
    CoordinateFrame f = getOccPlaneFromPoints(tips, site, archAxis, low, high);
    f.origin = origin;
    return f;
}

CoordinateFrame getOccPlaneFromPoints(const std::vector<Point3>& points, const ToothSite& site,
                                      const Vector3& archAxis, double& low, double& high)
{
    getProjectionRange(points, sitePointMm(site), archAxis, low, high);
    CoordinateFrame frame;
    getPrincipalAxes(points, frame.origin, frame.xAxis, frame.yAxis, frame.zAxis);
    // Reversing x together with z is a half turn about y, so the handedness of the axes is kept.
    if (siteDirection(site).dot(frame.zAxis) < 0.0)
    {
        frame.zAxis = -frame.zAxis;
        frame.xAxis = -frame.xAxis;
    }
    featureLog().info("Number of occ points: " + intToString(static_cast<int>(points.size())));
    // Only the axes are cleared; origin, low and high keep their values, and getSTDOcclusalPlane
    // relies on that origin. Repeated hits count as points, so four hits of weight 3 already pass
    // the minimum of 10.
    if (points.size() < 10 || std::fabs(low) + std::fabs(high) < kMinPlaneSpan)
        frame.xAxis = frame.yAxis = frame.zAxis = Vector3(0, 0, 0);
    return frame;
}

CoordinateFrame blendOcclusalFrames(const CoordinateFrame& occlusalFrame, const CoordinateFrame& tipFrame,
                                    double span)
{
    if (span < kBlendSpan)
        return tipFrame;
    if (span > kLongSpan)
        return occlusalFrame;
    // The weights add up to 1: at span 41.11625 both are 0.5, and towards 46.99 the occlusal
    // normal takes over. A tip frame with zero axes adds nothing to the sum, so normalising it
    // gives back the occlusal normal.
    const double wTip = (kLongSpan - span) / 11.747500000000002;
    const double wOcc = (span - kBlendSpan) / 11.747500000000002;
    CoordinateFrame frame;
    frame.zAxis = Vector3(occlusalFrame.zAxis * wOcc + tipFrame.zAxis * wTip).getNormalized();
    // Removing the part of the occlusal x axis that lies along the blended normal makes the two
    // perpendicular again.
    frame.xAxis =
        Vector3(occlusalFrame.xAxis - frame.zAxis * occlusalFrame.xAxis.dot(frame.zAxis)).getNormalized();
    frame.yAxis = frame.zAxis.cross(frame.xAxis).getNormalized();
    frame.origin = occlusalFrame.origin;
    return frame;
}

bool checkOpposingNormals(CObj3D& upperCast, CObj3D& lowerCast, const ToothSite& site)
{
    CObj3D& opposing = isUpper(site) ? lowerCast : upperCast;
    const Vector3 d = siteDirection(site);
    const Point3 a = sitePointMm(site);
    // Shifting the components gives a second direction, and taking out its part along d leaves an
    // axis in the ring's plane. For d = (0, 0, 1), t and u are (0, 1, 0) and v is (-1, 0, 0).
    const Vector3 t(d.y, d.z, d.x);
    const Vector3 u = Vector3(t - d * t.dot(d)).getNormalized();
    const Vector3 v = d.cross(u).getNormalized();
    opposing.ensureOctree();

    int positive = 0, negative = 0;
    for (double angle = 0.0; angle < 6.283185307179586; angle += 0.017453292519943295)
    {
        const Point3 start(a + u * (kMaxHit * std::cos(angle)) + v * (kMaxHit * std::sin(angle)));
        Point3 hit;
        double distance = 0.0;
        int triangle = -1;
        if (!opposing.intersectRay(start, d, hit, distance, triangle, false, false, kFarRay))
            continue;
        // A normal more than 60 degrees off the axis, like a ray that misses, votes for neither
        // side.
        const double nd = opposing.getFaceNormal(triangle).getNormalized().dot(d);
        if (nd > 0.5)
            ++positive;
        else if (nd < -0.5)
            ++negative;
    }
    featureLog().debug("poscount = " + intToString(positive) + ", negcount = " + intToString(negative));
    // One side needs more than twice the other's votes: 30 positive against 14 negative means
    // reversed, while 30 against 15 is undecided and ends in true, as does a ring without votes.
    if (2 * negative < positive)
    {
        featureLog().warn("Found reversed normals on opposing cast");
        return false;
    }
    if (2 * positive < negative)
    {
        featureLog().info("Found standard normals on opposing cast");
        return true;
    }
    featureLog().warn("Cannot check standard orientation...assuming all is well");
    return true;
}

namespace detail
{

int occlusalHitWeight(double distance, double facing)
{
    // Both distance limits and a facing of exactly -0.5 still count. With facing -0.9, distance
    // 0.3 gives 0, 0.6 gives 3, 1.0 gives 2, 5.0 gives 1 and 8.0 gives 0.
    if (distance < kMinHit || distance > kMaxHit || facing > -0.5)
        return 0;
    if (distance < 0.9524999999999999)
        return 3;
    if (distance < 1.9049999999999998)
        return 2;
    return 1;
}

std::vector<Point3> collectOcclusalHits(const CObj3D& jaw, const CObj3D& opposing, const Vector3& d, double s)
{
    std::vector<Point3> occlusal;
    for (const Point3& v : jaw.points)
    {
        Point3 hit;
        double h = 0.0;
        int triangle = -1;
        if (!opposing.intersectRay(v, d, hit, h, triangle, false, false, kFarRay))
            continue;
        const Vector3 n = opposing.getFaceNormal(triangle).getNormalized() * s;
        const int weight = occlusalHitWeight(h, n.dot(d));
        // The plane fit takes a plain point list, so a weight is expressed by repeating the hit,
        // which pulls the centroid and the axes towards close contacts.
        for (int k = 0; k < weight; ++k)
            occlusal.push_back(hit);
    }
    return occlusal;
}

CoordinateFrame chooseOcclusalFrame(const CoordinateFrame& occlusal, double span, const CoordinateFrame& tip,
                                    double tipSpan)
{
    // The caller has already returned for spans of 46.99 and more, so this branch gets the range
    // where both frames have a share.
    if (span > kBlendSpan)
    {
        featureLog().info("blending tooth tips with occlusal for final plane");
        return blendOcclusalFrames(occlusal, tip, span);
    }
    if (tipSpan > kLongSpan)
        return tip;
    // Both estimates must have a span, then the longer one wins and a tie goes to the occlusal
    // frame: 20 against 30 gives the tip frame, 0 against 40 gives the zero frame.
    if (span > 0.0 && tipSpan > 0.0)
        return span < tipSpan ? tip : occlusal;
    return zeroFrame();
}

} // namespace detail

} // namespace KTV
