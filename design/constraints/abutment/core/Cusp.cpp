/*
 * Keeps the cusps of an abutment within the limits set by its core and cusp contours, then places
 * the fossa between them. The facial cusp is bounded first, the lingual cusp next because its
 * limits depend on the facial one, and the fossa last because it must fit both. Corrections are
 * written to the abutment's parameters in every mode, while penalties are added just in an
 * optimisation (mode other than 0). The fossa is worked out in a plane of facial-lingual position
 * and height, with circles for cusps and fossa and lines for the steepest walls. If the parameters
 * end up changed, the tooth unit is marked for another resolve.
 */
#include "design/constraints/abutment/core/Cusp.h"

#include "components/abutments/AbutmentComp.h"
#include "components/outputs/QuorvaneCaseComp.h"
#include "components/teeth/MarginComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "data/records/TransformParameters.h"
#include "design/constraints/OptWeightConfig.h"
#include "design/lsmcrown/DirectionRoutines.h"
#include "design/models/AbutmentCore.h"
#include "design/models/AbutmentOcclusion.h"
#include "design/models/Margin.h"
#include "geometry/curves/Circle.h"
#include "geometry/vocabulary/Line.h"
#include "services/Conversions.h"
#include "services/Logger.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

namespace KTV
{

namespace
{

// Plane form (facial-lingual, height) of a wall direction of the abutment frame.
Vector3 planeForm(const Vector3& direction)
{
    // The x component is dropped and the height changes sign, so the direction (0, 1, 0) becomes
    // (0, -1).
    return Vector3(direction.z, -direction.y, 0.0).getNormalized();
}

Point3 offset(const Point3& p, const Vector3& v, double length)
{
    return Point3(p.x + v.x * length, p.y + v.y * length, 0.0);
}

// Returns a reference to one of its arguments, so both must outlive the result. Points of equal
// height give the first.
const Point3& higher(const Point3& p, const Point3& q)
{
    return q.y > p.y ? q : p;
}

// Positive when v is turned counterclockwise from u, zero when the two are parallel.
double crossZ(const Vector3& u, const Vector3& v)
{
    return u.x * v.y - u.y * v.x;
}

// Both ends of a 0.05 grid are included; the tolerance absorbs the rounding of the steps.
constexpr double kGridStep = 0.05;
constexpr double kGridEnd = 1e-9;

} // namespace

// The buffer comes from the weights here, with 0.1 as the fallback, whereas the default
// constructor fixes it at 0.2.
Cusp::Cusp(int mode, const OptWeightConfig* weights) : AbutmentDesign("Cusp", mode, weights)
{
    runAfterInterrupt = true;
    parallelSafe = false;
    logger = std::make_shared<Logger>("morvane.zpr.constraints.cusp");
    if (weights)
        cuspBuffer = weights->getParam("Cusp", "CuspBuffer", 0.1);
}

Cusp::Cusp() : AbutmentDesign("Cusp")
{
    runAfterInterrupt = true;
    parallelSafe = false;
    cuspBuffer = 0.2;
    logger = std::make_shared<Logger>("morvane.zpr.constraints.cusp");
}

Cusp::~Cusp() = default;

void Cusp::solve()
{
    AbutmentComp* abutment = component;
    if (!abutment)
        return;
    AbutmentParameters& p = abutment->getParams();
    // This snapshot is what compareSaved measures against, so it is taken before the first write
    // through p, which refers to the abutment's own parameters.
    savedParameters = p;
    auto writeOcclusal = [&p](void (AbutmentParameters::*set)(const double&),
                              double (AbutmentParameters::*get)() const, double value)
    {
        // Writing an equal value would raise the change flags for nothing, and those flags decide
        // below whether a validation has work to do.
        if ((p.*get)() == value)
            return;
        (p.*set)(value);
        p.setModified(true);
        p.setOcclusalChanged(true);
        p.refreshModified();
    };
    auto apply = [&](void (AbutmentParameters::*set)(const double&),
                     double (AbutmentParameters::*get)() const, double value, const char* message)
    {
        writeOcclusal(set, get, value);
        abutment->setAbutmentParameters(p);
        if (mode == 0)
            logger->info(message + toString((p.*get)()));
    };
    auto penalty = [this](double x)
    {
        if (mode != 0)
            addPenalty(x);
    };

    // When the shift is not valid, a validation just centres the fossa between the cusps:
    // locations 1.0 and 3.0 give 2.0.
    if (!abutment->shiftValid() && mode == 0)
    {
        writeOcclusal(&AbutmentParameters::setFossaLocation, &AbutmentParameters::getFossaLocation,
                      (p.getCuspLocFacial() + p.getCuspLocLingual()) / 2.0);
        compareSaved();
        return;
    }
    if (mode == 0 && !p.isOcclusalChanged() && !p.isCoreChanged())
    {
        compareSaved();
        return;
    }
    resetPenalties();
    QuorvaneCaseComp* caseComp = getCaseComp();
    const double minCuspsDistance = caseComp ? caseComp->getMinCuspsDistance() : 0.6;
    AbutmentCore* core = abutment->getCore();
    AbutmentOcclusion* occlusion = abutment->getOcclusion();
    if (!core || !occlusion)
    {
        compareSaved();
        return;
    }
    core->update();
    occlusion->update();
    // The contours are copied, since occlusion is updated again below once the facial cusp may
    // have moved.
    const std::vector<Point3> first = occlusion->facialCuspContour;
    const std::vector<Point3> coreOutline = core->topContour;
    // An optimisation carries on with an empty contour. The extremes then stay 0 and setBack
    // returns 0, so the same series of penalties is still added.
    if (first.empty() && mode == 0)
    {
        compareSaved();
        return;
    }
    MarginComp* marginComp = getMarginComp();
    // Cusp locations are measured from the z of this point, so l.z is added to compare them with
    // contour points and subtracted again before a bound is stored.
    const Point3 l = marginComp && marginComp->getMarginModel()
                         ? marginComp->getMarginModel()->getFacialPoint()
                         : Point3();
    const double r = p.getCuspRadius();
    // Points of the cusp outline and the core outline are paired by index. An index without a
    // partner on both sides gives no setback.
    auto setBack = [&](const std::vector<Point3>& outline, int i)
    {
        if (outline.empty() || i < 0 || i >= static_cast<int>(outline.size()) ||
            i >= static_cast<int>(coreOutline.size()))
            return 0.0;
        return cornerOffset(coreOutline[static_cast<std::size_t>(i)], outline[static_cast<std::size_t>(i)],
                            r);
    };

    // Facial bounds.
    double zMin = 0.0, zMax = 0.0;
    int i = -1, j = -1;
    findMinZ(first, zMin, i);
    const double lo = setBack(first, i) + zMin;
    // The penalty is taken before the correction and starts two buffers inside the bound. With a
    // bound of 1.0 and a buffer of 0.1, a cusp at 1.1 costs 0.1 and stays, while one at 0.9 costs
    // 0.3 and is moved to 1.0.
    penalty(std::max(0.0, 2.0 * cuspBuffer + lo - (p.getCuspLocFacial() + l.z)));
    if (lo > p.getCuspLocFacial() + l.z)
        apply(&AbutmentParameters::setCuspLocFacial, &AbutmentParameters::getCuspLocFacial, lo - l.z,
              "Adjusted parameter: _CuspLocFacial=");
    findMaxZ(first, zMax, j);
    double hi = zMax - setBack(first, j);
    const std::string kind = abutment->getToothClass();
    const bool twoCusps = kind == "molar" || kind == "bicuspid";
    // Room is kept for the lingual cusp, which has to stand at least this far behind. The upper
    // bound is applied after the lower one and so wins if the two conflict.
    if (twoCusps)
        hi -= minCuspsDistance;
    penalty(std::max(0.0, p.getCuspLocFacial() + l.z - (hi - cuspBuffer)));
    if (p.getCuspLocFacial() + l.z > hi)
        apply(&AbutmentParameters::setCuspLocFacial, &AbutmentParameters::getCuspLocFacial, hi - l.z,
              "Adjusted parameter: _CuspLocFacial=");

    if (twoCusps)
    {
        // The lingual cusp may not lie on the facial side of the facial cusp. It is pulled level
        // first, and the bounds from its own contour are applied afterwards.
        penalty(std::max(0.0, p.getCuspLocFacial() - p.getCuspLocLingual() + cuspBuffer));
        if (p.getCuspLocFacial() > p.getCuspLocLingual())
            apply(&AbutmentParameters::setCuspLocLingual, &AbutmentParameters::getCuspLocLingual,
                  p.getCuspLocFacial(), "Adjusted parameter: _CuspLocLingual=");
        // The lingual contour is read after this update so that it reflects the corrections made
        // above.
        occlusion->update();
        const std::vector<Point3> second = occlusion->lingualCuspContour;
        if (second.empty() && mode == 0)
        {
            compareSaved();
            return;
        }
        // Starting from the facial extremes gives an optimisation usable bounds when the lingual
        // contour is empty.
        double zMin2 = zMin, zMax2 = zMax;
        int k = -1, m = -1;
        findMinZ(second, zMin2, k);
        const double lo2 = (first.empty() ? 0.0 : setBack(second, k)) + zMin2 + minCuspsDistance;
        penalty(std::max(0.0, lo2 + cuspBuffer - (p.getCuspLocLingual() + l.z)));
        if (lo2 > p.getCuspLocLingual() + l.z)
            apply(&AbutmentParameters::setCuspLocLingual, &AbutmentParameters::getCuspLocLingual, lo2 - l.z,
                  "Adjusted parameter: _CuspLocLingual=");
        findMaxZ(second, zMax2, m);
        const double hi2 = zMax2 - (first.empty() ? 0.0 : setBack(second, m));
        penalty(std::max(0.0, p.getCuspLocLingual() + l.z - (hi2 - 2.0 * cuspBuffer)));
        if (p.getCuspLocLingual() + l.z > hi2)
            apply(&AbutmentParameters::setCuspLocLingual, &AbutmentParameters::getCuspLocLingual, hi2 - l.z,
                  "Adjusted parameter: _CuspLocLingual=");
        if (!placeFossa(p))
        {
            compareSaved();
            return;
        }
    }
    abutment->setAbutmentParameters(p);
    compareSaved();
    logger->debug(name + " - TOTAL PENALTY =" + toString(totalPenalty()));
}

// Tries placements in order of preference: the lowest grid row that fits, then cases decided by
// the gap between the walls, then contact with one cusp and the opposite wall. The fossa height is
// the bottom of its circle, so the centre lies rf higher. False is returned just when the cusps
// are too close and no resting position exists.
bool Cusp::placeFossa(AbutmentParameters& p)
{
    QuorvaneCaseComp* caseComp = getCaseComp();
    const double rf = caseComp ? caseComp->getFossaRadius() : 0.794;
    const double r = p.getCuspRadius();
    const double r2 = r + rf;
    const double locF = p.getCuspLocFacial(), locL = p.getCuspLocLingual();
    const double hF = p.getCuspHeightFacial(), hL = p.getCuspHeightLingual();
    const double fh = p.getFossaHeight();
    auto store = [&](double x, double y)
    {
        p.setFossaLocation(x);
        p.setFossaHeight(y);
        if (mode == 0)
            logger->info("Adjusted parameter: _FossaHeight=" + toString(p.getFossaHeight()));
    };
    // A fossa resting on both cusps, when there is one; otherwise the fossa stays.
    auto storeResting = [&]()
    {
        double x = 0.0, y = 0.0;
        if (restingFossa(p, x, y))
            store(x, y);
    };

    Point3 o1, o2, o3, o4, p0;
    Vector3 a, b, a0;
    const bool parallel = computeFossaGeometry(p, o1, o2, o3, o4, a, b, p0, a0);
    Vector3 wallA, wallB;
    wallDirections(p, wallA, wallB);
    const double dCusp = std::hypot(locL - locF, hL - hF);
    const double minCusp = std::min(hF, hL);

    // Rows rise from the current fossa height to the lower cusp, and the first one with a fit is
    // taken. Its location is the mean of the fitting columns, so fits at 1.00, 1.05 and 1.10 give
    // 1.05. A fossa already above the lower cusp skips the scan.
    for (int row = 0; fh + row * kGridStep <= minCusp + kGridEnd; ++row)
    {
        const double y = fh + row * kGridStep;
        double sum = 0.0;
        int count = 0;
        for (int col = 0; locF + col * kGridStep <= locL + kGridEnd; ++col)
        {
            const double x = locF + col * kGridStep;
            if (fossaFits(p, wallA, wallB, x, y))
            {
                sum += x;
                ++count;
            }
        }
        if (count > 0)
        {
            store(sum / count, y);
            return true;
        }
    }

    // Between parallel walls the fossa is too wide when its diameter exceeds the gap from o1 to
    // o2, for example 1.588 for a radius of 0.794. With inclined walls the two cusp circles must
    // also overlap, which is the test 2r > dCusp.
    const bool tooClose =
        parallel ? 2.0 * rf > o1.distance(o2)
                 : b.dot(Vector3(o3, p0)) < 0.0 && a.dot(Vector3(o4, p0)) < 0.0 && 2.0 * r > dCusp;
    if (tooClose)
    {
        double x = 0.0, y = 0.0;
        if (!restingFossa(p, x, y))
            return false;
        store(x, y);
        return true;
    }
    // Between parallel walls with enough room the fossa is centred and its height is left alone.
    if (parallel && dCusp >= 2.0 * rf)
    {
        p.setFossaLocation((locF + locL) / 2.0);
        return true;
    }
    if (!parallel && a.x <= 0.0 && b.x >= 0.0 && b.dot(Vector3(o3, p0)) >= 0.0 &&
        a.dot(Vector3(o4, p0)) >= 0.0)
    {
        const Line axis(Vector3(p0, a0), p0);
        if (std::fabs(a0.y - p0.y) > 1e-12)
        {
            // This is the share of the way from p0 to a0 at which the axis reaches the height of
            // the fossa centre. With y values of 2 and 4 and a centre at 3, t is 0.5. A level axis
            // has no such point and falls through to the cases below.
            const double t = (fh + rf - p0.y) / (a0.y - p0.y);
            p.setFossaLocation(axis.getPointAt(t).x);
            return true;
        }
    }

    // Against the higher cusp: the lingual one's wall when the facial cusp is at least as high.
    const bool lingualSide = hF >= hL;
    const Point3 cF(locF, hF - r, 0.0), cL(locL, hL - r, 0.0);
    // A fossa centred on k touches that cusp, since r2 is the sum of both radii. The line w is the
    // wall tangent to the other cusp, shifted outwards by the fossa radius, so a crossing of k and
    // w is a centre that touches both.
    const Circle k(lingualSide ? cL : cF, r2);
    const Vector3 t = lingualSide ? b : a;
    const Line w(t, lingualSide ? o3 : o4);
    const double s = lingualSide ? locL : locF;
    const double hs = lingualSide ? hL : hF;
    auto taken = [lingualSide](const Point3& q1, const Point3& q2) -> Point3
    { return lingualSide ? (q1.x <= q2.x ? q1 : q2) : (q1.x >= q2.x ? q1 : q2); };
    auto beyond = [lingualSide, s](double x) { return lingualSide ? x > s : x < s; };
    auto horizontal = [](double y) { return Line(Vector3(1.0, 0.0, 0.0), Point3(0.0, y, 0.0)); };

    Point3 q1, q2;
    if (k.intersect(w, q1, q2))
    {
        const Point3 q = higher(q1, q2);
        Point3 t1, t2;
        Circle(q, rf).tangentPointsAlong(t, &t1, &t2);
        const Point3 tangent = t1.x <= t2.x ? t1 : t2;
        // The points o1 and o2 mark where the walls leave the cusp circles. Contact above that
        // height is on the cusp and not on its wall, so a fossa resting on both cusps is tried
        // instead. If there is none, the fossa stays and the result is still true.
        if (tangent.y > (lingualSide ? o1.y : o2.y))
        {
            storeResting();
            return true;
        }
        if (beyond(q.x) || q.y - rf >= fh)
        {
            store(q.x, q.y - rf);
            return true;
        }
        if (fh > hs)
        {
            store(s, hs);
            return true;
        }
        // The crossing lies below the wanted height, so the centre slides along k to the level fh
        // + rf. The fossa then keeps its height and just its location changes.
        Point3 h1, h2;
        if (!k.intersect(horizontal(fh + rf), h1, h2))
        {
            logger->info("Cusps constraint: INVALID GEOMETRY");
            store(s, hs - rf - r);
            return true;
        }
        const Point3 h = taken(h1, h2);
        store(h.x, h.y - rf);
        return true;
    }
    // Here k and w do not meet, so rows are tried upwards from the current height while they stay
    // below the lower cusp.
    for (int row = 0; row < 100000 && fh + row * kGridStep < minCusp; ++row)
    {
        const double y = fh + row * kGridStep;
        const Line level = horizontal(y + rf);
        // A level wall has no single crossing with a level line, and the division below would
        // fail.
        if (std::fabs(t.y) < 1e-12)
            break;
        const Point3 cross = w.getPointAt((y + rf - w.getOrigin().y) / t.y);
        double x = cross.x;
        Point3 h1, h2;
        // When the cusp circle reaches this level too, the middle between wall and cusp is tried:
        // 1.2 and 1.8 give 1.5.
        if (k.intersect(level, h1, h2))
            x = (cross.x + taken(h1, h2).x) / 2.0;
        if (fossaFits(p, wallA, wallB, x, y))
        {
            store(x, y + kGridStep);
            return true;
        }
    }
    storeResting();
    return true;
}

// Tilts the POI by the draft angle to either side. The order matters to computeFossaGeometry,
// which pairs the wall of +draft with the lingual cusp and that of -draft with the facial one.
// Neutral parameters stand in when there is no transform.
void Cusp::wallDirections(const AbutmentParameters& parameters, Vector3& wallA, Vector3& wallB)
{
    const TransformParameters* tp = component ? component->getTransformParameters() : nullptr;
    const Vector3 poi = component ? component->getLocalPoi() : Vector3(0.0, 1.0, 0.0);
    const TransformParameters neutral;
    const TransformParameters& t = tp ? *tp : neutral;
    const double draft = parameters.getPoiDraft();
    wallA = maxTiltedDirection(poi, t.getCenterFl(), t.getCenterMd(), t.getAngleFl(), t.getAngleMd(),
                               t.getHexRotation(), draft);
    wallB = maxTiltedDirection(poi, t.getCenterFl(), t.getCenterMd(), t.getAngleFl(), t.getAngleMd(),
                               t.getHexRotation(), -draft);
}

// Each exit of solve after the snapshot passes through here. The flag is just raised, never
// cleared, so a run without changes leaves a pending resolve in place.
void Cusp::compareSaved()
{
    if (!component || component->getParams().equals(savedParameters))
        return;
    if (ToothUnitComp* unit = getToothUnitComp())
        unit->setNeedsResolve(true);
}

// The first point replaces whatever value was passed in, and later ones must be strictly lower, so
// the first of equal minima is kept. An empty list leaves value and index untouched, which solve
// relies on for its defaults.
void Cusp::findMinZ(const std::vector<Point3>& points, double& value, int& index)
{
    for (std::size_t k = 0; k < points.size(); ++k)
        if (k == 0 || points[k].z < value)
        {
            value = points[k].z;
            index = static_cast<int>(k);
        }
}

void Cusp::findMaxZ(const std::vector<Point3>& points, double& value, int& index)
{
    for (std::size_t k = 0; k < points.size(); ++k)
        if (k == 0 || points[k].z > value)
        {
            value = points[k].z;
            index = static_cast<int>(k);
        }
}

// Gives the distance a corner rounded with the given radius takes up along its edge, r * tan(half
// the turning angle). For dz / d = 0.5 the arcsine is 30 degrees, half the rest is 30 degrees, and
// a radius of 0.5 gives 0.289. The early return also prevents a division by zero for coinciding
// points, and the cap at 1.0 keeps rounding out of the arcsine.
double Cusp::cornerOffset(const Point3& corePoint, const Point3& outlinePoint, double radius)
{
    const double dz = std::fabs(outlinePoint.z - corePoint.z);
    if (dz < 1e-6)
        return 0.0;
    const double d = corePoint.distance(outlinePoint);
    return std::tan((M_PI / 2.0 - std::asin(std::min(1.0, dz / d))) / 2.0) * radius;
}

// Returns true for parallel walls, and then p0 and a0 are not set, so callers may read them just
// after a false result. The points o1 and o2 lie on the cusp circles, while o3 and o4 lie further
// out by the fossa radius, where a fossa touching the wall has its centre.
bool Cusp::computeFossaGeometry(const AbutmentParameters& parameters, Point3& o1, Point3& o2, Point3& o3,
                                Point3& o4, Vector3& a, Vector3& b, Point3& p0, Vector3& a0)
{
    Vector3 wallA, wallB;
    wallDirections(parameters, wallA, wallB);
    a = planeForm(wallA);
    b = planeForm(wallB);
    const double rf = getCaseComp() ? getCaseComp()->getFossaRadius() : 0.794;
    const double r = parameters.getCuspRadius();
    const Point3 cF(parameters.getCuspLocFacial(), parameters.getCuspHeightFacial() - r, 0.0);
    const Point3 cL(parameters.getCuspLocLingual(), parameters.getCuspHeightLingual() - r, 0.0);
    // The two normals turn opposite ways so that each points from its cusp towards the other. For
    // walls of (0, -1), pF is (-1, 0) and pL is (1, 0).
    const Vector3 pF = Vector3(a.y, -a.x, 0.0).getNormalized();
    const Vector3 pL = Vector3(-b.y, b.x, 0.0).getNormalized();
    o1 = offset(cF, pL, r);
    o2 = offset(cL, pF, r);
    o3 = offset(cF, pL, r + rf);
    o4 = offset(cL, pF, r + rf);
    if (std::fabs(crossZ(a, b)) > 0.001)
    {
        p0 = Line(b, o3).intersect(Line(a, o4));
        a0 = Line(a, o1).intersect(Line(b, o2));
        return false;
    }
    return true;
}

// The slope from a cusp down to the fossa is an internal tangent of their circles, and it may not
// be steeper than the wall allows on that side. Overlapping circles have no such tangent and
// therefore do not fit. A slope exactly along the wall is accepted.
bool Cusp::fossaFits(const AbutmentParameters& parameters, const Vector3& wallA, const Vector3& wallB,
                     double x, double y)
{
    const Vector3 a = planeForm(wallA);
    const Vector3 b = planeForm(wallB);
    const double rf = getCaseComp() ? getCaseComp()->getFossaRadius() : 0.794;
    const double r = parameters.getCuspRadius();
    const Circle fossa(Point3(x, y + rf, 0.0), rf);
    const Circle facial(Point3(parameters.getCuspLocFacial(), parameters.getCuspHeightFacial() - r, 0.0), r);
    const Circle lingual(Point3(parameters.getCuspLocLingual(), parameters.getCuspHeightLingual() - r, 0.0),
                         r);
    Point3 t1, t2, h;
    if (!facial.internalTangentPoints(fossa, t1, t2, h))
        return false;
    Point3 t = higher(t1, t2);
    if (h.y > t.y || crossZ(b, Vector3(t, h).getNormalized()) < 0.0)
        return false;
    if (!lingual.internalTangentPoints(fossa, t1, t2, h))
        return false;
    t = higher(t1, t2);
    return !(crossZ(a, Vector3(t, h).getNormalized()) > 0.0);
}

// Finds the fossa that touches both cusps by crossing two circles of radius r + rf, with the
// facial cusp as origin, and taking the upper crossing. For cusps of equal height 2.0 apart, r =
// 0.5 and rf = 0.794, the crossing is 0.821 up, so the fossa bottom lies 0.473 below the cusp
// tips. Cusps more than 2.588 apart have no crossing, and x and y stay as they were.
bool Cusp::restingFossa(const AbutmentParameters& parameters, double& x, double& y)
{
    const double rf = getCaseComp() ? getCaseComp()->getFossaRadius() : 0.794;
    const double r = parameters.getCuspRadius();
    const double r2 = r + rf;
    const double locF = parameters.getCuspLocFacial(), hF = parameters.getCuspHeightFacial();
    const Circle facial(Point3(0.0, 0.0, 0.0), r2);
    const Circle lingual(
        Point3(parameters.getCuspLocLingual() - locF, parameters.getCuspHeightLingual() - hF, 0.0), r2);
    Point3 p1, p2;
    if (!facial.intersect(lingual, p1, p2))
        return false;
    const Point3 top = higher(p1, p2);
    x = locF + top.x;
    y = hF - r - rf + top.y;
    return true;
}

} // namespace KTV
