/*
 * Checks posterior and anterior crowns from parameters to finished surfaces: control nets, knots,
 * meshes, named points, clamping, validity reports and recomputation. The usual path is to copy a
 * crown's parameters, edit the copy, hand it back with setCrownParameters and call update or
 * getSurfaces, after which curves, sections, penalties and polyData can be read. Heights are
 * stored as positive numbers but appear as negative y; facial is negative z and left is negative
 * x. Crowns that compute geometry are wrapped in OnEllipseMargin, which supplies the margin; the
 * bare PosteriorCrown serves for helpers and for the case without a margin.
 */
#include "design/models/AnteriorCrown.h"
#include "design/models/Margin.h"
#include "design/models/PosteriorCrown.h"
#include "design/models/tests/OnEllipseMargin.h"
#include "geometry/mesh/TriangleMesh.h"
#include "geometry/nurbs/NurbsBasis.h"
#include "geometry/tests/LogCapture.h"
#include "geometry/vocabulary/PointMatrix.h"

#include <gtest/gtest.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>

#include <cmath>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace
{

using KTV::CrownParameters;
using KTV::NurbsCurve;
using KTV::NurbsSurf;
using KTV::Point3;
using KTV::Point4;

using Posterior = KTV::test::OnEllipseMargin<KTV::PosteriorCrown>;
using Anterior = KTV::test::OnEllipseMargin<KTV::AnteriorCrown>;

bool finite(const Point3& p)
{
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

void expectNear(const Point3& a, const Point3& b, double tolerance, const std::string& what)
{
    EXPECT_NEAR(a.x, b.x, tolerance) << what;
    EXPECT_NEAR(a.y, b.y, tolerance) << what;
    EXPECT_NEAR(a.z, b.z, tolerance) << what;
}

void expectKnots(const std::vector<double>& actual, const std::vector<double>& expected,
                 const std::string& what)
{
    // On a size mismatch the assertion leaves just this helper, which keeps the indexing below in
    // range; the calling test carries on.
    ASSERT_EQ(actual.size(), expected.size()) << what;
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-9) << what << " knot " << i;
}

void expectPolyDataFinite(vtkPolyData* pd)
{
    for (vtkIdType i = 0; i < pd->GetNumberOfPoints(); ++i)
    {
        double p[3];
        pd->GetPoint(i, p);
        ASSERT_TRUE(std::isfinite(p[0]) && std::isfinite(p[1]) && std::isfinite(p[2])) << "point " << i;
    }
}

// One crown shape to try. The shoulder is a switch on the crown and not a parameter, so it stands
// beside the edit function.
struct ShapeCase
{
    const char* name;
    std::function<void(CrownParameters&)> edit;
    bool shoulder;
};

const std::vector<ShapeCase>& shapeCases()
{
    // Built once and shared by the posterior and anterior surface tests, so a case added here runs
    // on both crown types.
    static const std::vector<ShapeCase> cases = {
        {"defaults", [](CrownParameters&) {}, false},
        {"roundings 0",
         [](CrownParameters& c)
         {
             c.setFacialLeftRound(0.0);
             c.setFacialRightRound(0.0);
             c.setLingualLeftRound(0.0);
             c.setLingualRightRound(0.0);
         },
         false},
        {"roundings 1",
         [](CrownParameters& c)
         {
             c.setFacialLeftRound(1.0);
             c.setFacialRightRound(1.0);
             c.setLingualLeftRound(1.0);
             c.setLingualRightRound(1.0);
         },
         false},
        {"top cut", [](CrownParameters& c) { c.setTopCut(0.2); }, false},
        {"cusp angle", [](CrownParameters& c) { c.setCuspAngle(8.0); }, false},
        {"shoulder", [](CrownParameters&) {}, true},
    };
    return cases;
}

// A crown of the case's shape with its tessellation on.
template <class Crown> void applyShape(Crown& crown, const ShapeCase& shape)
{
    CrownParameters p = crown.parameters;
    shape.edit(p);
    crown.setCrownParameters(p);
    crown.shoulderEnabled = shape.shoulder;
    // Switched on before any surface is asked for, because the tests count the points of polyData
    // right after getSurfaces.
    crown.meshEnabled = true;
}

// The side surface runs from the junction curve at v = 0 to the margin at the largest v, and the
// occlusal surface closes the top. Both edges are compared with the curves they are meant to
// follow, for each shape in the list.
TEST(PosteriorCrownSurfaces, EndOnTheMarginWithThePartsNetsAndKnots)
{
    for (const ShapeCase& shape : shapeCases())
    {
        SCOPED_TRACE(shape.name);
        Posterior crown;
        applyShape(crown, shape);
        const std::vector<NurbsSurf> surfaces = crown.getSurfaces();
        ASSERT_EQ(surfaces.size(), 2u);

        EXPECT_EQ(crown.lowerContactCurve.getNumberOfControlPoints(), 27);
        EXPECT_EQ(crown.upperContactCurve.getNumberOfControlPoints(), 27);
        EXPECT_EQ(crown.junctionCurve.getNumberOfControlPoints(), 27);
        // 27 control points of degree 2 need 27 + 2 + 1 = 30 knots. The second half repeats the
        // first shifted by 4, and the doubled inner knots at 1, 3, 4, 5 and 7 make the curve pass
        // through a control point there.
        expectKnots(crown.upperContactCurve.getKnots(),
                    {0, 0,    0, 0.15, 1,   1,   1.4, 1.8, 2,   2.2, 2.6, 3,    3, 3.85, 4,
                     4, 4.15, 5, 5,    5.4, 5.8, 6,   6.2, 6.6, 7,   7,   7.85, 8, 8,    8},
                    "contact curve");

        const NurbsSurf& side = surfaces[0];
        double u0, u1, v0, v1;
        side.getParameterRange(u0, u1, v0, v1);
        EXPECT_NEAR(u1, 8.0, 1e-9);
        // The shoulder adds two control columns, 4 to 6, and so two spans in v: clamped at degree
        // 2, n columns give n - 2 spans.
        EXPECT_NEAR(v1, shape.shoulder ? 4.0 : 2.0, 1e-9);
        EXPECT_EQ(side.getControlPoints().front().size(), shape.shoulder ? 6u : 4u);
        // Steps of 0.5 are exact in binary, so the loop reaches u = 8 itself and checks the seam
        // at both ends.
        for (double u = 0.0; u <= 8.0; u += 0.5)
        {
            expectNear(side.evaluate(u, v1), crown.marginCurve.evaluate(u), 1e-6, "margin edge");
            expectNear(side.evaluate(u, 0.0), crown.junctionCurve.evaluate(u), 1e-6, "junction edge");
        }

        const NurbsSurf& occlusal = surfaces[1];
        EXPECT_EQ(occlusal.getControlPoints().size(), 8u);
        EXPECT_EQ(occlusal.getControlPoints().front().size(), 7u);
        // 8 rows and 7 columns of degree 2 need 11 and 10 knots. Across the columns the knot at 1
        // is doubled, so the surface passes through the middle column's curve.
        expectKnots(occlusal.getKnotsU(), {0, 0, 0, 0.4, 0.8, 1, 1.2, 1.6, 2, 2, 2}, "occlusal rows");
        expectKnots(occlusal.getKnotsV(), {0, 0, 0, 0.85, 1, 1, 1.15, 2, 2, 2}, "occlusal columns");

        // The side grid has 57 * 16 = 912 points and the occlusal grid 15 * 15 = 225. The two are
        // joined without merging their common edge, and a grid of m by n points has (m - 1) * (n -
        // 1) cells.
        EXPECT_EQ(crown.polyData->GetNumberOfPoints(), 57 * 16 + 15 * 15);
        EXPECT_EQ(crown.polyData->GetNumberOfPolys(), 56 * 15 + 14 * 14);
        expectPolyDataFinite(crown.polyData);

        EXPECT_TRUE(crown.valid) << crown.getViolationText();
        EXPECT_EQ(crown.penalties, std::vector<double>(3, 0.0));
        for (const Point3& point : {crown.getSurfacePoint1(), crown.getSurfacePoint2(),
                                    crown.getSurfacePoint3(), crown.getSurfacePoint4()})
            EXPECT_TRUE(finite(point));
        // Both parameters of the occlusal surface run from 0 to 2, so these points lie a tenth of
        // the range in from two opposite corners.
        expectNear(crown.getSurfacePoint1(), occlusal.evaluate(0.2, 0.2), 1e-12, "surface point 1");
        expectNear(crown.getSurfacePoint4(), occlusal.evaluate(1.8, 1.8), 1e-12, "surface point 4");
    }
}

TEST(PosteriorCrownSurfaces, ContactCurvesFollowTheContactEdges)
{
    Posterior crown;
    crown.update();
    // Equal areas and heights per pair: the facial middle sits at the facial edges.
    const std::vector<Point4> lower = crown.lowerContactCurve.getControlPoints();
    const std::vector<Point4> upper = crown.upperContactCurve.getControlPoints();
    // A contact is stored as a middle height and an area whose half reaches up and down: 5.5 with
    // 2.5 gives edges at 4.25 and 6.75.
    EXPECT_NEAR(lower.front().y(), -(5.5 - 1.25), 1e-9);
    EXPECT_NEAR(upper.front().y(), -(5.5 + 1.25), 1e-9);

    CrownParameters flat = crown.parameters;
    // With left and right set to the same height and area as the facial and lingual contacts,
    // nothing is left to blend, so the whole of each curve must be level.
    flat.setContactHeightLeft(5.5);
    flat.setContactHeightRight(5.5);
    flat.setLeftContactArea(2.5);
    flat.setRightContactArea(2.5);
    crown.setCrownParameters(flat);
    crown.update();
    for (const Point4& p : crown.lowerContactCurve.getControlPoints())
        EXPECT_NEAR(p.y(), -4.25, 1e-9);
    for (const Point4& p : crown.upperContactCurve.getControlPoints())
        EXPECT_NEAR(p.y(), -6.75, 1e-9);
}

TEST(PosteriorCrownSurfaces, OcclusalTableAndNamedPoints)
{
    Posterior crown;
    crown.update();
    ASSERT_EQ(crown.occlusalRows.size(), 6u);
    for (const std::vector<Point3>& row : crown.occlusalRows)
        ASSERT_EQ(row.size(), 5u);
    // TopCut 0: the three inner points of each row at x = 0; no dip with CuspMiddleDip 0.
    for (int i = 1; i <= 3; ++i)
    {
        EXPECT_NEAR(crown.occlusalRows[1][i].x, 0.0, 1e-12);
        EXPECT_NEAR(crown.occlusalRows[1][i].y, -9.0, 1e-12);
    }
    EXPECT_NEAR(crown.occlusalRows[2][0].y, -7.5, 1e-12);
    // The side points are the mean of rows 0 and 2 at the first column, and at the last column for
    // the right side.
    expectNear(crown.getLeftOcclusalPoint(), (crown.occlusalRows[2][0] + crown.occlusalRows[0][0]) / 2.0,
               1e-12, "left occlusal");
    expectNear(crown.getRightOcclusalPoint(), (crown.occlusalRows[2][4] + crown.occlusalRows[0][4]) / 2.0,
               1e-12, "right occlusal");
    expectNear(crown.getFacialCuspTip(), Point3(0.0, -9.0, -2.5), 1e-12, "facial cusp");
    expectNear(crown.getLingualCuspTip(), Point3(0.0, -9.0, 2.5), 1e-12, "lingual cusp");
    expectNear(crown.getFossaPoint(), Point3(0.0, -7.5, 0.0), 1e-12, "fossa");
    expectNear(crown.getFirstReferencePoint(), crown.getFacialCuspTip(), 0.0, "first reference");
    expectNear(crown.getLeftContactPoint(), Point3(-4.0, -5.0, 0.0), 1e-12, "left contact");
    expectNear(crown.getFacialContactPoint(), Point3(0.0, -5.5, -4.0), 1e-12, "facial contact");
    EXPECT_DOUBLE_EQ(crown.getWidthFL(), 8.0);
    EXPECT_EQ(crown.kind, 1);

    // Asking for 3 points still gives 8, the least this call returns. They are spaced 8 / 8 = 1
    // apart in u with the closing point left out, which puts sample 4 at u = 4.
    const std::vector<Point3> samples = crown.sampleCurve(3);
    ASSERT_EQ(samples.size(), 8u);
    expectNear(samples[0], crown.junctionCurve.evaluate(0.0), 1e-12, "first sample");
    expectNear(samples[4], crown.junctionCurve.evaluate(4.0), 1e-12, "middle sample");
    const double radius = crown.getMinimumRadius();
    EXPECT_GT(radius, 0.0);
    EXPECT_LE(radius, 1e6);

    // The 7 x 9 mm margin lies outside the 8 x 8 mm contact outline facially and inside it at the
    // sides: the surface leans in above the facial margin and flares out above the right one.
    EXPECT_LT(crown.getEmergenceAngle(0.0), -1.0);
    EXPECT_GT(crown.getEmergenceAngle(0.25), 1.0);

    KTV::TriangleMesh mesh;
    crown.tessellate(mesh, 60, 16);
    EXPECT_GT(mesh.getNumberOfTriangles(), 0);
}

// Each block breaks one rule and expects its text, its advice and its own entry in penalties: 0
// for curve sizes, 1 for contact heights, 2 for the heights of the occlusal part.
TEST(PosteriorCrownValidity, ReportsEachViolation)
{
    {
        SCOPED_TRACE("lower contact edge below the margin");
        Posterior crown;
        CrownParameters p = crown.parameters;
        // The lower edge lands at 0.5 - 2.0 / 2 = -0.5, half a unit under zero height, which is
        // why the violation amount may not exceed 0.5.
        p.setContactHeightLeft(0.5);
        p.setLeftContactArea(2.0);
        crown.setCrownParameters(p);
        crown.update();
        EXPECT_FALSE(crown.valid);
        EXPECT_EQ(crown.getViolationText(), "crown self-intersection");
        EXPECT_EQ(crown.getActionText(), "Adjust contact heights");
        EXPECT_GT(crown.violationAmount, 0.0);
        EXPECT_LE(crown.violationAmount, 0.5 + 1e-9);
        ASSERT_EQ(crown.penalties.size(), 3u);
        EXPECT_EQ(crown.penalties[0], 0.0);
        EXPECT_GT(crown.penalties[1], 0.0);
    }
    {
        SCOPED_TRACE("fossa rows crossing");
        Posterior crown;
        CrownParameters p = crown.parameters;
        // A negative width swaps the order of the rows on the two sides of the fossa.
        p.setFossaWidth(-3.0);
        crown.setCrownParameters(p);
        crown.update();
        EXPECT_FALSE(crown.valid);
        EXPECT_EQ(crown.getViolationText(), "crown self-intersection");
        EXPECT_EQ(crown.getActionText(), "Adjust heights");
        EXPECT_GT(crown.penalties.at(2), 0.0);
    }
    {
        SCOPED_TRACE("margin curve of another size");
        Posterior crown;
        crown.marginPointShortfall = -1;
        // Set up before update so that it catches the error message written during the check.
        KTV::test::LogCapture log("morvane.models.posteriorcrown");
        crown.update();
        EXPECT_FALSE(crown.valid);
        EXPECT_EQ(crown.getViolationText(), "wrong curve sizes");
        EXPECT_EQ(crown.getActionText(), "file a bug");
        expectNear(crown.getViolationPoint(), Point3(0.0, 0.0, 0.0), 0.0, "violation point");
        // There is no distance to measure when the sizes differ, so the penalty is a fixed 0.1 and
        // the violation point stays at the origin.
        EXPECT_EQ(crown.penalties.at(0), 0.1);
        EXPECT_EQ(log.messagesAt("ERROR"),
                  std::vector<std::string>{"PosteriorCrown::checkValid wrong curve sizes"});
    }
}

// One call of clampParameters: the edit, the landmark height to clamp against, the full text
// expected and, optionally, one value to read back. An empty report means that nothing may be
// changed, and a null read skips the value check.
struct ClampCase
{
    const char* name;
    std::function<void(CrownParameters&)> edit;
    double landmarkY;
    std::string report;
    std::function<double(const CrownParameters&)> read;
    double expected;
};

void runClampCases(const std::vector<ClampCase>& cases, bool anterior)
{
    for (const ClampCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::unique_ptr<KTV::Crown> crown;
        if (anterior)
        {
            // landmarkY belongs to the test wrapper and cannot be reached through the Crown
            // pointer, so it is set before ownership moves to the base class.
            auto a = std::make_unique<Anterior>();
            a->landmarkY = c.landmarkY;
            crown = std::move(a);
        }
        else
        {
            auto p = std::make_unique<Posterior>();
            p->landmarkY = c.landmarkY;
            crown = std::move(p);
        }
        CrownParameters p = crown->parameters;
        c.edit(p);
        crown->setCrownParameters(p);
        CrownParameters out;
        // Preset so that the empty-report cases show the old text being removed and not just left
        // untouched.
        std::string report = "stale";
        // The return value has to agree with the text: true exactly when something was adjusted.
        EXPECT_EQ(crown->clampParameters(out, report), !c.report.empty());
        EXPECT_EQ(report, c.report);
        if (c.read)
        {
            EXPECT_NEAR(c.read(out), c.expected, 1e-3);
        }
    }
}

TEST(PosteriorCrownClamp, PartCasesAndTexts)
{
    using C = CrownParameters;
    // Texts are compared character by character, so their spacing and order count. One edit can
    // set off several: a contact width of 1.0 is raised to 2.0, the cusp locations are then
    // clamped and the cusp width is adjusted, each adding its part to the report.
    runClampCases(
        {
            {"defaults on a low margin", [](C&) {}, -4.0, "", nullptr, 0.0},
            {"cusp locations",
             [](C& c)
             {
                 c.setCuspLocFacial(0.5);
                 c.setCuspLocLingual(0.5);
             },
             -3.0, "cusp width adjusted : ", [](const C& c) { return c.getCuspLocLingual(); }, 3.0},
            {"cusp angle",
             [](C& c)
             {
                 // The side contacts reach up to 5.0 + 1.0 / 2 = 5.5 and the cusp to 6.0, which
                 // leaves 0.5 of room. Over a cusp width of 5.5 the tilt may thus be at most
                 // asin(0.5 / 5.5), about 5.2 degrees, instead of 30.
                 c.setContactHeightLeft(5.0);
                 c.setContactHeightRight(5.0);
                 c.setLeftContactArea(1.0);
                 c.setRightContactArea(1.0);
                 c.setContactHeightFacial(4.0);
                 c.setFacialContactArea(2.0);
                 c.setCuspHeightFacial(6.0);
                 c.setCuspWidthMd(5.5);
                 c.setCuspAngle(30.0);
             },
             -3.0, "cusp angle adjusted : ", [](const C& c) { return c.getCuspAngle(); },
             std::asin(0.5 / 5.5) * 180.0 / M_PI},
            {"contact width", [](C& c) { c.setContactWidthFl(1.0); }, -3.0,
             " ContactWidthFL is min clamped :  CuspLocFacial is max clamped :  CuspLocLingual is max "
             "clamped : "
             "cusp width adjusted : ",
             [](const C& c) { return c.getContactWidthFl(); }, 2.0},
            {"contact depth", [](C& c) { c.setContactDepthRight(21.0); }, -3.0,
             " ContactDepthRight is max clamped : ", [](const C& c) { return c.getContactDepthRight(); },
             20.0},
            {"middle dip", [](C& c) { c.setCuspMiddleDip(6.0); }, -3.0,
             " CuspMiddleDip is max clamped : ", [](const C& c) { return c.getCuspMiddleDip(); }, 5.0},
            {"lingual cusp location", [](C& c) { c.setCuspLocLingual(-1.0); }, -3.0,
             " CuspLocLingual is min clamped : cusp width adjusted : ",
             [](const C& c) { return c.getCuspLocLingual(); }, 1.0},
            {"facial contact against the margin",
             [](C& c)
             {
                 // The contact spans 1.0 to 5.0 while the landmark is at height 2.0. The upper
                 // edge stays and the lower edge is lifted to 2.0, so the middle becomes (2 + 5) /
                 // 2 = 3.5. The lingual case below works alike: 1.25 to 3.75 becomes 2.0 to 3.75,
                 // an area of 1.75.
                 c.setContactHeightFacial(3.0);
                 c.setFacialContactArea(4.0);
             },
             -2.0, "facial contact height adjusted : ", [](const C& c) { return c.getContactHeightFacial(); },
             3.5},
            {"lingual contact against the margin", [](C& c) { c.setContactHeightLingual(2.5); }, -2.0,
             "lingaul contact height adjusted : ", [](const C& c) { return c.getLingualContactArea(); },
             1.75},
            {"cusp width", [](C& c) { c.setCuspWidthMd(8.5); }, -3.0,
             " CuspWidthMD is max clamped : ", [](const C& c) { return c.getCuspWidthMd(); }, 8.0},
        },
        false);
}

TEST(AnteriorCrownClamp, PartCasesAndTexts)
{
    using C = CrownParameters;
    // The same runner with the anterior rules and their own limits. A contact width of 0.5 is
    // raised to 1.0, which still leaves the cusp width over its limit, so that case reports two
    // texts.
    runClampCases(
        {
            {"defaults on a low CEJ", [](C&) {}, -6.5, "", nullptr, 0.0},
            {"facial contact against the CEJ",
             [](C& c)
             {
                 // Same numbers as the posterior case: the span 1.0 to 5.0 is cut at the landmark
                 // height 2.0, giving a middle of 3.5.
                 c.setContactHeightFacial(3.0);
                 c.setFacialContactArea(4.0);
             },
             -2.0, "facial contact height adjusted : ", [](const C& c) { return c.getContactHeightFacial(); },
             3.5},
            {"contact width", [](C& c) { c.setContactWidthMd(0.5); }, -6.5,
             " ContactWidthMD is min clamped :  CuspWidthMD is max clamped : ",
             [](const C& c) { return c.getContactWidthMd(); }, 1.0},
            {"cusp width against the crown's width",
             [](C& c)
             {
                 // The cusp may not be wider than the contact, so 6.0 comes back as 5.0.
                 c.setContactWidthMd(5.0);
                 c.setCuspWidthMd(6.0);
             },
             -6.5, " CuspWidthMD is max clamped : ", [](const C& c) { return c.getCuspWidthMd(); }, 5.0},
            {"rounding", [](C& c) { c.setLingualLeftRound(-0.5); }, -6.5,
             " LingualLeftRound is min clamped : ", [](const C& c) { return c.getLingualLeftRound(); }, 0.0},
            {"cej height", [](C& c) { c.setCejDeltaHeight(13.0); }, 6.5,
             " CejDeltaHeight is max clamped : ", [](const C& c) { return c.getCejDeltaHeight(); }, 12.5},
            {"cusp height below the side contacts", [](C& c) { c.setCuspHeightFacial(12.0); }, -6.5,
             "cusp height adjusted : ", [](const C& c) { return c.getCuspHeightFacial(); }, 13.5},
        },
        true);
}

// The anterior crown is a single surface laid across six closed sections and the margin. Its u
// runs from 0 to 1, unlike the posterior's 0 to 8.
TEST(AnteriorCrownSurfaces, EndOnTheMarginThroughSixRoundedSections)
{
    for (const ShapeCase& shape : shapeCases())
    {
        SCOPED_TRACE(shape.name);
        Anterior crown;
        applyShape(crown, shape);
        const std::vector<NurbsSurf> surfaces = crown.getSurfaces();
        ASSERT_EQ(surfaces.size(), 1u);
        const NurbsSurf& surface = surfaces[0];
        if (shape.shoulder)
            EXPECT_NEAR(surface.getKnotsV().back(), 7.0, 1e-12);
        else
            expectKnots(surface.getKnotsV(), {0, 0, 0, 1, 2, 3, 4, 5, 5, 5}, "across the sections");
        // Six sections and the margin make seven curves, and the shoulder adds two more. At degree
        // 2 that gives 5 or 7 spans, matching the last knot checked above.
        ASSERT_EQ(crown.sectionCurves.size(), shape.shoulder ? 9u : 7u);
        ASSERT_EQ(crown.sections.size(), 6u);
        for (const std::vector<Point3>& s : crown.sections)
        {
            // Nine distinct control points and a tenth that repeats the first to close the ring.
            ASSERT_EQ(s.size(), 10u);
            expectNear(s[9], s[0], 0.0, "closing point");
        }
        double u0, u1, v0, v1;
        surface.getParameterRange(u0, u1, v0, v1);
        for (double u = 0.0; u <= 1.0; u += 0.05)
            expectNear(surface.evaluate(u, v1), crown.marginCurve.evaluate(u), 1e-6, "margin edge");

        EXPECT_EQ(crown.polyData->GetNumberOfPoints(), 60 * 16);
        EXPECT_EQ(crown.polyData->GetNumberOfPolys(), 59 * 15);
        expectPolyDataFinite(crown.polyData);
        // Turned into a std::string so that the comparison is by characters and not by pointer.
        if (std::string(shape.name) == "roundings 1")
        {
            // Fully rounded corners put the facial and lingual points on the middle line, which the
            // mesial-distal check refuses.
            EXPECT_FALSE(crown.valid);
            EXPECT_EQ(crown.getViolationText(), "invalid crown Mesial/Distal shape");
        }
        else
        {
            EXPECT_TRUE(crown.valid) << crown.getViolationText();
            EXPECT_EQ(crown.penalties, std::vector<double>(3, 0.0));
        }
        EXPECT_TRUE(finite(crown.getSurfacePoint1()));
        expectNear(crown.getSurfacePoint3(), crown.getSurfacePoint1(), 0.0, "surface point 3");
        // The v value is a tenth of the range, so it moves with the shoulder: 0.5 without it and
        // 0.7 with it.
        expectNear(crown.getSurfacePoint1(), surface.evaluate(0.75, 0.1 * v1), 1e-12, "surface point 1");
        EXPECT_GT(crown.getMinimumRadius(), 0.0);
    }
}

// Each corner of a section owns two control points. Rounding 0 leaves both on the corner, and
// rounding 1 moves each to the middle of its adjoining side, which turns the rectangle into a
// diamond of control points.
TEST(AnteriorCrownSurfaces, RoundingsPlaceTheCornerPoints)
{
    Anterior sharp;
    CrownParameters p = sharp.parameters;
    p.setFacialLeftRound(0.0);
    p.setFacialRightRound(0.0);
    p.setLingualLeftRound(0.0);
    p.setLingualRightRound(0.0);
    sharp.setCrownParameters(p);
    sharp.update();
    // Sections 4 and 5 keep their rectangles: two control points on each corner.
    for (int r : {4, 5})
    {
        const std::vector<Point3>& s = sharp.sections[static_cast<std::size_t>(r)];
        expectNear(s[1], s[2], 1e-12, "right-facial corner");
        expectNear(s[3], s[4], 1e-12, "right-lingual corner");
        expectNear(s[5], s[6], 1e-12, "left-lingual corner");
        expectNear(s[7], s[8], 1e-12, "left-facial corner");
    }
    // A width of 4 and a depth of 2 about the origin put the right-facial corner at x = 2, z = -1.
    const std::vector<Point3> rounded =
        sharp.roundSection(sharp.makeSectionRectangle(4.0, 2.0, -1.0, 0.0, 0.0));
    expectNear(rounded[1], Point3(2.0, -1.0, -1.0), 1e-12, "sharp corner kept");

    Anterior round;
    CrownParameters q = round.parameters;
    q.setFacialLeftRound(1.0);
    q.setFacialRightRound(1.0);
    q.setLingualLeftRound(1.0);
    q.setLingualRightRound(1.0);
    round.setCrownParameters(q);
    // No update is run on this crown: roundSection takes the roundings from the parameters just
    // set.
    const std::vector<Point3> s = round.roundSection(round.makeSectionRectangle(4.0, 2.0, -1.0, 0.0, 0.0));
    expectNear(s[1], Point3(0.0, -1.0, -1.0), 1e-12, "facial middle");
    expectNear(s[2], Point3(2.0, -1.0, 0.0), 1e-12, "right middle");
    expectNear(s[4], Point3(0.0, -1.0, 1.0), 1e-12, "lingual middle");
    expectNear(s[6], Point3(-2.0, -1.0, 0.0), 1e-12, "left middle");
}

TEST(AnteriorCrownSurfaces, HelpersFollowTheirRules)
{
    Anterior crown;
    // Parabola through three samples, linear fall-backs for coinciding abscissae.
    EXPECT_NEAR(crown.interpolateQuadratic(0.0, 1.0, 2.0, 0.0, 1.0, 4.0, 1.5), 2.25, 1e-12);
    // When two abscissae coincide, the second sample is dropped and the line from the first to the
    // third is used: from (0, 0) to (2, 4), hence 2 at x = 1. The same holds two lines further
    // down, where the second and third coincide.
    EXPECT_NEAR(crown.interpolateQuadratic(0.0, 0.0, 2.0, 0.0, 5.0, 4.0, 1.0), 2.0, 1e-12);
    // With all three abscissae equal no line exists either, and the first value is returned.
    EXPECT_NEAR(crown.interpolateQuadratic(1.0, 1.0, 1.0, 3.0, 5.0, 4.0, 7.0), 3.0, 1e-12);
    EXPECT_NEAR(crown.interpolateQuadratic(0.0, 2.0, 2.0, 0.0, 5.0, 4.0, 1.0), 2.0, 1e-12);
    // Here the abscissae are out of order, 0, 3, 1. The result is the line through the first two
    // samples, 3 * 2 = 6, where the parabola would give 4.
    EXPECT_NEAR(crown.interpolateQuadratic(0.0, 3.0, 1.0, 0.0, 9.0, 1.0, 2.0), 6.0, 1e-12);
    // A positive quarter turn takes +x to -z; y is kept, and the last two arguments are the x and
    // z of the axis.
    expectNear(crown.rotateAboutVertical(Point3(1.0, 2.0, 0.0), 90.0, 0.0, 0.0), Point3(0.0, 2.0, -1.0),
               1e-12, "quarter turn");
    expectNear(crown.rotateAboutVertical(Point3(2.0, 2.0, 1.0), 0.0, 1.0, 1.0), Point3(2.0, 2.0, 1.0), 1e-12,
               "no turn");
    const Point3 v = crown.profilePoint(Point3(0.0, 0.0, 0.0), Point3(0.0, -2.0, 2.0), 0.5);
    // Middle (0, -1, 1), offset along the part of +z orthogonal to the chord.
    const double reach = 0.5 * std::sqrt(8.0) / std::sqrt(2.0);
    expectNear(v, Point3(0.0, -1.0 + reach, 1.0 + reach), 1e-12, "profile point");
    // Arguments are width, depth, y and the centre in x and z: corners at 1 +/- 2 and 0.5 +/- 1,
    // starting right-facial with left-lingual diagonally opposite at index 2.
    const std::vector<Point3> r = crown.makeSectionRectangle(4.0, 2.0, -3.0, 1.0, 0.5);
    expectNear(r[0], Point3(3.0, -3.0, -0.5), 0.0, "right-facial");
    expectNear(r[2], Point3(-1.0, -3.0, 1.5), 0.0, "left-lingual");
}

TEST(AnteriorCrownValidity, CrossedSidesGiveTheMesialDistalViolation)
{
    Anterior crown;
    CrownParameters p = crown.parameters;
    // Negative widths put the left side to the right of the right side; they are set directly,
    // with no clamping in between.
    p.setContactWidthMd(-9.0);
    p.setCuspWidthMd(-4.0);
    crown.setCrownParameters(p);
    crown.update();
    EXPECT_FALSE(crown.valid);
    EXPECT_EQ(crown.getViolationText(), "invalid crown Mesial/Distal shape");
    EXPECT_EQ(crown.getActionText(), "Adjust Mesial/Distal contact width");
    EXPECT_GT(crown.penalties.at(0), 0.0);

    Anterior flat;
    CrownParameters q = flat.parameters;
    // The side contacts sit at height 12, so a cusp at 3 puts the sections out of order in height.
    q.setCuspHeightFacial(3.0);
    flat.setCrownParameters(q);
    flat.update();
    EXPECT_FALSE(flat.valid);
    EXPECT_EQ(flat.getViolationText(), "crown self-intersection");
    EXPECT_EQ(flat.getActionText(), "Adjust heights");
    EXPECT_GT(flat.penalties.at(2), 0.0);
}

// The first half runs before any update: the named points come straight from the parameters, while
// what depends on sections is still unset. After update the section points and samples have real
// values.
TEST(AnteriorCrownModel, NamedPointsReadTheParameters)
{
    Anterior crown;
    EXPECT_EQ(crown.kind, 0);
    EXPECT_DOUBLE_EQ(crown.getWidthFL(), 7.5);
    expectNear(crown.getFacialCuspTip(), Point3(0.0, -15.0, 0.0), 0.0, "facial cusp");
    expectNear(crown.getLingualCuspTip(), Point3(0.0, -7.5, 3.75), 0.0, "lingual cusp");
    expectNear(crown.getFirstReferencePoint(), Point3(0.0, -15.0, 0.0), 0.0, "first reference");
    expectNear(crown.getFacialContactPoint(), Point3(0.0, -8.7, -3.75), 0.0, "facial contact");
    expectNear(crown.getRightContactPoint(), Point3(4.0, -12.0, 0.0), 0.0, "right contact");
    expectNear(crown.getLandmark7(), Point3(0.0, 0.0, 0.0), 0.0, "landmark");
    // Without a section curve the samples are all the origin, yet the least count of 8 still
    // holds.
    EXPECT_EQ(crown.sampleCurve(4), std::vector<Point3>(8, Point3(0.0, 0.0, 0.0)));
    crown.update();
    const std::vector<Point3>& s2 = crown.sections[2];
    // Points 4 and 5 flank the lingual side of a section, as 1 and 8 flank the facial side used
    // for section 0 below.
    expectNear(crown.getLingualSectionPoint2(), (s2[4] + s2[5]) / 2.0, 1e-12, "lingual section point");
    expectNear(crown.getFossaPoint(), crown.getLingualSectionPoint2(), 0.0, "fossa");
    expectNear(crown.getFacialSectionPoint0(), (crown.sections[0][1] + crown.sections[0][8]) / 2.0, 1e-12,
               "facial section point");
    const std::vector<Point3> samples = crown.sampleCurve(10);
    ASSERT_EQ(samples.size(), 10u);
    expectNear(samples[0], crown.sectionZeroCurve.evaluate(0.0), 1e-12, "sample 0");
    EXPECT_TRUE(std::isfinite(crown.getEmergenceAngle(0.25)));
}

// Counts the recompute message in the debug log. Geometry is built lazily, so each pair of
// getSurfaces calls after a change may add one message, not two; changing that message text breaks
// the count.
TEST(CrownModel, RecomputesOncePerChange)
{
    KTV::test::LogCapture log("morvane.models.posteriorcrown");
    Posterior crown;
    // Handed over by address and edited in place further down, so the crown has to notice the
    // change by itself on the next request.
    KTV::TransformParameters placement;
    crown.setTransformParameters(&placement);
    auto recomputations = [&log]
    {
        int n = 0;
        for (const std::string& line : log.messagesAt("DEBUG"))
            n += line == "+++++ Crown Model: recompute geometry";
        return n;
    };
    crown.getSurfaces();
    crown.getSurfaces();
    EXPECT_EQ(recomputations(), 1);

    CrownParameters p = crown.parameters;
    p.setCuspAngle(3.0);
    crown.setCrownParameters(p);
    crown.getSurfaces();
    crown.getSurfaces();
    EXPECT_EQ(recomputations(), 2);

    // Setting parameters equal to the present ones is not a change and must not cause a rebuild.
    crown.setCrownParameters(p);
    crown.getSurfaces();
    EXPECT_EQ(recomputations(), 2);

    // The margin is edited behind the crown's back, without any call on the crown; the next
    // request has to detect it.
    crown.margin().parameters.setHeightFacial(crown.margin().parameters.getHeightFacial() + 1.0);
    crown.getSurfaces();
    crown.getSurfaces();
    EXPECT_EQ(recomputations(), 3);

    placement.setAngleFl(placement.getAngleFl() + 2.0);
    crown.getSurfaces();
    crown.getSurfaces();
    EXPECT_EQ(recomputations(), 4);
}

TEST(CrownModel, WithoutMarginNothingIsComputed)
{
    KTV::PosteriorCrown crown;
    EXPECT_FALSE(crown.needsUpdate());
    EXPECT_TRUE(crown.getSurfaces().empty());
    // With no margin to take it from, the frame must be the identity and not an uninitialised
    // matrix.
    const KTV::XForm frame = crown.getMarginFrame();
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(frame(r, c), r == c ? 1.0 : 0.0);
}

TEST(CrownModel, CejMapAndShoulderPoints)
{
    KTV::PosteriorCrown crown;
    const std::vector<Point3> in{Point3(1.0, -2.0, 3.0), Point3(-4.0, 0.5, -1.0)};
    // The preset point must disappear: this call replaces its output and does not append.
    std::vector<Point3> out{Point3(9.0, 9.0, 9.0)};
    crown.toCejPoints(in, out);
    EXPECT_EQ(out, in);
    CrownParameters p = crown.parameters;
    // The height change moves points up, so y drops by 1, and the width is a factor on x: (1, -2,
    // 3) becomes (2, -3, 3). The curve version below must treat its control points in the same
    // way.
    p.setCejDeltaHeight(1.0);
    p.setCejWidthMd(2.0);
    crown.setCrownParameters(p);
    crown.toCejPoints(in, out);
    expectNear(out[0], Point3(2.0, -3.0, 3.0), 1e-12, "cej point");

    std::vector<double> knots(6);
    KTV::makeClampedUniformKnots(2, knots);
    const NurbsCurve curve(2, knots, {Point4(in[0]), Point4(in[1]), Point4(Point3(0.0, 0.0, 0.0))});
    const NurbsCurve cej = crown.toCejCurve(curve);
    expectNear(cej.getControlPoints()[1].toPoint3(), Point3(-8.0, -0.5, -1.0), 1e-12, "cej curve");

    Point3 low, high;
    // The section point lies at larger y than the margin point, so there is no rise to build a
    // shoulder in, and the two points come back unchanged.
    crown.computeShoulderPoints(Point3(1.0, 0.0, 0.0), Point3(1.0, 1.0, 0.0), Point3(0.0, 0.0, 0.0), low,
                                high);
    expectNear(low, Point3(1.0, 0.0, 0.0), 0.0, "section below: low");
    expectNear(high, Point3(1.0, 1.0, 0.0), 0.0, "section below: high");

    // A rise of 0.2 shrinks the steps by 0.2 / 0.4.
    crown.computeShoulderPoints(Point3(2.0, 0.0, 0.0), Point3(2.0, -0.2, 0.0), Point3(0.0, 0.0, 0.0), low,
                                high);
    expectNear(low, Point3(2.0, -0.035, 0.0), 1e-12, "low step");
    expectNear(high, Point3(2.0 - 0.05, -0.2, 0.0), 1e-12, "high step and inset");
    // The shrinking applies to that one call; the stored shoulder height must keep its full value.
    EXPECT_DOUBLE_EQ(crown.shoulderHeight, 0.4);

    std::vector<Point3> offset;
    crown.offsetPoints({Point3(1.0, 0.0, 0.0), Point3(-3.0, 0.0, 0.0)}, offset);
    ASSERT_EQ(offset.size(), 2u);
    expectNear(offset[0], Point3(0.9, -0.4, 0.0), 1e-12, "offset toward the sum");
    expectNear(offset[1], Point3(-2.9, -0.4, 0.0), 1e-12, "offset toward the sum");

    std::vector<NurbsCurve> shoulder;
    // Five control points of degree 2 need 8 knots; the ring with three needs the 6 made earlier.
    std::vector<double> longKnots(8);
    KTV::makeClampedUniformKnots(2, longKnots);
    const NurbsCurve ring(
        2, knots,
        {Point4(Point3(2.0, 0.0, 0.0)), Point4(Point3(0.0, 0.0, 2.0)), Point4(Point3(-2.0, 0.0, 0.0))});
    const NurbsCurve section(2, longKnots,
                             {Point4(Point3(1.5, -3.0, 0.0)), Point4(Point3(1.0, -3.0, 1.0)),
                              Point4(Point3(0.0, -3.0, 1.5)), Point4(Point3(-1.0, -3.0, 1.0)),
                              Point4(Point3(-1.5, -3.0, 0.0))});
    // The ring has three control points and the section five, and both shoulder curves are
    // expected to have five.
    crown.makeShoulderCurves(ring, section, shoulder);
    ASSERT_EQ(shoulder.size(), 2u);
    EXPECT_EQ(shoulder[0].getNumberOfControlPoints(), 5);
    EXPECT_EQ(shoulder[1].getNumberOfControlPoints(), 5);
    // At the seam: the low point one low step from the margin toward the section, the high point the
    // inset away from the high step.
    const Point3 p0(2.0, 0.0, 0.0);
    // The section is 3 above the margin, well over 0.4, so the steps are not shrunk here. They are
    // measured along the slanted direction d and not straight up.
    const KTV::Vector3 d = KTV::Vector3(p0, Point3(1.5, -3.0, 0.0)).getNormalized();
    expectNear(shoulder[0].evaluate(0.0), p0 + d * 0.07, 1e-12, "low seam point");
    const Point3 bend = p0 + d * 0.4;
    EXPECT_NEAR(KTV::Vector3(bend, shoulder[1].evaluate(0.0)).length(), 0.1, 1e-12);
    EXPECT_NEAR(KTV::Vector3(bend, shoulder[1].evaluate(0.0)).dot(d), 0.0, 1e-12);
}

TEST(CrownModel, ReadsCrownAndMarginParameters)
{
    Posterior source;
    CrownParameters p = source.parameters;
    p.setCuspAngle(4.5);
    KTV::MarginParameters m;
    m.setHeightFacial(1.25);
    std::stringstream text;
    // The reader takes the crown parameters first and the margin parameters second, so they are
    // written in that order.
    text << p << m;

    Posterior crown;
    KTV::readCrownAndMarginParameters(text, crown);
    EXPECT_DOUBLE_EQ(crown.parameters.getCuspAngle(), 4.5);
    // The margin values must arrive in two places, the margin object itself and the crown's own
    // copy of them.
    EXPECT_DOUBLE_EQ(crown.margin().parameters.getHeightFacial(), 1.25);
    EXPECT_DOUBLE_EQ(crown.marginParameters.getHeightFacial(), 1.25);
}

// The angle lies between the vertical and the surface direction, seen in the plane through the
// axis and the point. A direction that moves inward on its way down to the margin means the
// surface flares outward on its way up, which counts as positive.
TEST(CrownModel, EmergenceAngleMeasuresTheFlareFromTheMargin)
{
    struct Case
    {
        const char* name;
        Point3 s;
        KTV::Vector3 t; // along the surface toward the margin
        // In degrees. The last case has a large part along z, tangential at a point on the x axis,
        // and it must not alter the result.
        double expected;
    };
    const double r = 1.0 / std::sqrt(2.0);
    const Case cases[] = {
        {"vertical on the right", Point3(3.0, 0.0, 0.0), KTV::Vector3(0.0, 1.0, 0.0), 0.0},
        {"flaring outward 45 degrees", Point3(3.0, 0.0, 0.0), KTV::Vector3(-r, r, 0.0), 45.0},
        {"leaning inward 30 degrees", Point3(0.0, 0.0, -4.0),
         KTV::Vector3(0.0, std::cos(M_PI / 6.0), -std::sin(M_PI / 6.0)), -30.0},
        {"sideways part ignored", Point3(3.0, 0.0, 0.0), KTV::Vector3(0.0, 1.0, 5.0), 0.0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(KTV::detail::emergenceAngle(KTV::XForm(), c.s, c.t), c.expected, 1e-9) << c.name;

    // The margin frame maps the surface into margin coordinates first: a frame turned a quarter
    // about y turns a radial flare into the same radial flare.
    double turned[16] = {0, 0, 1, 0, 0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 0, 1};
    EXPECT_NEAR(
        KTV::detail::emergenceAngle(KTV::XForm(turned), Point3(3.0, 0.0, 0.0), KTV::Vector3(-r, r, 0.0)),
        45.0, 1e-9);
}

// Builds six crowns at once, each thread touching just its own, to show that they share no state
// that disturbs the result.
TEST(CrownModel, CrownsOfDifferentTeethUpdateInParallel)
{
    std::vector<std::unique_ptr<Posterior>> crowns;
    for (int i = 0; i < 6; ++i)
        crowns.push_back(std::make_unique<Posterior>());
    for (auto& crown : crowns)
        crown->meshEnabled = true;
    std::vector<std::thread> threads;
    // The vector is complete before the first thread starts, so the reference to it stays good;
    // the index is captured by value because the loop goes on changing it.
    for (std::size_t i = 0; i < crowns.size(); ++i)
        threads.emplace_back(
            [&crowns, i]
            {
                CrownParameters p = crowns[i]->parameters;
                p.setCuspAngle(static_cast<double>(i));
                crowns[i]->setCrownParameters(p);
                crowns[i]->getSurfaces();
            });
    for (std::thread& t : threads)
        t.join();
    Posterior reference;
    reference.meshEnabled = true;
    CrownParameters p = reference.parameters;
    // Matches crown 5, whose thread set the cusp angle to its index. The tolerance of 0 below asks
    // for the very same numbers as a crown built alone.
    p.setCuspAngle(5.0);
    reference.setCrownParameters(p);
    reference.update();
    EXPECT_EQ(crowns[5]->polyData->GetNumberOfPoints(), reference.polyData->GetNumberOfPoints());
    expectNear(crowns[5]->getSurfacePoint2(), reference.getSurfacePoint2(), 0.0, "same result");
}

} // namespace
