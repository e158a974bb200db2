/*
 * Builds a posterior crown as two spline surfaces, a side wall lofted from closed curves and an
 * occlusal patch that closes it on top, and derives points, meshes and checks from them.
 * computeSurfaces runs the build steps in a fixed order, since each stores a curve or table in
 * members that later steps read. Accessors that need built geometry call update() first, while the
 * cusp and fossa points come straight from the parameters. Heights are stored as negative y,
 * facial lies at negative z and lingual at positive z. clampParameters works on a copy and leaves
 * the crown's own parameters alone.
 */
#include "design/models/PosteriorCrown.h"

#include "geometry/curves/CubicSpline.h"
#include "geometry/mesh/MeshClosure.h"
#include "geometry/mesh/TriangleMesh.h"
#include "geometry/nurbs/NurbsBasis.h"
#include "geometry/vocabulary/PointMatrix.h"
#include "services/Logger.h"

#include <vtkPolyData.h>

#include <algorithm>
#include <cmath>

namespace KTV
{

namespace
{

constexpr double kPi = 3.14159265358979323846;
// Control points of a contact curve after insertContactKnots: 10 from the polygon plus one for
// each of 17 inserted knots. The reference list in buildJunctionCurve and the index ranges in
// buildOcclusalSurface rest on this number.
constexpr int kJunctionPoints = 27;

double sinDeg(double a)
{
    return std::sin(a * kPi / 180.0);
}

std::vector<double> clampedKnots(int controlPoints, double end)
{
    // A quadratic curve needs three more knots than control points. Ten points and an end of 8
    // give 0, 0, 0, 1, 2 and so on to 7, 8, 8, 8.
    std::vector<double> knots(static_cast<std::size_t>(controlPoints + 3));
    makeClampedUniformKnots(2, end, knots);
    return knots;
}

std::vector<Point4> toPoint4(const std::vector<Point3>& points)
{
    return std::vector<Point4>(points.begin(), points.end());
}

std::vector<Point3> toPoint3(const std::vector<Point4>& points)
{
    std::vector<Point3> out;
    out.reserve(points.size());
    for (const Point4& p : points)
        out.push_back(p.toPoint3());
    return out;
}

// knots[first .. last] with the end values repeated to three, mapped onto [0, 2].
std::vector<double> occlusalKnots(const std::vector<double>& knots, std::size_t first, std::size_t last)
{
    std::vector<double> out(knots.begin() + static_cast<std::ptrdiff_t>(first),
                            knots.begin() + static_cast<std::ptrdiff_t>(last) + 1);
    const double a = out.front(), b = out.back();
    const auto lead =
        std::count_if(out.begin(), out.end(), [a](double k) { return std::fabs(k - a) < 1e-12; });
    const auto tail =
        std::count_if(out.begin(), out.end(), [b](double k) { return std::fabs(k - b) < 1e-12; });
    // Only the missing repeats are added, so an end that already has three stays as it is. The
    // knots 1, 1.4, 1.8, 2, 2.2, 2.6, 3 become 0, 0, 0, 0.4, 0.8, 1, 1.2, 1.6, 2, 2, 2, which fits
    // 8 control points of degree 2.
    out.insert(out.begin(), static_cast<std::size_t>(std::max<std::ptrdiff_t>(0, 3 - lead)), a);
    out.insert(out.end(), static_cast<std::size_t>(std::max<std::ptrdiff_t>(0, 3 - tail)), b);
    rescaleKnots(out, 0.0, 2.0);
    return out;
}

Point3 middle(const Point3& a, const Point3& b)
{
    return Point3((a.x + b.x) / 2.0, (a.y + b.y) / 2.0, (a.z + b.z) / 2.0);
}

bool hasNet(const NurbsSurf& surface)
{
    // buildOcclusalSurface returns a surface without control points when the junction curve has
    // the wrong size, so callers test this before they evaluate or mesh the patch.
    return !surface.getControlPoints().empty();
}

} // namespace

PosteriorCrown::PosteriorCrown(Crown* partner) : Crown(partner)
{
    m_logger = std::make_shared<Logger>("morvane.models.posteriorcrown");
    parameters.initializePosterior();
    // Six empty rows from the start let the accessors index the table and test a row for emptiness
    // without checking the number of rows.
    occlusalRows.resize(6);
    kind = 1;
}

PosteriorCrown::~PosteriorCrown() = default;

double PosteriorCrown::getWidthFL()
{
    return parameters.getContactWidthFl();
}

double PosteriorCrown::getEmergenceAngle(double u)
{
    update();
    if (surfaces.empty())
        return 0.0;
    const NurbsSurf& side = surfaces.front();
    // u is a fraction of the way round, scaled to the [0, 8] range of the curve knots: 0.25
    // evaluates at 2.
    const Point3 s = side.evaluate(8.0 * u, 2.0);
    Vector3 t(0.0, 0.0, 0.0);
    side.getDerivativeV(8.0 * u, 2.0, t);
    return detail::emergenceAngle(getMarginFrame(), s, t);
}

Point3 PosteriorCrown::getFacialCuspTip()
{
    return Point3(0.0, -parameters.getCuspHeightFacial(), -parameters.getCuspLocFacial());
}

Point3 PosteriorCrown::getLingualCuspTip()
{
    return Point3(0.0, -parameters.getCuspHeightLingual(), parameters.getCuspLocLingual());
}

Point3 PosteriorCrown::getFossaPoint()
{
    return Point3(0.0, -parameters.getFossaHeight(), parameters.getFossaLocation());
}

Point3 PosteriorCrown::getLandmark1()
{
    return Point3(0.0, 0.0, 0.0);
}

Point3 PosteriorCrown::getLandmark2()
{
    return Point3(0.0, 0.0, 0.0);
}

Point3 PosteriorCrown::getFacialContactPoint()
{
    return Point3(0.0, -parameters.getContactHeightFacial(), -parameters.getContactWidthFl() / 2.0);
}

Point3 PosteriorCrown::getLingualContactPoint()
{
    return Point3(0.0, -parameters.getContactHeightLingual(), parameters.getContactWidthFl() / 2.0);
}

double PosteriorCrown::getMinimumRadius()
{
    update();
    std::vector<Point3> points;
    for (std::size_t d = 0; d + 1 < occlusalRows.size(); ++d)
    {
        // With five entries per row this is column 3, the one just right of the middle. Halving
        // between neighbouring rows gives five points across the crown from facial to lingual; an
        // empty row gives m = 1, fails the test below and adds nothing.
        const std::size_t m = occlusalRows[d].size() / 2 + 1;
        if (m < occlusalRows[d].size() && m < occlusalRows[d + 1].size())
            points.push_back(middle(occlusalRows[d][m], occlusalRows[d + 1][m]));
    }
    return detail::minimumRadius(points);
}

Point3 PosteriorCrown::getSurfacePoint1()
{
    update();
    // The four surface points lie 0.2 inside the corners of the patch's [0, 2] by [0, 2] parameter
    // square, and fall back to the origin when there is no occlusal patch.
    return surfaces.size() > 1 && hasNet(surfaces[1]) ? surfaces[1].evaluate(0.2, 0.2)
                                                      : Point3(0.0, 0.0, 0.0);
}

Point3 PosteriorCrown::getSurfacePoint2()
{
    update();
    return surfaces.size() > 1 && hasNet(surfaces[1]) ? surfaces[1].evaluate(0.2, 1.8)
                                                      : Point3(0.0, 0.0, 0.0);
}

Point3 PosteriorCrown::getSurfacePoint3()
{
    update();
    return surfaces.size() > 1 && hasNet(surfaces[1]) ? surfaces[1].evaluate(1.8, 0.2)
                                                      : Point3(0.0, 0.0, 0.0);
}

Point3 PosteriorCrown::getSurfacePoint4()
{
    update();
    return surfaces.size() > 1 && hasNet(surfaces[1]) ? surfaces[1].evaluate(1.8, 1.8)
                                                      : Point3(0.0, 0.0, 0.0);
}

Point3 PosteriorCrown::getLandmark3()
{
    return Point3(0.0, 0.0, 0.0);
}

Point3 PosteriorCrown::getLandmark4()
{
    return Point3(0.0, 0.0, 0.0);
}

Point3 PosteriorCrown::getLandmark5()
{
    return Point3(0.0, 0.0, 0.0);
}

Point3 PosteriorCrown::getLandmark6()
{
    return Point3(0.0, 0.0, 0.0);
}

Point3 PosteriorCrown::getLandmark7()
{
    return Point3(0.0, 0.0, 0.0);
}

Point3 PosteriorCrown::getLandmark8()
{
    return Point3(0.0, 0.0, 0.0);
}

Point3 PosteriorCrown::getLandmark9()
{
    return Point3(0.0, 0.0, 0.0);
}

Point3 PosteriorCrown::getLandmark10()
{
    return Point3(0.0, 0.0, 0.0);
}

Point3 PosteriorCrown::getLandmark11()
{
    return Point3(0.0, 0.0, 0.0);
}

Point3 PosteriorCrown::getLandmark12()
{
    return Point3(0.0, 0.0, 0.0);
}

Point3 PosteriorCrown::getLandmark13()
{
    return Point3(0.0, 0.0, 0.0);
}

Point3 PosteriorCrown::getLandmark14()
{
    return Point3(0.0, 0.0, 0.0);
}

std::vector<Point3> PosteriorCrown::sampleCurve(int count)
{
    // At least 8 samples are returned, even for zero or a negative count. The curve is read as
    // last built, without a call to update().
    count = std::max(count, 8);
    const double start = junctionCurve.getStartParameter();
    const double end = junctionCurve.getEndParameter();
    std::vector<Point3> out;
    out.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        out.push_back(junctionCurve.evaluate(start + i * (end - start) / count));
    return out;
}

bool PosteriorCrown::clampParameters(CrownParameters& out, std::string& report)
{
    using C = CrownParameters;
    report.clear();
    out = parameters;
    const double halfWidth = parameters.getContactWidthFl() / 2.0;
    std::vector<detail::ClampRow> rows = detail::roundingClampRows();
    // Each row holds a getter, a setter, the lower and upper limit and the name for the report.
    // CuspWidthMD has two rows: the first applies the fixed range, the second uses -1e300 to
    // switch off the lower limit and caps the width at the contact width.
    rows.insert(
        rows.end(),
        {{&C::getFacialContactArea, &C::setFacialContactArea, 0.1, 25.0, "ContactAreaFacial"},
         {&C::getLingualContactArea, &C::setLingualContactArea, 0.1, 25.0, "ContactAreaLingual"},
         {&C::getLeftContactArea, &C::setLeftContactArea, 0.1, 25.0, "ContactAreaLeft"},
         {&C::getRightContactArea, &C::setRightContactArea, 0.1, 25.0, "ContactAreaRight"},
         {&C::getContactHeightFacial, &C::setContactHeightFacial, 2.0, 25.0, "ContactHeightFacial"},
         {&C::getContactHeightLingual, &C::setContactHeightLingual, 2.0, 25.0, "ContactHeightLingual"},
         {&C::getContactHeightLeft, &C::setContactHeightLeft, 2.0, 25.0, "ContactHeightLeft"},
         {&C::getContactHeightRight, &C::setContactHeightRight, 2.0, 25.0, "ContactHeightRight"},
         {&C::getContactWidthFl, &C::setContactWidthFl, 2.0, 20.0, "ContactWidthFL"},
         {&C::getContactWidthMd, &C::setContactWidthMd, 2.0, 20.0, "ContactWidthMD"},
         {&C::getContactDepthLeft, &C::setContactDepthLeft, -20.0, 20.0, "ContactDepthLeft"},
         {&C::getContactDepthRight, &C::setContactDepthRight, -20.0, 20.0, "ContactDepthRight"},
         {&C::getCuspWidthMd, &C::setCuspWidthMd, 0.1, 20.0, "CuspWidthMD"},
         {&C::getCuspWidthMd, &C::setCuspWidthMd, -1e300, parameters.getContactWidthMd(), "CuspWidthMD"},
         {&C::getCuspWidthFl, &C::setCuspWidthFl, 0.1, 10.0, "CuspWidthFL"},
         {&C::getCuspMiddleDip, &C::setCuspMiddleDip, -1.0, 5.0, "CuspMiddleDip"},
         {&C::getTopCut, &C::setTopCut, 0.0, 0.5, "TopCut"},
         {&C::getCuspHeightFacial, &C::setCuspHeightFacial, 2.0, 25.0, "CuspHeightFacial"},
         {&C::getCuspHeightLingual, &C::setCuspHeightLingual, 2.0, 25.0, "CuspHeightLingual"},
         {&C::getFossaHeight, &C::setFossaHeight, 2.0, 25.0, "FossaHeight"},
         {&C::getCuspLocFacial, &C::setCuspLocFacial, 0.0, halfWidth, "CuspLocFacial"},
         {&C::getCuspLocLingual, &C::setCuspLocLingual, 0.0, halfWidth, "CuspLocLingual"},
         {&C::getCuspAngle, &C::setCuspAngle, -90.0, 90.0, "CuspAngle"}});
    bool changed = detail::clampFields(out, rows, report);

    std::vector<Point3> landmarks;
    getMarginExtremePoints(landmarks);
    // The |= does not short-circuit, so the adjustment runs even when changed is already true.
    changed |= detail::adjustContactAreas(out, landmarks, report);

    // Upper edges of the four contact areas: a height of 6 with an area of 2 reaches up to 7.
    const double tF = out.getContactHeightFacial() + out.getFacialContactArea() / 2.0;
    const double tLi = out.getContactHeightLingual() + out.getLingualContactArea() / 2.0;
    const double tL = out.getContactHeightLeft() + out.getLeftContactArea() / 2.0;
    const double tR = out.getContactHeightRight() + out.getRightContactArea() / 2.0;
    auto raise = [&](double (C::*get)() const, void (C::*set)(const double&), double top)
    {
        if ((out.*get)() < top)
        {
            (out.*set)(top);
            report += "cusp height adjusted : ";
            changed = true;
        }
    };
    // Each cusp must reach the upper edge of its own side's contact and of the higher of the left
    // and right contacts. raise only ever increases a height, so later calls cannot undo earlier
    // ones, but each call that acts adds its own report entry: a cusp at 6 with edges at 7 and 7.5
    // is raised twice.
    raise(&C::getCuspHeightFacial, &C::setCuspHeightFacial, tF);
    raise(&C::getCuspHeightLingual, &C::setCuspHeightLingual, tLi);
    raise(&C::getCuspHeightFacial, &C::setCuspHeightFacial, std::max(tR, tL));
    raise(&C::getCuspHeightLingual, &C::setCuspHeightLingual, std::max(tR, tL));

    const double fossaSpan = out.getCuspWidthFl() + out.getFossaWidth();
    if (out.getCuspLocFacial() + out.getCuspLocLingual() < fossaSpan)
    {
        // Only the lingual cusp moves; the facial one keeps its place. With a cusp width of 2, a
        // fossa width of 1, facial at 1 and lingual at 1.5, the span of 3 puts lingual at 2.
        out.setCuspLocLingual(fossaSpan - out.getCuspLocFacial());
        report += "cusp width adjusted : ";
        changed = true;
    }

    // The tilt may not lower a cusp row below the side contacts' upper edges.
    const double sides = (tL + tR) / 2.0;
    auto limitAngle = [&](double cuspHeight, bool bySine)
    {
        // The cusp heights were raised to the side edges before this, so the difference is not
        // negative. A cusp at 8, sides at 7 and a width of 4 give x = 0.25.
        const double x = (cuspHeight - sides) / out.getCuspWidthMd();
        const double a = std::fabs(out.getCuspAngle()) * kPi / 180.0;
        if ((bySine ? std::sin(a) : std::tan(a)) > x)
        {
            const double limit =
                (bySine ? std::asin(std::max(-1.0, std::min(1.0, x))) : std::atan(x)) * 180.0 / kPi;
            // The limit is computed from the absolute angle, so the sign is put back here. At x =
            // 0.25 the sine form turns -20 degrees into about -14.5.
            out.setCuspAngle(out.getCuspAngle() > 0.0 ? limit : -limit);
            report += "cusp angle adjusted : ";
            changed = true;
        }
    };
    limitAngle(out.getCuspHeightFacial(), true);
    // Works on the angle the facial call may just have reduced, so the tighter of the two limits
    // remains.
    limitAngle(out.getCuspHeightLingual(), false);

    changed |= detail::limitCuspWidth(out, report);
    return changed;
}

void PosteriorCrown::tessellate(TriangleMesh& out, int horizontal, int vertical)
{
    update();
    if (surfaces.size() < 2)
        return;
    // Triangles already in the caller's mesh come before this index; it tells orientOutward where
    // the new ones start.
    const int first = out.getNumberOfTriangles();
    // The horizontal count is rounded down to a multiple of 8 so that both grids have matching
    // intervals along the junction. A value of 50 gives 49 points round the side, or 48 intervals,
    // and 13 by 13 points on the patch, whose four edges have 12 intervals each.
    surfacesToTriangleMesh({surfaces[0]}, out, (horizontal / 8) * 8 + 1, vertical);
    if (hasNet(surfaces[1]))
        surfacesToTriangleMesh({surfaces[1]}, out, (horizontal / 8) * 2 + 1, (horizontal / 8) * 2 + 1);
    orientOutward(out, first);
}

std::vector<NurbsSurf> PosteriorCrown::computeSurfaces()
{
    // Set before the checks because checkValid only ever clears the flag; without this, one bad
    // build would leave the crown invalid for good.
    valid = true;
    std::vector<NurbsSurf> result;
    // The order matters: the junction curve averages the upper contact curve with the occlusal
    // table, and the margin curve takes its number of control points from the upper contact curve.
    buildContactCurves();
    buildOcclusalTable();
    buildJunctionCurve();
    buildMarginCurve();

    // The loft passes through the curves in this order, from the junction at the top down to the
    // margin, so the optional shoulder curves must go in between the lower contact and the margin.
    std::vector<NurbsCurve> curves{junctionCurve, upperContactCurve, lowerContactCurve};
    if (shoulderEnabled)
    {
        std::vector<NurbsCurve> shoulder;
        makeShoulderCurves(marginCurve, lowerContactCurve, shoulder);
        curves.push_back(shoulder[1]);
        curves.push_back(shoulder[0]);
    }
    curves.push_back(marginCurve);
    const std::unique_ptr<NurbsSurf> side = loftCurves(curves, 2);
    // An empty surface stands in for a failed loft, which keeps the side wall at index 0 and the
    // occlusal patch at index 1.
    result.push_back(side ? *side : NurbsSurf());
    result.push_back(buildOcclusalSurface());

    // computePenalties reads the flag and so must follow checkValid.
    checkValid();
    computePenalties();
    return result;
}

void PosteriorCrown::computePolyData()
{
    if (!meshEnabled || surfaces.size() < 2)
        return;
    const int m = (meshHorizontalResolution / 8) * 2 + 1;
    std::vector<PointMatrix> grids, occlusal;
    // 4 * m - 3 is four patch edges of m - 1 intervals plus the closing point: a resolution of 48
    // gives m = 13 and 49 points round the side.
    sampleSurfaceGrids({surfaces[0]}, grids, 4 * m - 3, meshVerticalResolution);
    if (hasNet(surfaces[1]))
    {
        sampleSurfaceGrids({surfaces[1]}, occlusal, m, m);
        grids.insert(grids.end(), occlusal.begin(), occlusal.end());
    }
    detail::gridsToPolyData(grids, polyData);
}

Point3 PosteriorCrown::getLeftOcclusalPoint()
{
    update();
    if (occlusalRows[0].empty() || occlusalRows[2].empty())
        return Point3(0.0, 0.0, 0.0);
    // Table columns run from left to right, so front() is the left end; the point lies halfway
    // between the outer facial cusp row and the facial edge of the fossa.
    return middle(occlusalRows[2].front(), occlusalRows[0].front());
}

Point3 PosteriorCrown::getRightOcclusalPoint()
{
    update();
    if (occlusalRows[0].empty() || occlusalRows[2].empty())
        return Point3(0.0, 0.0, 0.0);
    return middle(occlusalRows[2].back(), occlusalRows[0].back());
}

void PosteriorCrown::buildContactCurves()
{
    const std::vector<double> knots = clampedKnots(10, 8.0);
    const std::vector<Point4> polygon = toPoint4(contactPolygon());
    lowerContactCurve = NurbsCurve(2, knots, polygon);
    upperContactCurve = NurbsCurve(2, knots, polygon);
    // The knots go in while the curve still has its plain polygon. The heights are then set on the
    // refined control points, giving the height profile far more points to follow.
    insertContactKnots(lowerContactCurve);
    insertContactKnots(upperContactCurve);

    std::vector<Point3> lower = toPoint3(lowerContactCurve.getControlPoints());
    setContactHeights(parameters.getLingualContactArea(), parameters.getFacialContactArea(),
                      parameters.getLeftContactArea(), parameters.getRightContactArea(), lower);
    lowerContactCurve = NurbsCurve(2, lowerContactCurve.getKnots(), toPoint4(lower));

    // The upper curve starts from the lower one's points, so the two share x and z and differ only
    // in y. The negated areas turn area / 2 - height into the upper edge: a height of 6 and an
    // area of 2 give y = -5 for the lower curve and -7 for the upper.
    std::vector<Point3> upper = lower;
    setContactHeights(-parameters.getLingualContactArea(), -parameters.getFacialContactArea(),
                      -parameters.getLeftContactArea(), -parameters.getRightContactArea(), upper);
    upperContactCurve = NurbsCurve(2, upperContactCurve.getKnots(), toPoint4(upper));
}

void PosteriorCrown::buildOcclusalTable()
{
    const CrownParameters& c = parameters;
    const double cmd = c.getCuspWidthMd();
    const double a = c.getTopCut() * cmd;
    const double xs[5] = {-cmd / 2.0, -a, 0.0, a, cmd / 2.0};
    const double fh = c.getFossaHeight();
    const double chf = c.getCuspHeightFacial(), chl = c.getCuspHeightLingual();
    // The dip lowers the three inner columns of a cusp row and applies only where the fossa is
    // lower than the cusp. With a cusp at 8, a fossa at 6 and a dip of 0.5, the ends stay at 8 and
    // the middle drops to 7.
    const double dipF = fh < chf ? (chf - fh) * c.getCuspMiddleDip() : 0.0;
    const double dipL = fh < chl ? (chl - fh) * c.getCuspMiddleDip() : 0.0;
    const double cfl = c.getCuspWidthFl();
    // Rows run from facial to lingual: two for the facial cusp, two for the fossa and two for the
    // lingual cusp. checkValid expects z to increase in this order.
    const double zs[6] = {-c.getCuspLocFacial() - cfl / 2.0,
                          -c.getCuspLocFacial() + cfl / 2.0,
                          c.getFossaLocation() - c.getFossaWidth() / 2.0,
                          c.getFossaLocation() + c.getFossaWidth() / 2.0,
                          c.getCuspLocLingual() - cfl / 2.0,
                          c.getCuspLocLingual() + cfl / 2.0};
    const double tilt = sinDeg(c.getCuspAngle());
    occlusalRows.assign(6, {});
    for (int d = 0; d < 6; ++d)
    {
        for (int i = 0; i < 5; ++i)
        {
            double y;
            const bool end = i == 0 || i == 4;
            if (d < 2)
                y = end ? -chf : -(chf - dipF);
            else if (d < 4)
                y = -fh;
            else
                y = end ? -chl : -(chl - dipL);
            // A positive cusp angle lifts the right side, since up is negative y: at x = 2 and 10
            // degrees the point rises by about 0.35, and at x = -2 it sinks by as much.
            occlusalRows[static_cast<std::size_t>(d)].emplace_back(xs[i], y - xs[i] * tilt, zs[d]);
        }
    }
    auto soften = [](Point3& corner, const Point3& inner, double rounding)
    {
        // Draws the corner towards its diagonal neighbour in plan and keeps its height. A rounding
        // of 0.5 gives f = 0.35, so a corner at x = -2 with its neighbour at -0.8 moves to -1.58.
        const double f = 0.7 * rounding;
        corner.x = (1.0 - f) * corner.x + f * inner.x;
        corner.z = (1.0 - f) * corner.z + f * inner.z;
    };
    soften(occlusalRows[0][0], occlusalRows[1][1], c.getFacialLeftRound());
    soften(occlusalRows[0][4], occlusalRows[1][3], c.getFacialRightRound());
    soften(occlusalRows[5][0], occlusalRows[4][1], c.getLingualLeftRound());
    soften(occlusalRows[5][4], occlusalRows[4][3], c.getLingualRightRound());
}

void PosteriorCrown::buildJunctionCurve()
{
    const std::vector<std::vector<Point3>>& R = occlusalRows;
    // Walks once round the border of the table, from the middle of the facial row to the right
    // side, the lingual row, the left side and back. Each corner appears three times, so that the
    // list pairs one to one with the refined contact control points.
    const Point3 reference[kJunctionPoints] = {R[0][2], R[0][3], R[0][4], R[0][4], R[0][4], R[1][4], R[2][4],
                                               R[3][4], R[4][4], R[5][4], R[5][4], R[5][4], R[5][3], R[5][2],
                                               R[5][1], R[5][0], R[5][0], R[5][0], R[4][0], R[3][0], R[2][0],
                                               R[1][0], R[0][0], R[0][0], R[0][0], R[0][1], R[0][2]};
    const std::vector<Point4> upper = upperContactCurve.getControlPoints();
    if (upper.size() != static_cast<std::size_t>(kJunctionPoints))
        m_logger->error("PosteriorCrown::computeContactOcclusalJunction wrong curve size");
    // On a size mismatch the build goes on with the shorter list, and the knots are cut to fit it.
    // buildOcclusalSurface then returns an empty surface and checkValid reports the crown as
    // invalid.
    const std::size_t n = std::min(upper.size(), static_cast<std::size_t>(kJunctionPoints));
    std::vector<Point4> points;
    for (std::size_t i = 0; i < n; ++i)
        points.emplace_back(middle(upper[i].toPoint3(), reference[i]));
    std::vector<double> knots = upperContactCurve.getKnots();
    knots.resize(n + 3);
    junctionCurve = NurbsCurve(2, knots, points);
}

void PosteriorCrown::buildMarginCurve()
{
    const int n = upperContactCurve.getNumberOfControlPoints();
    const NurbsCurve fitted = getMarginCurve(n);
    // The fitted control points are kept but placed on the same kind of clamped knots over [0, 8]
    // as the contact curves start from. The equal count lets checkValid compare the curves index
    // by index.
    marginCurve = NurbsCurve(2, clampedKnots(n, 8.0), fitted.getControlPoints());
}

NurbsSurf PosteriorCrown::buildOcclusalSurface()
{
    const std::vector<Point4> J = junctionCurve.getControlPoints();
    if (J.size() != static_cast<std::size_t>(kJunctionPoints))
        return NurbsSurf();
    NurbsSurf::ControlNet net(8);
    // The border of the 8 by 7 net is made of junction points 0 to 25, each used once, and the
    // inside is the occlusal table. The four net corners are J[23], J[3], J[10] and J[16], the
    // middle one of each tripled corner, so the patch shares its edges with the side wall.
    net[0] = {J[23], J[24], J[25], J[0], J[1], J[2], J[3]};
    for (std::size_t r = 1; r <= 6; ++r)
    {
        net[r].push_back(J[23 - r]);
        for (const Point3& p : occlusalRows[r - 1])
            net[r].emplace_back(p);
        net[r].push_back(J[3 + r]);
    }
    net[7] = {J[16], J[15], J[14], J[13], J[12], J[11], J[10]};
    const std::vector<double> knots = junctionCurve.getKnots();
    // The two ranges cover the junction curve from parameter 1 to 3 along the right side and from
    // 3 to 5 along the lingual side. They yield 11 and 10 knots, as 8 rows and 7 columns of degree
    // 2 require.
    return NurbsSurf(2, 2, net, occlusalKnots(knots, 5, 11), occlusalKnots(knots, 12, 17));
}

std::vector<Point3> PosteriorCrown::contactPolygon()
{
    const CrownParameters& c = parameters;
    const double w = c.getContactWidthMd() / 2.0, d = c.getContactWidthFl() / 2.0;
    // The corners and side middles of a rectangle centred on the y axis; the contact depths shift
    // the middle of the right and left sides along z. The rounded result has to supply the 10
    // points that the knots in buildContactCurves are made for.
    return detail::roundedPolygon(c, Point3(w, 0.0, -d), Point3(w, 0.0, d), Point3(-w, 0.0, d),
                                  Point3(-w, 0.0, -d), Point3(0.0, 0.0, -d),
                                  Point3(w, 0.0, c.getContactDepthRight()), Point3(0.0, 0.0, d),
                                  Point3(-w, 0.0, c.getContactDepthLeft()));
}

void PosteriorCrown::insertContactKnots(NurbsCurve& curve)
{
    // Adding 1, 3, 5 and 7 a second time makes the quadratic curve pass through its control points
    // 3, 10, 16 and 23, which become the corners of the occlusal patch. A change to this list also
    // shifts the knot ranges that buildOcclusalSurface cuts out.
    static const double knots[] = {0.15, 7.85, 3.85, 4.0, 4.15, 1.0, 1.4, 1.8, 2.2,
                                   2.6,  3.0,  5.0,  5.4, 5.8,  6.2, 6.6, 7.0};
    for (double k : knots)
        curve.insertKnot(k);
}

void PosteriorCrown::setContactHeights(double lingualArea, double facialArea, double leftArea,
                                       double rightArea, std::vector<Point3>& controlPoints)
{
    if (controlPoints.size() < 2)
        return;
    const std::size_t n = controlPoints.size() - 1;
    std::vector<double> chord(controlPoints.size(), 0.0);
    for (std::size_t i = 1; i <= n; ++i)
        chord[i] = chord[i - 1] + Vector3(controlPoints[i - 1], controlPoints[i]).length();
    auto station = [&](std::size_t num, std::size_t den)
    {
        // Where the fraction falls between two control points, their chord lengths are averaged.
        // With n = 26 a quarter is 6.5, so points 6 and 7 are used, while the half hits point 13
        // exactly.
        const std::size_t lo = num * n / den, hi = (num * n + den - 1) / den;
        return (chord[lo] + chord[hi]) / 2.0;
    };
    const CrownParameters& c = parameters;
    const std::vector<double> s{0.0, station(1, 4), station(1, 2), station(3, 4), chord[n]};
    const double y0 = facialArea / 2.0 - c.getContactHeightFacial();
    // The heights follow the curve's course from facial over right, lingual and left back to
    // facial. Using y0 at both ends keeps the curve closed.
    const std::vector<double> y{y0, rightArea / 2.0 - c.getContactHeightRight(),
                                lingualArea / 2.0 - c.getContactHeightLingual(),
                                leftArea / 2.0 - c.getContactHeightLeft(), y0};
    CubicSpline spline(s, y, 1);
    spline.computeCoefficients();
    for (std::size_t i = 0; i <= n; ++i)
        controlPoints[i].y = spline.getValue(chord[i]);
}

bool PosteriorCrown::checkValid()
{
    const std::vector<Point4> P = marginCurve.getControlPoints();
    const std::vector<Point4> U = lowerContactCurve.getControlPoints();
    const std::vector<Point4> T = upperContactCurve.getControlPoints();
    if (P.size() != U.size() || U.size() != T.size() ||
        junctionCurve.getNumberOfControlPoints() != kJunctionPoints)
    {
        m_logger->error("PosteriorCrown::checkValid wrong curve sizes");
        valid = false;
        setViolationPoint(Point3(0.0, 0.0, 0.0));
        setViolationText("wrong curve sizes");
        setActionText("file a bug");
        return false;
    }
    double below = -1.0;
    for (std::size_t i = 0; i < P.size(); ++i)
    {
        const double p = P[i].y(), u = U[i].y(), t = T[i].y();
        // With y pointing down, a sound crown has t <= u <= p at each index: upper contact, lower
        // contact, margin. The loop does not stop at a failure, so the reported point is the last
        // one found.
        if (u - 1e-6 > p || u < t - 1e-6)
        {
            valid = false;
            setViolationPoint(U[i].toPoint3());
            setViolationText("crown self-intersection");
            setActionText("Adjust contact heights");
        }
        if (p < u - 1e-6)
            below = std::max(below, u - p);
    }
    // Holds the largest amount by which the lower contact lies below the margin: u = -2 and p =
    // -2.5 give 0.5. It keeps its former value when no such point exists.
    if (below >= 0.0)
        violationAmount = below;
    if (!valid)
        return false;
    const std::vector<std::vector<Point3>>& R = occlusalRows;
    for (std::size_t d = 0; d < R.size(); ++d)
        for (std::size_t i = 1; i < R[d].size(); ++i)
        {
            // Rows must advance in z by at least 1e-6, while equal x values within a row are
            // accepted: a top cut of 0 puts the three middle columns on the same x.
            const bool order = d > 0 && R[d - 1][i].z + 1e-6 > R[d][i].z;
            if (order || R[d][i - 1].x > R[d][i].x)
            {
                valid = false;
                setViolationPoint(R[d][i]);
                setViolationText("crown self-intersection");
                setActionText("Adjust heights");
                return false;
            }
        }
    return true;
}

void PosteriorCrown::computePenalties()
{
    penalties.clear();
    if (valid)
    {
        // Three entries are left in either case, in the order curve sizes, contact heights,
        // occlusal table, so a reader can rely on the positions.
        penalties.assign(3, 0.0);
        return;
    }
    const std::vector<Point4> P = marginCurve.getControlPoints();
    const std::vector<Point4> U = lowerContactCurve.getControlPoints();
    const std::vector<Point4> T = upperContactCurve.getControlPoints();
    penalties.push_back(P.size() != U.size() || U.size() != T.size() ? 0.1 : 0.0);
    double contacts = 0.0;
    for (std::size_t i = 0; i < P.size() && i < U.size() && i < T.size(); ++i)
    {
        const double p = P[i].y(), u = U[i].y(), t = T[i].y();
        // Once the crown is invalid, any clearance under 0.2 adds its shortfall, not only a real
        // crossing: a lower contact at -5 over a margin at -4.9 adds 0.1.
        contacts += std::max(0.0, u + 0.2 - p) + std::max(0.0, t + 0.2 - u);
    }
    penalties.push_back(contacts);
    double table = 0.0;
    const std::vector<std::vector<Point3>>& R = occlusalRows;
    for (std::size_t d = 0; d < R.size(); ++d)
        for (std::size_t i = 1; i < R[d].size(); ++i)
        {
            if (d > 0)
                table += std::max(0.0, R[d - 1][i].z + 0.2 - R[d][i].z);
            table += std::max(0.0, R[d][i - 1].x - R[d][i].x);
        }
    penalties.push_back(table);
}

} // namespace KTV
