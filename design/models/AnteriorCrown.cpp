/*
 * Builds a front-tooth crown as one lofted surface over a stack of rounded cross sections, running
 * from a tiny cap at the cusp down to the margin curve. computeSurfaces gathers the margin and CEJ
 * points, shapes the sections, adds shoulder curves if enabled, lofts the stack, then checks it
 * and sets the penalties. The section and surface point getters call update() first and read the
 * stored results. Heights are positive in the parameters and become negative y; facial is negative
 * z, lingual positive z, and right positive x. Section control points keep fixed index positions,
 * on which the shaping, the checks and the getters all depend.
 */
#include "design/models/AnteriorCrown.h"

#include "geometry/mesh/MeshClosure.h"
#include "geometry/mesh/TriangleMesh.h"
#include "geometry/nurbs/NurbsBasis.h"
#include "geometry/vocabulary/PointMatrix.h"
#include "services/Logger.h"

#include <vtkPolyData.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace KTV
{

namespace
{

constexpr double kPi = 3.14159265358979323846;

double sinDeg(double a)
{
    return std::sin(a * kPi / 180.0);
}

double linear(double t1, double t3, double v1, double v3, double x)
{
    // Equal end parameters give v1 instead of a division by zero. An x outside the ends
    // extrapolates; with ends 0 and 10 and values 2 and 4, x = 5 gives 3 and x = 15 gives 5.
    const double f = std::fabs(t3 - t1) > 1e-6 ? (x - t1) / (t3 - t1) : 0.0;
    return v1 + f * (v3 - v1);
}

} // namespace

AnteriorCrown::AnteriorCrown(Crown* partner) : Crown(partner) {}

AnteriorCrown::~AnteriorCrown() = default;

double AnteriorCrown::getWidthFL()
{
    return parameters.getLingualExtent() + parameters.getFacialExtent();
}

double AnteriorCrown::getEmergenceAngle(double u)
{
    update();
    if (surfaces.empty())
        return 0.0;
    const NurbsSurf& surface = surfaces.front();
    const std::vector<double> knotsV = surface.getKnotsV();
    if (knotsV.empty())
        return 0.0;
    // The margin curve is the last one lofted, so the end of the v range is the margin edge.
    double v = knotsV.back();
    const CrownParameters& c = parameters;
    // With no CEJ height offset and both CEJ widths at 1, the angle is read 0.05 before the edge
    // in v instead of on it.
    if (std::fabs(c.getCejDeltaHeight()) < 1e-6 && std::fabs(c.getCejWidthMd() - 1.0) < 1e-6 &&
        std::fabs(c.getCejWidthFl() - 1.0) < 1e-6)
        v -= 0.05;
    const Point3 s = surface.evaluate(u, v);
    Vector3 t(0.0, 0.0, 0.0);
    surface.getDerivativeV(u, v, t);
    return detail::emergenceAngle(getMarginFrame(), s, t);
}

Point3 AnteriorCrown::getFacialCuspTip()
{
    return Point3(0.0, -parameters.getCuspHeightFacial(), -parameters.getCuspLocFacial());
}

Point3 AnteriorCrown::getLingualCuspTip()
{
    // There is no separate lingual cusp in the parameters, so the upper end of the lingual contact
    // area stands in: a contact height of 5 with an area of 2 gives y = -6.
    return Point3(0.0, -parameters.getContactHeightLingual() - parameters.getLingualContactArea() / 2.0,
                  parameters.getLingualExtent());
}

Point3 AnteriorCrown::getFossaPoint()
{
    return getLingualSectionPoint2();
}

Point3 AnteriorCrown::getLandmark1()
{
    // Landmarks 1 to 14 are fixed at the origin for this crown, so callers cannot take them as
    // measured positions.
    return Point3(0.0, 0.0, 0.0);
}

Point3 AnteriorCrown::getLandmark2()
{
    return Point3(0.0, 0.0, 0.0);
}

Point3 AnteriorCrown::getFacialContactPoint()
{
    return Point3(0.0, -parameters.getContactHeightFacial(), -parameters.getFacialExtent());
}

Point3 AnteriorCrown::getLingualContactPoint()
{
    return Point3(0.0, -parameters.getContactHeightLingual(), parameters.getLingualExtent());
}

double AnteriorCrown::getMinimumRadius()
{
    // Brings lingualLine up to date, since buildSectionCurves refills it on each rebuild.
    update();
    return detail::minimumRadius(lingualLine);
}

Point3 AnteriorCrown::getSurfacePoint1()
{
    // A small v share lies near the cusp end, because the loft starts with the cap section. Points
    // 3 and 4 repeat points 1 and 2.
    return surfacePointAt(0.75, 0.1);
}

Point3 AnteriorCrown::getSurfacePoint2()
{
    return surfacePointAt(0.25, 0.1);
}

Point3 AnteriorCrown::getSurfacePoint3()
{
    return getSurfacePoint1();
}

Point3 AnteriorCrown::getSurfacePoint4()
{
    return getSurfacePoint2();
}

Point3 AnteriorCrown::getLandmark3()
{
    return Point3(0.0, 0.0, 0.0);
}

Point3 AnteriorCrown::getLandmark4()
{
    return Point3(0.0, 0.0, 0.0);
}

Point3 AnteriorCrown::getLandmark5()
{
    return Point3(0.0, 0.0, 0.0);
}

Point3 AnteriorCrown::getLandmark6()
{
    return Point3(0.0, 0.0, 0.0);
}

Point3 AnteriorCrown::getLandmark7()
{
    return Point3(0.0, 0.0, 0.0);
}

Point3 AnteriorCrown::getLandmark8()
{
    return Point3(0.0, 0.0, 0.0);
}

Point3 AnteriorCrown::getLandmark9()
{
    return Point3(0.0, 0.0, 0.0);
}

Point3 AnteriorCrown::getLandmark10()
{
    return Point3(0.0, 0.0, 0.0);
}

Point3 AnteriorCrown::getLandmark11()
{
    return Point3(0.0, 0.0, 0.0);
}

Point3 AnteriorCrown::getLandmark12()
{
    return Point3(0.0, 0.0, 0.0);
}

Point3 AnteriorCrown::getLandmark13()
{
    return Point3(0.0, 0.0, 0.0);
}

Point3 AnteriorCrown::getLandmark14()
{
    return Point3(0.0, 0.0, 0.0);
}

std::vector<Point3> AnteriorCrown::sampleCurve(int count)
{
    // At least 8 points are returned, so the result can be longer than asked for. If the section
    // curves have not been built, they are all the origin; this method does not trigger an update
    // itself.
    count = std::max(count, 8);
    std::vector<Point3> out(static_cast<std::size_t>(count), Point3(0.0, 0.0, 0.0));
    if (sectionCurves.size() < 6)
        return out;
    // Sections are stored from cap to base, so index 5 is the lowest section, and shoulder curves
    // come after it.
    const NurbsCurve& curve = sectionCurves[5];
    const double start = curve.getStartParameter(), end = curve.getEndParameter();
    // Dividing by count leaves out the end parameter: 8 samples over 0 to 1 stop at 0.875, so a
    // closed curve does not repeat its first point.
    for (int i = 0; i < count; ++i)
        out[static_cast<std::size_t>(i)] = curve.evaluate(start + i * (end - start) / count);
    return out;
}

bool AnteriorCrown::clampParameters(CrownParameters& out, std::string& report)
{
    using C = CrownParameters;
    report.clear();
    // Corrections go into this copy and the crown's own parameters stay as they are. The steps
    // below run from independent ranges to limits that depend on values already corrected, so
    // their order matters.
    out = parameters;
    std::vector<detail::ClampRow> rows = detail::roundingClampRows();
    // CuspWidthMD appears twice: first with its fixed range, then with only an upper limit at the
    // contact width. The cusp location is bounded by the two extents, which keeps the cusp's z =
    // -location between the facial and lingual faces.
    rows.insert(
        rows.end(),
        {{&C::getTopCut, &C::setTopCut, -90.0, 90.0, "TopCut"},
         {&C::getCejDeltaHeight, &C::setCejDeltaHeight, 0.0, 12.5, "CejDeltaHeight"},
         {&C::getCejWidthMd, &C::setCejWidthMd, 0.0, 2.0, "CejWidthMD"},
         {&C::getCejWidthFl, &C::setCejWidthFl, 0.0, 2.0, "CejWidthFL"},
         {&C::getFacialContactArea, &C::setFacialContactArea, 0.1, 25.0, "ContactAreaFacial"},
         {&C::getLingualContactArea, &C::setLingualContactArea, 0.1, 25.0, "ContactAreaLingual"},
         {&C::getLeftContactArea, &C::setLeftContactArea, 0.1, 25.0, "ContactAreaLeft"},
         {&C::getRightContactArea, &C::setRightContactArea, 0.1, 25.0, "ContactAreaRight"},
         {&C::getContactHeightFacial, &C::setContactHeightFacial, 2.0, 25.0, "ContactHeightFacial"},
         {&C::getContactHeightLingual, &C::setContactHeightLingual, 2.0, 25.0, "ContactHeightLingual"},
         {&C::getContactHeightLeft, &C::setContactHeightLeft, 2.0, 25.0, "ContactHeightLeft"},
         {&C::getContactHeightRight, &C::setContactHeightRight, 2.0, 25.0, "ContactHeightRight"},
         {&C::getCuspHeightFacial, &C::setCuspHeightFacial, 2.0, 25.0, "CuspHeightFacial"},
         {&C::getContactWidthMd, &C::setContactWidthMd, 1.0, 20.0, "ContactWidthMD"},
         {&C::getFacialExtent, &C::setFacialExtent, 1.0, 20.0, "FacialExtent"},
         {&C::getLingualExtent, &C::setLingualExtent, 1.0, 20.0, "LingualExtent"},
         {&C::getCuspWidthMd, &C::setCuspWidthMd, 0.1, 20.0, "CuspWidthMD"},
         {&C::getCuspWidthMd, &C::setCuspWidthMd, -1e300, parameters.getContactWidthMd(), "CuspWidthMD"},
         {&C::getCuspWidthFl, &C::setCuspWidthFl, 0.1, 20.0, "CuspWidthFL"},
         {&C::getCuspLocFacial, &C::setCuspLocFacial, -parameters.getLingualExtent(),
          parameters.getFacialExtent(), "CuspLocFacial"},
         {&C::getCuspAngle, &C::setCuspAngle, -90.0, 90.0, "CuspAngle"},
         {&C::getFacialRoundness, &C::setFacialRoundness, -0.5, 0.5, "FacialRoundness"},
         {&C::getLingualSlopeDepth, &C::setLingualSlopeDepth, -1.0, 1.0, "LingualSlopeDepth"}});
    bool changed = detail::clampFields(out, rows, report);

    std::vector<Point3> landmarks, cej;
    getMarginExtremePoints(landmarks);
    toCejPoints(landmarks, cej);
    changed |= detail::adjustContactAreas(out, cej, report);

    // Upper ends of the four contact areas. The cusp may not be lower than any of them: a height
    // of 8 with an area of 3 ends at 9.5, so a cusp height of 9 is raised to 9.5.
    const double tF = out.getContactHeightFacial() + out.getFacialContactArea() / 2.0;
    const double tLi = out.getContactHeightLingual() + out.getLingualContactArea() / 2.0;
    const double tL = out.getContactHeightLeft() + out.getLeftContactArea() / 2.0;
    const double tR = out.getContactHeightRight() + out.getRightContactArea() / 2.0;
    for (double top : {std::max(tR, tL), std::max(tF, tLi)})
        if (top > out.getCuspHeightFacial())
        {
            out.setCuspHeightFacial(top);
            report += "cusp height adjusted : ";
            changed = true;
        }

    // A positive angle lowers the left side of the cusp edge and a negative one the right, so each
    // limit uses the contact top on its own side. With cusp height 10, right top 8 and w = 4, the
    // lower limit is about -26.6 degrees. The cusp must have been raised first; that makes both
    // differences non-negative and keeps 0 within the range.
    const double w = out.getContactWidthMd() / 2.0;
    const double lo = -std::atan((out.getCuspHeightFacial() - tR) / w) * 180.0 / kPi;
    const double hi = std::atan((out.getCuspHeightFacial() - tL) / w) * 180.0 / kPi;
    if (out.getCuspAngle() < lo || out.getCuspAngle() > hi)
    {
        out.setCuspAngle(out.getCuspAngle() < lo ? lo : hi);
        report += "cusp angle adjusted : ";
        changed = true;
    }

    changed |= detail::limitCuspWidth(out, report);
    return changed;
}

void AnteriorCrown::tessellate(TriangleMesh& out, int horizontal, int vertical)
{
    // The mesh may already hold triangles, so the count is taken before appending and
    // orientOutward is told where the new ones begin.
    const int first = out.getNumberOfTriangles();
    surfacesToTriangleMesh(getSurfaces(), out, horizontal, vertical);
    orientOutward(out, first);
}

std::vector<NurbsSurf> AnteriorCrown::computeSurfaces()
{
    // Reset on each rebuild, because checkValid only ever clears it.
    valid = true;
    std::vector<NurbsSurf> result;
    sectionCurves.clear();
    marginCurve = getMarginCurve(31);
    // The margin goes in first, and the sections are then inserted in front of it, which keeps it
    // last in the loft.
    sectionCurves.push_back(marginCurve);
    getMarginExtremePoints(marginLandmarks);
    // Guarantees four landmarks, also when fewer were found; buildSectionCurves reads the CEJ
    // points at indices 1 and 3.
    marginLandmarks.resize(4, Point3(0.0, 0.0, 0.0));
    toCejPoints(marginLandmarks, cejLandmarks);
    buildSectionCurves();
    addShoulderCurves();
    std::vector<NurbsCurve> skinned = sectionCurves;
    const std::unique_ptr<NurbsSurf> surface = loftCurves(skinned, 2);
    // A failed loft still yields one entry, an empty surface, so readers have to test for control
    // points as well as for an empty list.
    result.push_back(surface ? *surface : NurbsSurf());
    // Has to precede the penalties, which read valid to decide whether anything needs measuring.
    checkValid();
    computePenalties();
    return result;
}

void AnteriorCrown::computePolyData()
{
    if (!meshEnabled || surfaces.empty())
        return;
    std::vector<PointMatrix> grids;
    sampleSurfaceGrids({surfaces.front()}, grids, meshHorizontalResolution, meshVerticalResolution);
    detail::gridsToPolyData(grids, polyData);
}

Point3 AnteriorCrown::getFacialSectionPoint0()
{
    // Control points 1 and 8 lie on either side of the facial midline, so their mean is the facial
    // middle of the section. The section number rises from the base towards the cusp.
    return sectionMiddle(0, 1, 8);
}

Point3 AnteriorCrown::getFacialSectionPoint1()
{
    return sectionMiddle(1, 1, 8);
}

Point3 AnteriorCrown::getFacialSectionPoint2()
{
    return sectionMiddle(2, 1, 8);
}

Point3 AnteriorCrown::getFacialSectionPoint3()
{
    return sectionMiddle(3, 1, 8);
}

Point3 AnteriorCrown::getFacialSectionPoint4()
{
    return sectionMiddle(4, 1, 8);
}

Point3 AnteriorCrown::getLingualSectionPoint0()
{
    // Control points 4 and 5 are the matching pair on the lingual side.
    return sectionMiddle(0, 4, 5);
}

Point3 AnteriorCrown::getLingualSectionPoint1()
{
    return sectionMiddle(1, 4, 5);
}

Point3 AnteriorCrown::getLingualSectionPoint2()
{
    return sectionMiddle(2, 4, 5);
}

Point3 AnteriorCrown::getLingualSectionPoint3()
{
    return sectionMiddle(3, 4, 5);
}

Point3 AnteriorCrown::getLingualSectionPoint4()
{
    return sectionMiddle(4, 4, 5);
}

// Lays out six sections as four-corner rectangles, rounds each into ten control points, then
// reshapes the sides, the facial face and the lingual face one after another. The three shaping
// loops cover each of the ten indices once, so no loop overwrites the points of another.
void AnteriorCrown::buildSectionCurves()
{
    const CrownParameters& c = parameters;
    const double ef = c.getFacialExtent(), el = c.getLingualExtent();
    const double hf = c.getContactHeightFacial(), hl = c.getContactHeightLingual();
    const double hL = c.getContactHeightLeft(), hR = c.getContactHeightRight();
    const double af = c.getFacialContactArea(), al = c.getLingualContactArea();
    const double aL = c.getLeftContactArea(), aR = c.getRightContactArea();
    const double dL = c.getContactDepthLeft(), dR = c.getContactDepthRight();
    const double wmd = c.getContactWidthMd(), cmd = c.getCuspWidthMd(), cfl = c.getCuspWidthFl();
    const double chf = c.getCuspHeightFacial(), clf = c.getCuspLocFacial();
    const double tc = c.getTopCut(), tilt = sinDeg(c.getCuspAngle());
    const std::vector<Point3>& E = cejLandmarks;

    // Centre between the faces at z = -ef and z = el: extents of 3 and 5 give centre 1 and depth
    // 8, so the section runs from -3 to 5.
    const double zc = (el - ef) / 2.0;
    // The base is as wide as the mean of the CEJ width and the contact width.
    const double w0 = (std::fabs(E[1].x - E[3].x) + wmd) / 2.0;
    const double d0 = el + ef;
    const double dc = (el + ef + cfl) / 2.0;
    const double hmax = std::max(hf, hl);
    // Share of the way from the higher facial-lingual contact up to the cusp; 1 at and above it
    // when the cusp is no higher than that contact.
    auto above = [&](double h)
    {
        if (h < hmax)
            return 0.0;
        // With the higher contact at 6 and the cusp at 10, height 8 gives 0.5, so a section there
        // gets half of the cusp shift and half of the top cut rotation.
        return std::fabs(chf - hmax) > 1e-12 ? (h - hmax) / (chf - hmax) : 1.0;
    };
    auto shift = [&](double h) { return -above(h) * clf; };
    auto twist = [&](double h) { return -above(h) * tc; };

    std::vector<std::vector<Point3>> s(6);
    s[0] = makeSectionRectangle(w0, d0, 0.0, 0.0, zc);
    // Corners 0 and 3 are facial, 1 and 2 lingual. Section 0 follows the lower ends of those two
    // contact areas and section 1 their upper ends.
    s[0][0].y = s[0][3].y = -(hf - af / 2.0);
    s[0][1].y = s[0][2].y = -(hl - al / 2.0);
    s[1] = makeSectionRectangle(w0, d0, 0.0, 0.0, zc);
    s[1][0].y = s[1][3].y = -(hf + af / 2.0);
    s[1][1].y = s[1][2].y = -(hl + al / 2.0);
    // Builds a section on the left and right contact areas; sign -1 takes their lower ends and +1
    // their upper ends. Shift and twist come from the mean height h, although the two sides can
    // differ in y. The contact depths are added before the rotation, so they turn with the
    // section.
    auto sideSection = [&](double h, double sign)
    {
        std::vector<Point3> r = makeSectionRectangle(wmd, dc, -h, 0.0, shift(h));
        r[0].y = r[1].y = -(hR + sign * aR / 2.0);
        r[2].y = r[3].y = -(hL + sign * aL / 2.0);
        r[0].z += dR;
        r[1].z += dR;
        r[2].z += dL;
        r[3].z += dL;
        for (Point3& p : r)
            p = rotateAboutVertical(p, twist(h), 0.0, shift(h));
        return r;
    };
    s[2] = sideSection(((hL - aL / 2.0) + (hR - aR / 2.0)) / 2.0, -1.0);
    s[3] = sideSection(((hL + aL / 2.0) + (hR + aR / 2.0)) / 2.0, 1.0);
    const double z4 = shift(chf);
    s[4] = makeSectionRectangle(cmd, cfl, -chf, 0.0, z4);
    for (Point3& p : s[4])
    {
        // Tilts the edge about x = 0, lifting the right side for a positive angle. The height must
        // be changed before the rotation, which alters x.
        p.y -= p.x * tilt;
        p = rotateAboutVertical(p, twist(chf), 0.0, z4);
    }
    // A square of 0.5 percent of the contact width nearly closes the top; a width of 8 leaves an
    // opening of 0.04. It has the same height, tilt and centre as section 4 and so lies in its
    // plane.
    s[5] = makeSectionRectangle(0.005 * wmd, 0.005 * wmd, -chf, 0.0, z4);
    for (Point3& p : s[5])
    {
        p.y -= p.x * tilt;
        p = rotateAboutVertical(p, tc, 0.0, z4);
    }
    // From here on the indices refer to rounded control points, no longer to corners.
    for (std::vector<Point3>& section : s)
        section = roundSection(section);

    // Side points of the two lowest sections on an x profile through the CEJ (or shoulder) point.
    for (int k : {2, 6, 3, 7})
    {
        const Point3& e = (k == 2 || k == 3) ? E[1] : E[3];
        Point3 t = e;
        // With a shoulder the side profile starts at the computed shoulder point, though the
        // heights below are still divided from the CEJ point.
        if (shoulderEnabled)
        {
            Point3 low;
            computeShoulderPoints(e, s[2][k], Point3(0.0, 0.0, zc), low, t);
        }
        // Sections 0 and 1 sit at one third and two thirds of the way from the CEJ to section 2: a
        // CEJ at y = 0 and a section at -6 give -2 and -4. Their x follows a quadratic through the
        // start point and sections 2 and 3, so the flank runs on smoothly into the contact area.
        s[0][k].y = s[2][k].y / 3.0 + e.y * 2.0 / 3.0;
        s[0][k].x = interpolateQuadratic(t.y, s[2][k].y, s[3][k].y, t.x, s[2][k].x, s[3][k].x, s[0][k].y);
        s[1][k].y = s[2][k].y * 2.0 / 3.0 + e.y / 3.0;
        s[1][k].x = interpolateQuadratic(t.y, s[2][k].y, s[3][k].y, t.x, s[2][k].x, s[3][k].x, s[1][k].y);
    }
    // Facial profile.
    for (int k : {0, 1, 8, 9})
    {
        // The minus sign makes positive roundness bulge outward on the facial side. Sections 2 and
        // 3 are then respaced in thirds between sections 1 and 4: heights -3 and -9 give -5 and
        // -7.
        const Point3 v = profilePoint(s[1][k], s[4][k], -c.getFacialRoundness());
        s[2][k].y = s[4][k].y / 3.0 + s[1][k].y * 2.0 / 3.0;
        s[2][k].z = interpolateQuadratic(s[1][k].y, v.y, s[4][k].y, s[1][k].z, v.z, s[4][k].z, s[2][k].y);
        s[3][k].y = s[4][k].y * 2.0 / 3.0 + s[1][k].y / 3.0;
        s[3][k].z = interpolateQuadratic(s[1][k].y, v.y, s[4][k].y, s[1][k].z, v.z, s[4][k].z, s[3][k].y);
    }
    // Lingual concavity.
    for (int k : {4, 5})
    {
        // Positive depth pulls the profile inward here, giving a hollow where the facial face has
        // a bulge.
        const Point3 v = profilePoint(s[1][k], s[4][k], c.getLingualSlopeDepth());
        s[2][k].y = s[4][k].y / 3.0 + s[1][k].y * 2.0 / 3.0;
        s[2][k].z = interpolateQuadratic(s[1][k].y, v.y, s[4][k].y, s[1][k].z, v.z, s[4][k].z, s[2][k].y);
        s[3][k].y = s[4][k].y * 2.0 / 3.0 + s[1][k].y / 3.0;
        const double span = s[4][k].y - s[2][k].y;
        const double f = std::fabs(span) > 1e-6 ? (s[3][k].y - s[2][k].y) / span : 0.0;
        // Needs the new section 2 point from just above. One quarter of the quadratic and three
        // quarters of the straight line to the cusp keep the upper part of the hollow flatter; f
        // is the share of the height covered between sections 2 and 4.
        s[3][k].z = 0.25 * interpolateQuadratic(s[1][k].y, s[2][k].y, s[4][k].y, s[1][k].z, s[2][k].z,
                                                s[4][k].z, s[3][k].y) +
                    0.75 * ((1.0 - f) * s[2][k].z + f * s[4][k].z);
    }
    // Draws the neighbouring points 3 and 6 towards the finished lingual middle, 60 percent of the
    // way, so the hollow passes gradually into the sides. It must run after the lingual loop.
    s[2][3].z = 0.6 * s[2][4].z + 0.4 * s[2][3].z;
    s[2][6].z = 0.6 * s[2][5].z + 0.4 * s[2][6].z;
    s[3][3].z = 0.4 * s[3][3].z + 0.6 * s[3][4].z;
    s[3][6].z = 0.4 * s[3][6].z + 0.6 * s[3][5].z;

    lingualLine.clear();
    for (int r = 0; r < 4; ++r)
    {
        const Point3 q0 = s[r][4] + s[r][5], q1 = s[r + 1][4] + s[r + 1][5];
        lingualLine.push_back(Point3((q0 + q1) / 2.0));
    }

    sections = s;
    // Ten control points of degree 2 need 10 + 2 + 1 = 13 knots; a different number of points from
    // the rounding would need a different size here.
    std::vector<double> knots(13);
    makeClampedUniformKnots(2, knots);
    for (const std::vector<Point3>& section : sections)
    {
        // Inserting at the front reverses the order, giving cap section 5 first, then 4 down to 0,
        // and the margin last.
        sectionCurves.insert(sectionCurves.begin(),
                             NurbsCurve(2, knots, std::vector<Point4>(section.begin(), section.end())));
        // Copied while it is at the front, since later insertions move it. The shoulder curves are
        // made between this curve and the margin.
        if (&section == &sections.front())
            sectionZeroCurve = sectionCurves.front();
    }
}

void AnteriorCrown::addShoulderCurves()
{
    if (!shoulderEnabled)
        return;
    std::vector<NurbsCurve> shoulder;
    makeShoulderCurves(marginCurve, sectionZeroCurve, shoulder);
    // Index of the margin curve. Both insertions use it, so the final order is section 0,
    // shoulder[1], shoulder[0], margin, and index 5 remains section 0.
    const auto position = static_cast<std::ptrdiff_t>(sectionCurves.size()) - 1;
    sectionCurves.insert(sectionCurves.begin() + position, shoulder[0]);
    sectionCurves.insert(sectionCurves.begin() + position, shoulder[1]);
}

std::vector<Point3> AnteriorCrown::makeSectionRectangle(double width, double depth, double y, double centreX,
                                                        double centreZ)
{
    // Corner order is right facial, right lingual, left lingual, left facial. The height
    // assignments and roundSection depend on it.
    return {Point3(centreX + width / 2.0, y, centreZ - depth / 2.0),
            Point3(centreX + width / 2.0, y, centreZ + depth / 2.0),
            Point3(centreX - width / 2.0, y, centreZ + depth / 2.0),
            Point3(centreX - width / 2.0, y, centreZ - depth / 2.0)};
}

std::vector<Point3> AnteriorCrown::roundSection(const std::vector<Point3>& corners)
{
    const Point3 &c0 = corners[0], &c1 = corners[1], &c2 = corners[2], &c3 = corners[3];
    // Passes the corners together with the middles of the facial, right, lingual and left edges,
    // in that order.
    return detail::roundedPolygon(parameters, c0, c1, c2, c3, (c0 + c3) / 2.0, (c0 + c1) / 2.0,
                                  (c1 + c2) / 2.0, (c2 + c3) / 2.0);
}

Point3 AnteriorCrown::profilePoint(const Point3& a, const Point3& b, double factor)
{
    // Offsets the middle of the chord from a to b at right angles to it, in the direction that
    // leans from the middle towards b's z. The offset is factor times the chord length, so 0.1 on
    // a chord of 10 moves it by 1, and a negative factor moves it the other way. Callers use y and
    // z only, so x is 0.
    const Point3 m = (a + b) / 2.0;
    const Vector3 d(a, b);
    const Vector3 u = Vector3(0.0, 0.0, b.z - m.z).getPerpendicularComponent(d).getNormalized();
    const double reach = factor * d.length();
    return Point3(0.0, m.y + u.y * reach, m.z + u.z * reach);
}

double AnteriorCrown::interpolateQuadratic(double t1, double t2, double t3, double value1, double value2,
                                           double value3, double x)
{
    // Coinciding parameters would divide by zero in the quadratic form, so these cases drop to a
    // line, or to value1 when all three coincide.
    if (std::fabs(t2 - t1) < 1e-6)
        return std::fabs(t3 - t1) < 1e-6 ? value1 : linear(t1, t3, value1, value3, x);
    if (std::fabs(t2 - t3) < 1e-6)
        return linear(t1, t3, value1, value3, x);
    // The quadratic is used only when t2 lies strictly between the ends. Parameters 0, 1, 2 with
    // values 0, 1, 4 give 2.25 at x = 1.5.
    if ((t1 < t2 && t2 < t3) || (t3 < t2 && t2 < t1))
        return value1 * (x - t2) * (x - t3) / ((t1 - t2) * (t1 - t3)) +
               value2 * (x - t1) * (x - t3) / ((t2 - t1) * (t2 - t3)) +
               value3 * (x - t1) * (x - t2) / ((t3 - t1) * (t3 - t2));
    const double ts[3] = {t1, t2, t3}, vs[3] = {value1, value2, value3};
    // For parameters out of order, a line joins the lowest and highest of them and the third value
    // is ignored: 0, 3, 2 uses the first two.
    const int lo = static_cast<int>(std::min_element(ts, ts + 3) - ts);
    const int hi = static_cast<int>(std::max_element(ts, ts + 3) - ts);
    return linear(ts[lo], ts[hi], vs[lo], vs[hi], x);
}

Point3 AnteriorCrown::rotateAboutVertical(const Point3& point, double angleDeg, double centreX,
                                          double centreZ)
{
    const double a = angleDeg * kPi / 180.0;
    // Only x and z turn, about the given centre, and the height stays. At 90 degrees a point 1 to
    // the right of the centre moves to 1 on its facial side.
    const double dx = point.x - centreX, dz = point.z - centreZ;
    return Point3(dx * std::cos(a) + dz * std::sin(a) + centreX, point.y,
                  -dx * std::sin(a) + dz * std::cos(a) + centreZ);
}

Point3 AnteriorCrown::surfacePointAt(double uShare, double vShare)
{
    update();
    // The second test catches the empty surface stored after a failed loft, which has nothing to
    // evaluate.
    if (surfaces.empty() || surfaces.front().getControlPoints().empty())
        return Point3(0.0, 0.0, 0.0);
    double u0, u1, v0, v1;
    surfaces.front().getParameterRange(u0, u1, v0, v1);
    return surfaces.front().evaluate(uShare * (u1 - u0), vShare * (v1 - v0));
}

Point3 AnteriorCrown::sectionMiddle(std::size_t section, std::size_t a, std::size_t b)
{
    update();
    // Only b is tested against the section's size, so a must not be greater than b.
    if (section >= sections.size() || b >= sections[section].size())
        return Point3(0.0, 0.0, 0.0);
    return Point3((sections[section][a] + sections[section][b]) / 2.0);
}

bool AnteriorCrown::checkValid()
{
    const std::vector<std::vector<Point3>>& S = sections;
    // Records one problem and returns false, so the first failed test decides the message and
    // later ones do not run. The checks go from widths to depths to heights.
    auto fail = [this](const Point3& at, const char* text, const char* action)
    {
        valid = false;
        setViolationPoint(at);
        setViolationText(text);
        setActionText(action);
        return false;
    };
    for (const std::vector<Point3>& s : S)
        for (std::size_t k = 0; k + 2 <= s.size() / 2; ++k)
            if (s[k + 5].x + 1e-6 > s[k + 1].x)
                return fail(s[k + 1], "invalid crown Mesial/Distal shape",
                            "Adjust Mesial/Distal contact width");
    for (const std::vector<Point3>& s : S)
        if (s[2].z + 1e-6 > s[3].z || s[7].z > s[6].z - 1e-6)
            return fail(s[3], "invalid crown Facial/Lingual shape",
                        "Adjust Facial/Lingual width or roundness");
    for (std::size_t i = 0; i < S[0].size(); ++i)
        for (std::size_t l = 1; l <= 4; ++l)
            if (S[l][i].y > S[l - 1][i].y - 1e-6)
                return fail(S[l][i], "crown self-intersection", "Adjust heights");
    return true;
}

void AnteriorCrown::computePenalties()
{
    penalties.clear();
    if (valid)
    {
        // A valid crown still reports three entries, so the list has the same length either way.
        penalties.assign(3, 0.0);
        return;
    }
    const std::vector<std::vector<Point3>>& S = sections;
    double md = 0.0, fl = 0.0, heights = 0.0;
    for (const std::vector<Point3>& s : S)
    {
        for (std::size_t k = 0; k + 2 <= s.size() / 2; ++k)
            md += std::max(0.0, s[k + 5].x + 0.2 - s[k + 1].x);
        if (s[2].z + 0.2 > s[3].z || s[7].z > s[6].z - 0.2)
            fl += std::max(s[2].z + 0.2 - s[3].z, s[7].z - s[6].z + 0.2);
    }
    for (std::size_t i = 0; i < S[0].size(); ++i)
        for (std::size_t l = 1; l <= 4; ++l)
            heights += std::max(0.0, S[l][i].y - S[l - 1][i].y + 0.2);
    penalties = {md, fl, heights};
}

} // namespace KTV
