/*
 * Rebuilds a crown's surfaces on demand and supplies the geometry helpers for shaping them.
 * update() asks needsUpdate(), which looks at the parameter flag and compares the margin and the
 * transforms with snapshots from the last rebuild. When a rebuild is due, the virtual
 * computeSurfaces() and then computePolyData() run, and the snapshots are renewed afterwards.
 * Margin geometry enters the crown frame through getMarginFrame(), which relies on the same
 * snapshots. The detail functions work only on their arguments: they clamp parameters, round
 * sections and measure angles and radii.
 */
#include "design/models/Crown.h"

#include "design/models/Margin.h"
#include "geometry/curves/CubicSpline.h"
#include "geometry/mesh/TriangleMesh.h"
#include "geometry/nurbs/ApproximatedCurve.h"
#include "geometry/nurbs/InterpolatedCurve.h"
#include "geometry/nurbs/NurbsBasis.h"
#include "geometry/vocabulary/PointMatrix.h"
#include "geometry/vocabulary/PointVector.h"
#include "geometry/vtk/VtkConversions.h"
#include "services/Logger.h"

#include <vtkPolyData.h>

#include <algorithm>
#include <cmath>
#include <istream>

namespace KTV
{

namespace
{

XForm inverseOf(const XForm& m)
{
    // The cast selects the matrix operator!, and its result is wrapped back into an XForm.
    return XForm(!static_cast<const Matrix<double>&>(m));
}

// Unit horizontal direction from p toward g; zero when g lies above or below p.
Vector3 horizontalToward(const Point3& p, const Point3& g)
{
    return Vector3(g.x - p.x, 0.0, g.z - p.z).getNormalized();
}

Point3 cejPoint(const Triplet& p, const CrownParameters& c)
{
    // Scales about the y axis and shifts along it. With widths 0.9 and 0.8 and a delta height of
    // 0.5, (2, 1, 3) becomes (1.8, 0.5, 2.4).
    return Point3(p.x * c.getCejWidthMd(), p.y - c.getCejDeltaHeight(), p.z * c.getCejWidthFl());
}

} // namespace

// partner is kept as a raw pointer and the defaulted destructor does not release it, so its
// lifetime is the caller's concern.
Crown::Crown(Crown* partner)
    : polyData(vtkSmartPointer<vtkPolyData>::New()), partner(partner),
      m_logger(std::make_shared<Logger>("morvane.models.crown"))
{
}

Crown::~Crown() = default;

// Returns 0 whether or not anything was rebuilt, so the result does not tell the two cases apart.
int Crown::update()
{
    if (!needsUpdate())
        return 0;
    m_logger->debug("+++++ Crown Model: recompute geometry");
    valid = true;
    // The surfaces are stored before computePolyData() runs, so that override can read them from
    // the member.
    surfaces = computeSurfaces();
    computePolyData();
    // Cleared only after the build; a flag left set would make needsUpdate() report true on every
    // later call.
    parameters.setModified(false);
    // A subclass may be due without a margin (its own marks).
    if (margin)
    {
        // The snapshots are renewed after computeSurfaces(), because getMarginFrame() compares
        // against them during the build. Renewing them first would hide a moved margin and leave
        // the old frame in use.
        marginParameters = margin->parameters;
        if (TransformParameters* watched = margin->getTransformSource())
            marginTransform = *watched;
    }
    storeTransformParameters();
    return 0;
}

bool Crown::needsUpdate()
{
    // Without a margin the base crown is never due, so getSurfaces() then returns whatever is
    // already stored.
    if (!margin)
        return false;
    if (parameters.isModified() || margin->changedSince(marginParameters))
        return true;
    TransformParameters* watched = margin->getTransformSource();
    if (watched && *watched != marginTransform)
        return true;
    return transformChanged();
}

void Crown::setCrownParameters(const CrownParameters& source)
{
    parameters.assign(source);
}

void Crown::setMargin(Margin* source)
{
    margin = source;
    if (margin && margin->getTransformSource())
        marginTransform = *margin->getTransformSource();
}

std::vector<NurbsSurf> Crown::getSurfaces()
{
    update();
    return surfaces;
}

void Crown::getControlPointMatrices(std::vector<PointMatrix>& out)
{
    out.clear();
    // getSurfaces() returns a copy, which the loop keeps alive until it ends; it also brings the
    // crown up to date first.
    for (const NurbsSurf& surface : getSurfaces())
    {
        const NurbsSurf::ControlNet net = surface.getControlPoints();
        const unsigned rows = static_cast<unsigned>(net.size());
        const unsigned cols = rows ? static_cast<unsigned>(net.front().size()) : 0u;
        PointMatrix matrix(rows, cols);
        // The first row sets the width of the matrix. A longer row is cut off, and a shorter one
        // leaves its last cells as the matrix constructor set them.
        for (unsigned r = 0; r < rows; ++r)
            for (unsigned c = 0; c < cols && c < net[r].size(); ++c)
                matrix.getPoint(r, c) = net[r][c].toPoint3();
        out.push_back(matrix);
    }
}

void Crown::getEmergenceAngles(double& facial, double& lingual, double& left, double& right)
{
    facial = getEmergenceAngle(0.0);
    // With no margin the three fractions stay 0, so all four angles are taken at the same curve
    // parameter.
    double crossings[3] = {0.0, 0.0, 0.0};
    if (margin)
    {
        // Brings the margin up to date before its crossing fractions are read; they are used in
        // the order lingual, left, right.
        margin->update();
        std::copy(margin->crossingFractions, margin->crossingFractions + 3, crossings);
    }
    lingual = getEmergenceAngle(crossings[0]);
    left = getEmergenceAngle(crossings[1]);
    right = getEmergenceAngle(crossings[2]);
}

Point3 Crown::getFirstReferencePoint()
{
    return getFacialCuspTip();
}

Point3 Crown::getLeftContactPoint()
{
    // Half the width goes to the negative x side and the height is negated. Width 8, height 5 and
    // depth 0.2 give (-4, -5, 0.2).
    return Point3(-parameters.getContactWidthMd() / 2.0, -parameters.getContactHeightLeft(),
                  parameters.getContactDepthLeft());
}

Point3 Crown::getRightContactPoint()
{
    return Point3(parameters.getContactWidthMd() / 2.0, -parameters.getContactHeightRight(),
                  parameters.getContactDepthRight());
}

void Crown::getMarginExtremePoints(std::vector<Point3>& out)
{
    out.clear();
    if (!margin)
        return;
    const XForm m(inverseOf(getTransform()), margin->getTransform());
    // The order facial, right, lingual, left is a contract: detail::adjustContactAreas() picks its
    // reference points by these indices. Without a margin the list stays empty, which that
    // function treats as nothing to adjust.
    out.push_back(margin->getTransformedFacialPoint(m));
    out.push_back(margin->getTransformedRightPoint(m));
    out.push_back(margin->getTransformedLingualPoint(m));
    out.push_back(margin->getTransformedLeftPoint(m));
}

NurbsCurve Crown::getMarginCurve(int n)
{
    std::vector<Point3> points;
    if (margin)
    {
        margin->getMarginPoints(points, getMarginFrame());
        Margin::resamplePoints(points, 1.0);
    }
    // A degree-2 curve with n control points needs n + 3 knots, so n = 8 gives 11.
    std::vector<double> knots(static_cast<std::size_t>(std::max(n, 0) + 3));
    makeClampedUniformKnots(2, knots);
    // The least-squares fit needs more samples than control points; a margin without enough
    // points gives a curve collapsed onto its centroid so the crown still builds.
    if (static_cast<int>(points.size()) <= n)
    {
        // All n control points sit on the mean of the samples, or on the origin when there are
        // none. Degree and knot count match the fitted case, so callers can treat both results
        // alike.
        Point3 centre(0.0, 0.0, 0.0);
        for (const Point3& p : points)
            centre = centre + p;
        if (!points.empty())
            centre = centre / static_cast<double>(points.size());
        return NurbsCurve(2, knots, std::vector<Point4>(static_cast<std::size_t>(n), Point4(centre)));
    }
    // Repeats the first point to close the loop. This comes after the count check, so the
    // duplicate does not count as a sample.
    points.push_back(points.front());
    return ApproximatedCurve(2, n, PointVector(points), nullptr, &knots);
}

NurbsCurve Crown::toCejCurve(const NurbsCurve& marginCurve)
{
    std::vector<Point4> points;
    for (const Point4& p : marginCurve.controlPoints())
        points.emplace_back(cejPoint(p.toPoint3(), parameters));
    // Degree and knots carry over because the mapping is affine: with equal weights, moving the
    // control points moves the whole curve in the same way.
    return NurbsCurve(marginCurve.getDegree(), marginCurve.getKnots(), points);
}

void Crown::toCejPoints(const std::vector<Point3>& in, std::vector<Point3>& out)
{
    // Collected in a separate vector, so in and out may be the same object.
    std::vector<Point3> mapped;
    mapped.reserve(in.size());
    for (const Point3& p : in)
        mapped.push_back(cejPoint(p, parameters));
    out = mapped;
}

// Makes the two curves compatible, then pairs their control points by index.
// computeShoulderPoints() turns each pair into one point of the lower and one of the upper
// shoulder curve, which are returned in that order.
void Crown::makeShoulderCurves(const NurbsCurve& marginCurve, const NurbsCurve& sectionCurve,
                               std::vector<NurbsCurve>& out)
{
    out.clear();
    NurbsCurve low = marginCurve;
    NurbsCurve high = sectionCurve;
    const int degree = std::max(low.getDegree(), high.getDegree());
    low.elevateDegree(degree);
    high.elevateDegree(degree);
    std::vector<double> all, missing;
    // Each curve receives the knots that only the other one has. For degree 2, interior knots 0.5
    // and 0.25 become 0.25 and 0.5 in both, giving five control points each. Without this step
    // equal indices would not belong together.
    mergeKnots(all, low.getKnots(), high.getKnots());
    low.insertKnots(subtractKnots(missing, all, low.getKnots()));
    missing.clear();
    high.insertKnots(subtractKnots(missing, all, high.getKnots()));

    const std::vector<Point4>& m = low.controlPoints();
    const std::vector<Point4>& s = high.controlPoints();
    // Only the margin curve's control points count here; their mean is the point toward which the
    // shoulder is inset.
    Point3 centroid(0.0, 0.0, 0.0);
    for (const Point4& p : m)
        centroid = centroid + p.toPoint3();
    if (!m.empty())
        centroid = centroid / static_cast<double>(m.size());

    std::vector<Point4> lows, highs;
    for (std::size_t i = 0; i < m.size() && i < s.size(); ++i)
    {
        Point3 a, b;
        computeShoulderPoints(m[i].toPoint3(), s[i].toPoint3(), centroid, a, b);
        lows.emplace_back(a);
        highs.emplace_back(b);
    }
    out.emplace_back(low.getDegree(), low.getKnots(), lows);
    // After the merge both curves share degree and knots, so those of low serve for the upper
    // curve too.
    out.emplace_back(low.getDegree(), low.getKnots(), highs);
}

// Places two points near the line from margin point p to section point q: low on the line, and
// high further along it and shifted sideways toward the centroid. With the default sizes, p = (5,
// 0, 0), q = (5, -2, 0) and the centroid at the origin, low is (5, -0.07, 0) and high is (4.9,
// -0.4, 0).
void Crown::computeShoulderPoints(const Point3& p, const Point3& q, const Point3& centroid, Point3& low,
                                  Point3& high)
{
    // Since y grows toward the root, this means q does not rise above the margin. There is no room
    // for a shoulder, so both points pass through unchanged.
    if (q.y >= p.y)
    {
        low = p;
        high = q;
        return;
    }
    double lowStep = shoulderTransitionHeight;
    double inset = shoulderWidth;
    double highStep = shoulderHeight;
    const double gap = shoulderArea;
    const double rise = p.y - q.y;
    if (highStep + gap / 2.0 > rise)
    {
        // Shrinks the three sizes together so the shoulder keeps its proportions on a short rise.
        // With the defaults and a rise of 0.2 the scale is 0.5, giving 0.035, 0.05 and 0.2.
        const double scale = rise / (highStep + gap / 2.0);
        lowStep *= scale;
        inset *= scale;
        highStep *= scale;
    }
    const Vector3 h = horizontalToward(p, centroid) * inset;
    const Vector3 d = Vector3(p, q).getNormalized();
    low = p + d * lowStep;
    const Point3 b = p + d * highStep;
    // The double cross product gives the direction perpendicular to d in the plane of h and d. It
    // comes out pointing away from h, so the test below turns it toward the centroid side.
    Vector3 e = h.cross(d).getNormalized().cross(d).getNormalized();
    if (h.dot(e) < 0.0)
        e = -e;
    high = b + e * inset;
}

void Crown::offsetPoints(const std::vector<Point3>& in, std::vector<Point3>& out)
{
    Point3 sum(0.0, 0.0, 0.0);
    for (const Point3& p : in)
        sum = sum + p;
    // Gathered separately so that in and out may be the same vector. With the default sizes each
    // point moves by -0.4 in y.
    std::vector<Point3> moved;
    moved.reserve(in.size());
    for (const Point3& p : in)
    {
        const Vector3 v = horizontalToward(p, sum);
        moved.emplace_back(p.x + v.x * shoulderWidth, p.y - shoulderHeight - shoulderArea / 2.0,
                           p.z + v.z * shoulderWidth);
    }
    out = moved;
}

// Recomputes the cached frame only while a transform differs from its snapshot. The snapshots are
// renewed in update() and not here, so calls made during a rebuild keep recomputing until it
// finishes. Without a margin the last frame is returned.
XForm Crown::getMarginFrame()
{
    if (margin)
    {
        TransformParameters* watched = margin->getTransformSource();
        if ((watched && *watched != marginTransform) || transformChanged())
            marginFrame = XForm(inverseOf(getTransform()), margin->getTransform());
    }
    return marginFrame;
}

std::istream& readCrownAndMarginParameters(std::istream& stream, Crown& crown)
{
    // The crown record comes first in the stream. Both go into local records before anything is
    // assigned, and the stream state is left for the caller to test on the returned stream.
    CrownParameters crownRecord;
    MarginParameters marginRecord;
    stream >> crownRecord;
    stream >> marginRecord;
    crown.setCrownParameters(crownRecord);
    if (crown.margin)
        crown.margin->parameters = marginRecord;
    // The crown's snapshot receives the same record as the margin, so the two agree after a read.
    crown.marginParameters = marginRecord;
    return stream;
}

namespace detail
{

// Example with an identity frame and s = (5, 0, 0): t = (0, 1, 0) gives w = (0, -1, 0), which is
// 90 degrees from the radial direction, so the result is 0. A tangent of (-1, 1, 0) gives w = (1,
// -1, 0), an angle of 45 and a result of 45.
double emergenceAngle(const XForm& marginFrame, const Point3& s, const Vector3& t)
{
    const XForm toMargin = inverseOf(marginFrame);
    const Point3 p = toMargin.transformPoint(s);
    // The tangent points toward the margin, so it is negated to run up the crown. Being a
    // direction, it is rotated and not translated.
    const Vector3 w = toMargin.rotate(-t);
    // The plane through p, the y axis and the origin; w projected into it.
    const Vector3 normal = Vector3(p).cross(Vector3(0.0, 1.0, 0.0)).getNormalized();
    const Vector3 inPlane = w - normal * w.dot(normal);
    const Vector3 radial(p.x, 0.0, p.z);
    return 90.0 - radial.angle(inPlane);
}

void gridsToPolyData(const std::vector<PointMatrix>& grids, vtkPolyData* pd)
{
    if (!pd)
        return;
    pd->Initialize();
    pointMatricesToPolyData(grids, {}, false, pd);
    // Marks the data as changed so that VTK filters and mappers using it run again.
    pd->Modified();
}

bool clampField(CrownParameters& out, double (CrownParameters::*get)() const,
                void (CrownParameters::*set)(const double&), double lo, double hi, const char* name,
                std::string& report)
{
    const double value = (out.*get)();
    // Both limits are inclusive: a value equal to lo or hi is neither written nor reported.
    if (value < lo)
    {
        (out.*set)(lo);
        report += std::string(" ") + name + " is min clamped : ";
        return true;
    }
    if (value > hi)
    {
        (out.*set)(hi);
        report += std::string(" ") + name + " is max clamped : ";
        return true;
    }
    return false;
}

bool clampFields(CrownParameters& out, const std::vector<ClampRow>& rows, std::string& report)
{
    bool changed = false;
    for (const ClampRow& row : rows)
        changed |= clampField(out, row.get, row.set, row.lo, row.hi, row.name, report);
    return changed;
}

std::vector<ClampRow> roundingClampRows()
{
    using C = CrownParameters;
    return {{&C::getLingualLeftRound, &C::setLingualLeftRound, 0.0, 1.0, "LingualLeftRound"},
            {&C::getFacialLeftRound, &C::setFacialLeftRound, 0.0, 1.0, "FacialLeftRound"},
            {&C::getLingualRightRound, &C::setLingualRightRound, 0.0, 1.0, "LingualRightRound"},
            {&C::getFacialRightRound, &C::setFacialRightRound, 0.0, 1.0, "FacialRightRound"}};
}

bool limitCuspWidth(CrownParameters& out, std::string& report)
{
    // A contact width of 8 allows a cusp width up to 8.8, so 9 is cut to 8.8. The contact width
    // must have its final value before this runs.
    if (out.getCuspWidthMd() <= 1.1 * out.getContactWidthMd())
        return false;
    out.setCuspWidthMd(1.1 * out.getContactWidthMd());
    report += "cusp width adjusted : ";
    return true;
}

bool adjustContactAreas(CrownParameters& out, const std::vector<Point3>& reference, std::string& report)
{
    if (reference.size() < 4)
        return false;
    struct Side
    {
        std::size_t index;
        double (CrownParameters::*height)() const;
        void (CrownParameters::*setHeight)(const double&);
        double (CrownParameters::*area)() const;
        void (CrownParameters::*setArea)(const double&);
        const char* text;
    };
    // The indices follow the order of the reference points, while the row order sets the order of
    // the messages in the report.
    static const Side sides[] = {
        {0, &CrownParameters::getContactHeightFacial, &CrownParameters::setContactHeightFacial,
         &CrownParameters::getFacialContactArea, &CrownParameters::setFacialContactArea,
         "facial contact height adjusted : "},
        {2, &CrownParameters::getContactHeightLingual, &CrownParameters::setContactHeightLingual,
         &CrownParameters::getLingualContactArea, &CrownParameters::setLingualContactArea,
         "lingaul contact height adjusted : "},
        {1, &CrownParameters::getContactHeightRight, &CrownParameters::setContactHeightRight,
         &CrownParameters::getRightContactArea, &CrownParameters::setRightContactArea,
         "right contact height adjusted : "},
        {3, &CrownParameters::getContactHeightLeft, &CrownParameters::setContactHeightLeft,
         &CrownParameters::getLeftContactArea, &CrownParameters::setLeftContactArea,
         "left contact height adjusted : "},
    };
    bool changed = false;
    for (const Side& side : sides)
    {
        const double y = reference[side.index].y;
        // The contact centre lies at y = -height, so its lower edge is at -height + area / 2. d is
        // negative when that edge is nearer the root than the reference point, by the amount of
        // the overlap.
        const double d = (out.*side.height)() - (out.*side.area)() / 2.0 + y;
        if (d < 0.0)
        {
            // Height 3, area 2 and y = -2.5 give d = -0.5, so the area becomes 1.5 and the height
            // 3.25. The lower edge lands on -2.5 and the upper edge stays at -4. When the 0.1
            // floor applies, the lower edge still meets the point but the upper edge moves.
            const double area = std::max(0.1, (out.*side.area)() + d);
            (out.*side.setArea)(area);
            (out.*side.setHeight)(area / 2.0 - y);
            report += side.text;
            changed = true;
        }
    }
    return changed;
}

std::vector<Point3> roundedPolygon(const CrownParameters& c, const Point3& rightFacial,
                                   const Point3& rightLingual, const Point3& leftLingual,
                                   const Point3& leftFacial, const Point3& facial, const Point3& right,
                                   const Point3& lingual, const Point3& left)
{
    // r is the weight of the side middle: 0 puts both points of a corner on the corner itself, and
    // 1 puts them on the middles. With r = 0.4, a middle at x = 0 and a corner at x = 5 give x =
    // 3.
    auto mix = [](double r, const Point3& m, const Point3& corner)
    { return Point3(r * m + (1.0 - r) * corner); };
    const double rFR = c.getFacialRightRound(), rLR = c.getLingualRightRound();
    const double rLL = c.getLingualLeftRound(), rFL = c.getFacialLeftRound();
    return {facial,
            mix(rFR, facial, rightFacial),
            mix(rFR, right, rightFacial),
            mix(rLR, right, rightLingual),
            mix(rLR, lingual, rightLingual),
            mix(rLL, lingual, leftLingual),
            mix(rLL, left, leftLingual),
            mix(rFL, left, leftFacial),
            mix(rFL, facial, leftFacial),
            facial};
}

double minimumRadius(const std::vector<Point3>& points)
{
    double smallest = 1000000.0;
    const InterpolatedCurve curve(2, PointVector(points), false, nullptr, nullptr);
    if (curve.getNumberOfControlPoints() == 0)
        return smallest;
    // Stops at 0.95; on a closed outline the parameter 1 would only repeat the start point.
    for (int i = 0; i < 20; ++i)
    {
        const double k = curve.getCurvatureVector(0.05 * i).length();
        // Avoids dividing by a curvature near zero. The limit matches the starting value, since 1
        // / 1e-6 is 1000000; a curvature of 0.5 gives a radius of 2.
        if (k > 1e-6)
            smallest = std::min(smallest, 1.0 / k);
    }
    return smallest;
}

} // namespace detail

} // namespace KTV
