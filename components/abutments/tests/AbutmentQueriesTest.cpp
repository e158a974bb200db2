/*
 * GoogleTest cases for the queries and parameter updates of a titanium abutment component: angles,
 * emergence shape, heights above the margin, frame conversions, material answers and measurements
 * taken from its models. Scene hangs an abutment under a test unit that supplies the margin and
 * transform records, and WiredModels goes a step further and connects the abutment's core,
 * occlusion and occlusal profile to a real margin. A test writes its inputs through the reference
 * accessors, calls the method and compares with numbers worked out beforehand, often row by row
 * from a table. Config overrides and stored material answers outlive the objects of a test, so the
 * tests that change them put them back at the end.
 */
#include "components/abutments/BaseSurfaceComp.h"
#include "components/abutments/TitaniumAbutmentComp.h"
#include "components/abutments/tests/AbutmentFixtures.h"
#include "components/teeth/ToothUnitComp.h"
#include "data/material/DetermineMaterial.h"
#include "data/records/MarginParameters.h"
#include "design/models/AbutmentCore.h"
#include "design/models/AbutmentOcclusion.h"
#include "design/models/Margin.h"
#include "design/models/OcclusalProfile.h"
#include "design/models/tests/AbutmentModelsFixture.h"
#include "geometry/tests/LogCapture.h"
#include "geometry/transforms/XForm.h"
#include "services/Config.h"

#include <gtest/gtest.h>
#include <vtkPolyData.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace
{

using KTV::Point3;

// Shared by the unit, the abutment, the base surface and the stored material answers. Answers are
// looked up by case and tooth, so a component built with another case number would not see them.
constexpr int kQueriesCase = 4711;

// A unit that hands out a margin record and model of the test; the rest of the unit is real.
class Unit : public KTV::ToothUnitComp
{
public:
    explicit Unit(int tooth) : ToothUnitComp("ToothUnit", brandel::CaseId(kQueriesCase), tooth) {}
    // Null even when the scene has added an abutment as a child. Tests reach the abutment through
    // Scene::abutment, not through the unit.
    KTV::AbutmentComp* getAbutment() override { return nullptr; }
    KTV::MarginParameters* getActiveMarginParameters() override { return &marginParameters; }
    KTV::Margin* getActiveMarginModel() override { return margin; }
    KTV::MarginParameters marginParameters;
    // Not owned, and null until a test points it at a margin of its own. The heights and widths in
    // marginParameters are a separate record, so setting one does not change the other.
    KTV::Margin* margin = nullptr;
};

// The titanium abutment with its records reachable.
class OpenTitanium : public KTV::TitaniumAbutmentComp
{
public:
    explicit OpenTitanium(int tooth)
        : TitaniumAbutmentComp("TitaniumAbutment", brandel::CaseId(kQueriesCase), tooth, false)
    {
    }
    // Both accessors return references to the live records, so a test can keep one and see in it
    // what a later call on the abutment has changed.
    KTV::AbutmentParameters& params() { return m_params; }
    KTV::InterfaceParameters& interface() { return m_interface; }
};

// An abutment under its unit, with a 7 x 6 margin at heights 1.5 / 2.0 / 2.5 / 2.4.
struct Scene
{
    // The abutment is created bare and belongs to the unit once addChild has run, so it lives as
    // long as the scene. The tooth number matters: 30 is measured as a posterior tooth, 8 as an
    // anterior one.
    explicit Scene(int tooth = 30) : unit(std::make_unique<Unit>(tooth)), abutment(new OpenTitanium(tooth))
    {
        unit->marginParameters.setWidthFl(7.0);
        unit->marginParameters.setWidthMd(6.0);
        unit->marginParameters.setHeightFacial(1.5);
        unit->marginParameters.setHeightLingual(2.0);
        unit->marginParameters.setHeightLeft(2.5);
        unit->marginParameters.setHeightRight(2.4);
        // Margin and transform data come from the unit, so the abutment has to be its child before
        // a test asks for anything measured against them.
        unit->addChild(abutment);
    }
    // This record belongs to the unit, not to the abutment. Changing it moves the abutment within
    // the unit and leaves the abutment's own parameters alone.
    KTV::TransformParameters& transform() { return unit->getAbutmentTransformParameters(); }
    KTV::AbutmentParameters& params() { return abutment->params(); }
    std::unique_ptr<Unit> unit;
    OpenTitanium* abutment; // owned by the unit
};

// The checks are non-fatal, so a wrong point reports each coordinate that is off and not just the
// first.
void expectNear(const Point3& actual, const Point3& expected, double tolerance, const std::string& what)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

TEST(AbutmentAngles, MirrorAngleBringsIntoOneTurnNegatesAndTurnsNegativesOnce)
{
    OpenTitanium abutment(30);
    // The reduction keeps the sign, and one turn is added only if the negated value is below zero.
    // So 1000 becomes 280, then -280, then 80, while -400 becomes -40, then 40. Whole turns come
    // out differently by sign: 360 gives 0 but -360 gives 360, and callers may see either end of
    // the range.
    const struct
    {
        double in;
        double out;
    } rows[] = {{30.0, 330.0},   {-30.0, 30.0},  {400.0, 320.0}, {360.0, 0.0},
                {-360.0, 360.0}, {0.0, 0.0},     {720.0, 0.0},   {-720.0, 360.0},
                {-400.0, 40.0},  {1000.0, 80.0}, {359.5, 0.5},   {-1080.0, 360.0}};
    for (const auto& row : rows)
        EXPECT_NEAR(abutment.mirrorAngle(row.in), row.out, 1e-9) << row.in;
}

// Guards against reducing the angle by repeated subtraction: near 1e300 neighbouring doubles lie
// much further apart than 360, so taking 360 away changes nothing and such a loop would not end.
// Infinity has no remainder, hence the NaN.
TEST(AbutmentAngles, MirrorAngleOfHugeOrInfiniteValuesReturns)
{
    OpenTitanium abutment(30);
    const double huge = abutment.mirrorAngle(1e300);
    EXPECT_GE(huge, 0.0);
    EXPECT_LE(huge, 360.0);
    EXPECT_TRUE(std::isnan(abutment.mirrorAngle(std::numeric_limits<double>::infinity())));
}

TEST(AbutmentEmergence, TransitionFromInterfaceFollowsTheInterfaceTransition)
{
    // In the first row the diameter goes from 3.0 to 5.0 over a height of 1.0, and the expected
    // point lies on that straight taper: 5.0 - 2.0 x 0.375 = 4.25. The axial angle is the arc
    // tangent of 0.25, also where the two diameters are equal. The orientation is the mirrored hex
    // rotation, so 30 gives 330 and 400 gives 320.
    const struct
    {
        double first, diameter, height, curve, hex;
        double wantHeight, wantAxial, wantDiameter, wantOrient, wantCurve;
    } rows[] = {
        {3.0, 5.0, 1.0, 0.8, 30.0, 0.375, 14.036243467926479, 4.25, 330.0, 0.8},
        {4.0, 4.0, 1.0, 0.5, -30.0, 0.5, 14.036243467926479, 4.0, 30.0, 0.5},
        {4.0, 4.0, 1.0, 0.5, 400.0, 0.5, 14.036243467926479, 4.0, 320.0, 0.5},
    };
    for (const auto& row : rows)
    {
        Scene scene;
        scene.transform().setHexRotation(row.hex);
        KTV::InterfaceParameters& interface = scene.abutment->interface();
        interface.transDia1st = row.first;
        interface.transDia = row.diameter;
        interface.transHeight = row.height;
        interface.curveRad = row.curve;
        // Cleared first so that the last check of the loop shows the call itself marks the base as
        // changed.
        scene.params().setBaseChanged(false);
        scene.abutment->setEmergenceTransitionFromInterface();
        const KTV::AbutmentParameters& p = scene.params();
        EXPECT_NEAR(p.getEmergTransitHeight(), row.wantHeight, 1e-9) << row.first;
        EXPECT_NEAR(p.getEmergAxialAngle(), row.wantAxial, 1e-6) << row.first;
        EXPECT_NEAR(p.getEmergTransitDiameter(), row.wantDiameter, 1e-9) << row.first;
        EXPECT_NEAR(p.getEmergOrientAngle(), row.wantOrient, 1e-9) << row.first;
        EXPECT_NEAR(p.getEmergTransCurveRadius(), row.wantCurve, 1e-12) << row.first;
        EXPECT_TRUE(p.isBaseChanged());
    }
}

TEST(AbutmentEmergence, InterfaceWithoutTransitionKeepsDiameterAndHeightAndClearsTheRest)
{
    Scene scene;
    scene.transform().setHexRotation(30.0);
    KTV::AbutmentParameters& p = scene.params();
    // Every field starts non-zero, which lets the checks tell a value that was kept from one that
    // was cleared.
    p.setEmergTransitDiameter(4.4);
    p.setEmergTransitHeight(0.6);
    p.setEmergAxialAngle(12.0);
    p.setEmergOrientAngle(90.0);
    p.setEmergTransCurveRadius(1.0);
    // Only the height is set; the transition diameters stay at their defaults. A height alone does
    // not count as a transition, and the hex rotation of 30 is then not carried over into the
    // orientation angle either.
    scene.abutment->interface().transHeight = 1.0;
    scene.abutment->setEmergenceTransitionFromInterface();
    EXPECT_DOUBLE_EQ(p.getEmergTransitDiameter(), 4.4);
    EXPECT_DOUBLE_EQ(p.getEmergTransitHeight(), 0.6);
    EXPECT_DOUBLE_EQ(p.getEmergAxialAngle(), 0.0);
    EXPECT_DOUBLE_EQ(p.getEmergOrientAngle(), 0.0);
    EXPECT_DOUBLE_EQ(p.getEmergTransCurveRadius(), 0.0);
}

TEST(AbutmentEmergence, NarrowWidthsAreRaisedToTheTransitionAndTheStartFollows)
{
    using P = KTV::AbutmentParameters;
    // The widths are radii, so the limit is half the transition diameter of 4.0, which is 2.0. In
    // the first row 1.5 is raised to 2.0, and the start diameter becomes twice the mean width: 2 x
    // (2.0 + 2.5 + 2.5 + 2.5) / 4 = 4.75. The start height drops from 9.0 to the mean height, 5.4
    // / 4 = 1.35. In the second row no width changes, yet the start diameter still goes from 3.5
    // to 4.0, while the start height of 0.7, already below the mean, stays.
    const struct
    {
        const char* what;
        double startDiameter, startHeight, widths[4], heights[4];
        double wantWidths[4], wantStartDiameter, wantStartHeight;
    } rows[] = {
        {"a narrow facial width",
         3.0,
         9.0,
         {1.5, 2.5, 2.5, 2.5},
         {1.0, 1.2, 1.4, 1.8},
         {2.0, 2.5, 2.5, 2.5},
         4.75,
         1.35},
        {"no narrow width",
         3.5,
         0.7,
         {2.0, 2.0, 2.0, 2.0},
         {1.0, 1.2, 1.4, 1.8},
         {2.0, 2.0, 2.0, 2.0},
         4.0,
         0.7},
    };
    // Plain functions, not member pointers: the undefined-behaviour sanitizer misreads an index
    // into an array of member function pointers.
    using Set = void (*)(P&, double);
    using Get = double (*)(const P&);
    // The order facial, lingual, left, right has to be the same in these three tables and in the
    // width and height arrays of the rows, since one index runs through them together.
    const Set setWidth[4] = {
        [](P& q, double v) { q.setEpsFacialWidth(v); }, [](P& q, double v) { q.setEpsLingualWidth(v); },
        [](P& q, double v) { q.setEpsLeftWidth(v); }, [](P& q, double v) { q.setEpsRightWidth(v); }};
    const Get getWidth[4] = {
        [](const P& q) { return q.getEpsFacialWidth(); }, [](const P& q) { return q.getEpsLingualWidth(); },
        [](const P& q) { return q.getEpsLeftWidth(); }, [](const P& q) { return q.getEpsRightWidth(); }};
    const Set setHeight[4] = {
        [](P& q, double v) { q.setEpsFacialHeight(v); }, [](P& q, double v) { q.setEpsLingualHeight(v); },
        [](P& q, double v) { q.setEpsLeftHeight(v); }, [](P& q, double v) { q.setEpsRightHeight(v); }};
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.what);
        OpenTitanium abutment(30);
        P& p = abutment.params();
        p.setEmergTransitDiameter(4.0);
        p.setEmergStartDiameter(row.startDiameter);
        p.setEmergStartHeight(row.startHeight);
        for (int side = 0; side < 4; ++side)
        {
            setWidth[side](p, row.widths[side]);
            setHeight[side](p, row.heights[side]);
        }
        abutment.adjustEmergenceWidths();
        for (int side = 0; side < 4; ++side)
            EXPECT_DOUBLE_EQ(getWidth[side](p), row.wantWidths[side]) << side;
        EXPECT_DOUBLE_EQ(p.getEmergStartDiameter(), row.wantStartDiameter);
        EXPECT_DOUBLE_EQ(p.getEmergStartHeight(), row.wantStartHeight);
    }
}

// A margin 7 wide in both directions at one height on every side.
struct FlatMargin
{
    // The margin keeps a pointer to the transform beside it in the same object. A copy would still
    // point into the original, so use the object where it was built; the transform is also
    // declared first so that it outlives the margin.
    explicit FlatMargin(double height) : margin(100)
    {
        margin.parameters.setWidthFl(7.0);
        margin.parameters.setWidthMd(7.0);
        margin.parameters.setHeightFacial(height);
        margin.parameters.setHeightLingual(height);
        margin.parameters.setHeightLeft(height);
        margin.parameters.setHeightRight(height);
        margin.setTransformParameters(&transform);
    }
    KTV::TransformParameters transform;
    KTV::Margin margin;
};

// The expected numbers follow from a straight line between the lead-in top (radius 1.5, height
// 0.5) and the margin (radius 3.5, height 3.5), taken at 45 percent of the rise. The height is
// 0.45 x 3.0 = 1.35 above the lead-in, and the radius there is 1.5 + 0.45 x 2.0 = 2.4. Concave
// mixes in the lead-in radius, 0.3 x 2.4 + 0.7 x 1.5 = 1.77; otherwise the margin radius is mixed
// in, 0.7 x 2.4 + 0.3 x 3.5 = 2.73.
TEST(AbutmentEmergence, EpsFromMarginSetsHeightsAndBlendsWidthsByShape)
{
    for (const bool concave : {true, false})
    {
        Scene scene;
        FlatMargin flat(3.5);
        scene.unit->margin = &flat.margin;
        // Confirms the frame of the margin model before relying on it: the height of 3.5 appears
        // as a negative y, and half the width of 7.0 as a negative z on the facial side.
        ASSERT_NEAR(flat.margin.getFacialPoint().y, -3.5, 1e-9);
        ASSERT_NEAR(flat.margin.getFacialPoint().z, -3.5, 1e-9);
        scene.abutment->interface().leadinDia = 3.0;
        scene.abutment->interface().leadinHeight = 0.5;
        KTV::AbutmentParameters record;
        // These three start at 1.0 so that the zeros checked below can only come from the call.
        record.setEmergStartHeight(1.0);
        record.setEmergTransitHeight(1.0);
        record.setEmergFilletRadius(1.0);
        scene.abutment->deriveEpsFromMargin(&record, concave);
        for (const double h : {record.getEpsFacialHeight(), record.getEpsLingualHeight(),
                               record.getEpsLeftHeight(), record.getEpsRightHeight()})
            EXPECT_NEAR(h, 1.35, 1e-9);
        EXPECT_NEAR(record.getEpsFacialWidth(), concave ? 1.77 : 2.73, 1e-9);
        EXPECT_DOUBLE_EQ(record.getEmergStartHeight(), 0.0);
        EXPECT_DOUBLE_EQ(record.getEmergTransitHeight(), 0.0);
        EXPECT_DOUBLE_EQ(record.getEmergFilletRadius(), 0.0);
    }
}

// With the margin at the same height as the lead-in top, the line between them has no rise, and
// dividing by that rise would spread NaN into the widths. The expected blend uses the lead-in
// radius for both parts, so it comes to 1.5 although the margin is 3.5 wide on each side.
TEST(AbutmentEmergence, MarginAtTheLeadInTopGivesTheLeadInRadiusNotNaN)
{
    Scene scene;
    FlatMargin flat(0.5);
    scene.unit->margin = &flat.margin;
    scene.abutment->interface().leadinDia = 3.0;
    scene.abutment->interface().leadinHeight = 0.5;
    KTV::AbutmentParameters record;
    scene.abutment->deriveEpsFromMargin(&record, true);
    for (const double w : {record.getEpsFacialWidth(), record.getEpsLingualWidth(), record.getEpsLeftWidth(),
                           record.getEpsRightWidth()})
    {
        EXPECT_FALSE(std::isnan(w));
        EXPECT_NEAR(w, 0.3 * 1.5 + 0.7 * 1.5, 1e-9);
    }
}

TEST(AbutmentEmergence, SecondLeadInIsTheStandardTransitionOrAnyWithoutCurve)
{
    // The built-in settings give the second lead-in diameter 3.125 and height 0.410.
    const struct
    {
        double diameter, height, curve;
        bool want;
    } rows[] = {{5.0, 1.0, 0.0, true},  {3.125, 1.0, 0.7, true},       {5.0, 0.41, 0.7, true},
                {5.0, 1.0, 0.7, false}, {3.1251, 0.4101, 1e-6, false}, {3.0, 0.4, 9e-7, true}};
    // Reaching the standard value in either diameter or height is enough, even with a curve of
    // 0.7, as rows two and three show. The fifth row lies just above both and is refused, so a
    // curve radius of 1e-6 already counts as a curve.
    OpenTitanium abutment(30);
    for (const auto& row : rows)
    {
        abutment.params().setEmergTransitDiameter(row.diameter);
        abutment.params().setEmergTransitHeight(row.height);
        abutment.params().setEmergTransCurveRadius(row.curve);
        EXPECT_EQ(abutment.isSecondLeadIn(), row.want)
            << row.diameter << " " << row.height << " " << row.curve;
    }
}

TEST(AbutmentMeasures, CoreHeightsAboveMarginPickTheLargerSideAndLingualOnATie)
{
    // Each height is the core height minus the margin height of that side minus the offset. First
    // row: facial 5.0 - 1.5 - 0.2 = 3.3, lingual 4.0 - 2.0 - 0.2 = 1.8, left 3.5 - 2.5 - 0.2 =
    // 0.8. In the second row both sides give 2.3 and side 2, lingual, wins. For tooth 8 the tilt
    // is half the margin width of 6 times tan 45, so 3.0 is taken off the left, giving -0.7, and
    // added on the right; a height can thus be negative.
    const struct
    {
        int tooth;
        double cuspFacial, cuspLingual, fossa, cuspAngle;
        int side;
        double facial, lingual, left, right;
    } rows[] = {
        // Posterior: the lateral heights start at the fossa; offset 0.2 from the settings.
        {30, 5.0, 4.0, 3.5, 0.0, 1, 3.3, 1.8, 0.8, 0.9},
        {30, 4.0, 4.5, 3.5, 0.0, 2, 2.3, 2.3, 0.8, 0.9},
        // Anterior: they start at the facial cusp; the cusp angle tilts left and right apart.
        {8, 5.0, 4.0, 3.5, 45.0, 1, 3.3, 1.8, 5.0 - 2.5 - 0.2 - 3.0, 5.0 - 2.4 - 0.2 + 3.0},
    };
    for (const auto& row : rows)
    {
        Scene scene(row.tooth);
        KTV::AbutmentParameters& p = scene.params();
        p.setCuspHeightFacial(row.cuspFacial);
        p.setCuspHeightLingual(row.cuspLingual);
        p.setFossaHeight(row.fossa);
        p.setCuspAngle(row.cuspAngle);
        // Zero is neither side 1 (facial) nor side 2 (lingual), so a call that left it untouched
        // would fail.
        int side = 0;
        double facial = 0.0, lingual = 0.0, left = 0.0, right = 0.0;
        const double result = scene.abutment->getCoreHeightsAboveMargin(side, facial, lingual, left, right);
        EXPECT_EQ(side, row.side) << row.tooth;
        EXPECT_NEAR(facial, row.facial, 1e-9) << row.tooth;
        EXPECT_NEAR(lingual, row.lingual, 1e-9) << row.tooth;
        EXPECT_NEAR(left, row.left, 1e-9) << row.tooth;
        EXPECT_NEAR(right, row.right, 1e-9) << row.tooth;
        // The return value is the height of the chosen side, and the call without arguments has to
        // agree with it exactly.
        EXPECT_DOUBLE_EQ(result, row.side == 1 ? facial : lingual);
        EXPECT_DOUBLE_EQ(scene.abutment->getCoreHeightAboveMargin(), result);
        EXPECT_DOUBLE_EQ(scene.abutment->getCoreHeight(), std::max(facial, lingual)) << row.tooth;
    }
}

TEST(AbutmentMeasures, HeightOffsetFromMarginComesFromTheSettings)
{
    Scene scene(30);
    // The override applies to the whole process, not to this scene, and returns 0 on success. A
    // changed value reaches an abutment that already exists.
    ASSERT_EQ(KTV::Config::overrideItem("Core", "HeightOffsetFromMargin", "0.5"), 0);
    int side = 1;
    EXPECT_NEAR(scene.abutment->getCoreHeightFromClearance(&side, 1.0), 1.5 + 1.0 + 0.5, 1e-12);
    side = 2;
    EXPECT_NEAR(scene.abutment->getCoreHeightFromClearance(&side, 1.0), 2.0 + 1.0 + 0.5, 1e-12);
    // Puts back the 0.2 that the heights in the other tests are worked out with. The checks above
    // are non-fatal so that a wrong height cannot skip this line.
    ASSERT_EQ(KTV::Config::overrideItem("Core", "HeightOffsetFromMargin", "0.2"), 0);
    EXPECT_NEAR(scene.abutment->getCoreHeightFromClearance(&side, 1.0), 2.0 + 1.0 + 0.2, 1e-12);
}

TEST(AbutmentMeasures, TopLevelsAreTheHighestPlacedCornerAndMarginPoint)
{
    Scene scene(30);
    KTV::AbutmentParameters& p = scene.params();
    p.setCuspHeightFacial(5.0);
    p.setCuspHeightLingual(4.0);
    p.setShoulderLeft(0.5);
    p.setShoulderRight(0.5);
    p.setCuspAngle(30.0);
    // Upright: the side corners rise by |sin 30| x (6 - 0.5 - 0.5).
    EXPECT_NEAR(scene.abutment->getCoreTopLevel(), 5.0 + 2.5, 1e-9);
    // The largest of the four margin heights, here the left one. The offset of 0.2 used for the
    // core heights is not part of this level.
    EXPECT_NEAR(scene.abutment->getMarginTopLevel(), 2.5, 1e-12);
    // Centre offsets and the hex rotation keep every level.
    scene.transform().setCenterFl(0.7);
    scene.transform().setCenterMd(-0.4);
    scene.transform().setHexRotation(40.0);
    EXPECT_NEAR(scene.abutment->getCoreTopLevel(), 5.0 + 2.5, 1e-9);
    EXPECT_NEAR(scene.abutment->getMarginTopLevel(), 2.5, 1e-9);
}

TEST(AbutmentMeasures, TiltedCoreAxisAndLevelsAgreeWithTheFrameConversion)
{
    Scene scene(30);
    KTV::AbutmentParameters& p = scene.params();
    p.setCuspHeightFacial(5.0);
    p.setCuspHeightLingual(5.0);
    p.setCuspAngle(0.0);
    scene.transform().setAngleFl(75.0);
    scene.transform().setAngleMd(100.0);
    scene.transform().setHexRotation(20.0);
    double x = 0.0, y = 0.0, z = 0.0;
    scene.abutment->getCoreAxisDirection(x, y, z);
    EXPECT_NEAR(std::sqrt(x * x + y * y + z * z), 1.0, 1e-12);
    // Subtracting two converted points cancels any shift and leaves the rotation alone. The axis
    // is thus the local direction (0, -1, 0) seen in the unit frame: it runs down the abutment,
    // not up.
    const Point3 top = scene.abutment->localToWorldPoint(Point3(0.0, 0.0, 0.0), true);
    const Point3 below = scene.abutment->localToWorldPoint(Point3(0.0, -1.0, 0.0), true);
    expectNear(Point3(x, y, z), Point3(below.x - top.x, below.y - top.y, below.z - top.z), 1e-12, "axis");
    // For a unit vector this means less than about 26 degrees away from straight down, which
    // catches an axis that is reversed or has its components swapped.
    EXPECT_LT(y, -0.9);
    // The margin level is the unit-frame height of the local margin top.
    EXPECT_NEAR(scene.abutment->getMarginTopLevel(),
                scene.abutment->localToWorldPoint(Point3(0.0, 2.5, 0.0), true).y, 1e-12);
}

TEST(AbutmentFrames, LocalAndWorldConversionsInvertEachOther)
{
    Scene scene(14);
    scene.transform().setAngleFl(80.0);
    scene.transform().setAngleMd(95.0);
    scene.transform().setCenterFl(0.3);
    scene.transform().setCenterMd(-0.6);
    scene.transform().setHexRotation(25.0);
    // The unit needs a transform that really moves points. With an identity one, the unit frame
    // and the world would coincide and the last check of the loop could not tell them apart.
    scene.unit->setTransform(
        KTV::XForm(0.2, -0.4, 1.1, KTV::Vector3(10.0, -3.0, 4.0), KTV::Vector3(1.0, 1.0, 1.0)));
    for (const Point3& p : {Point3(0.0, 0.0, 0.0), Point3(1.0, -2.0, 3.0), Point3(-4.5, 0.25, 7.0)})
    {
        Point3 back;
        scene.abutment->toLocalPoint(back, scene.abutment->localToWorldPoint(p, false), false);
        expectNear(back, p, 1e-9, "round trip");
        // Stopping in the unit frame on both sides is no round trip.
        Point3 unitOnly;
        scene.abutment->toLocalPoint(unitOnly, scene.abutment->localToWorldPoint(p, true), true);
        const Point3 local = scene.abutment->localToWorldPoint(p, true);
        // Summing the differences lets a shift along a single axis count, since a rotation or
        // offset need not change every coordinate.
        EXPECT_GT(std::fabs(unitOnly.x - local.x) + std::fabs(unitOnly.y - local.y) +
                      std::fabs(unitOnly.z - local.z),
                  1e-6);
    }
}

TEST(AbutmentFrames, NeutralTransformAndIdentityUnitKeepThePoint)
{
    Scene scene(14);
    scene.transform().setHexRotation(0.0);
    const Point3 p(1.5, -2.0, 0.75);
    expectNear(scene.abutment->localToWorldPoint(p, false), p, 1e-12, "to world");
    Point3 local;
    scene.abutment->toLocalPoint(local, p, false);
    expectNear(local, p, 1e-12, "to local");
}

TEST(AbutmentQueries, KeepOutNeedsAHeightAboveOneMicron)
{
    OpenTitanium abutment(30);
    // The limit itself is excluded: a height of exactly 1e-6 is no keep-out, 1.1e-6 is.
    const struct
    {
        double height;
        bool want;
    } rows[] = {{0.0, false}, {1e-6, false}, {1.1e-6, true}, {0.8, true}};
    for (const auto& row : rows)
    {
        abutment.interface().koHeight = row.height;
        EXPECT_EQ(abutment.hasKeepOut(), row.want) << row.height;
    }
}

TEST(AbutmentQueries, RestorationTypeTakesTheFirstMaterialAnswer)
{
    using Q = KTV::DetermineMaterial::Question;
    // Fixes the order of precedence: screw-retained, overdenture, bridge, cemented. Rows two to
    // four each answer yes twice, and the earlier question wins; for example yes to both
    // screw-retained and overdenture gives the screw-retained crown. No yes at all gives
    // OtherRestoration.
    const struct
    {
        bool sr, overdenture, bridge, cemented;
        KTV::RestorationType want;
    } rows[] = {
        {false, false, false, false, KTV::OtherRestoration},
        {true, true, false, false, KTV::ScrewRetainedCrownRestoration},
        {false, true, true, false, KTV::ConusOverdentureRestoration},
        {false, false, true, true, KTV::ConusBridgeRestoration},
        {false, false, false, true, KTV::CementRetainedCrownRestoration},
    };
    for (const auto& row : rows)
    {
        // The answers are kept outside the abutment, so those of the previous row have to go
        // before the next one is stored.
        KTV::DetermineMaterial::clearAnswers();
        KTV::DetermineMaterial::storeAnswer(kQueriesCase, 30, Q::SRCrown, row.sr);
        KTV::DetermineMaterial::storeAnswer(kQueriesCase, 30, Q::ConusOverdenture, row.overdenture);
        KTV::DetermineMaterial::storeAnswer(kQueriesCase, 30, Q::ConusBridge, row.bridge);
        KTV::DetermineMaterial::storeAnswer(kQueriesCase, 30, Q::CementedCrown, row.cemented);
        // Zirconia borrows the cemented column to save one of its own. It does not take part in
        // choosing the restoration type.
        KTV::DetermineMaterial::storeAnswer(kQueriesCase, 30, Q::Zirconia, row.cemented);
        OpenTitanium abutment(30);
        EXPECT_EQ(abutment.getRestorationType(), row.want);
        EXPECT_EQ(abutment.isZirconia(), row.cemented);
    }
    KTV::DetermineMaterial::clearAnswers();
}

TEST(AbutmentQueries, FrozenSwitchReachesTheBaseSurfaceChild)
{
    Scene scene(30);
    // Handed over by addChild like the abutment in Scene, so it must not be deleted here.
    auto* base = new KTV::BaseSurfaceComp("BaseSurface", brandel::CaseId(kQueriesCase), 30);
    scene.abutment->addChild(base);
    EXPECT_EQ(scene.abutment->getBaseSurfaceComp(), base);
    scene.abutment->setFrozen(true);
    EXPECT_TRUE(scene.abutment->isFrozen());
    EXPECT_TRUE(base->isFrozen());
    scene.abutment->setFrozen(false);
    EXPECT_FALSE(base->isFrozen());
}

TEST(AbutmentQueries, WithoutAScheduleTheMachineDateIsEmptyAndTheSecondDateKept)
{
    // The default business pool, if any, holds no schedule of this case.
    OpenTitanium abutment(30);
    KTV::test::expectNoMachiningRoute(abutment, "morvane.zpr.components.titaniumabutmentcomp");
}

} // namespace

namespace
{

// The abutment's own core, occlusion and occlusal profile wired to a real margin, as the model
// set-up wires them, for an upright molar.
struct WiredModels
{
    // The models hold plain pointers to the margin and the transform of this object, so it must
    // not be copied. Members are destroyed in reverse order, and with the scene declared last the
    // models go before the data they point to.
    WiredModels() : margin(100), scene(30)
    {
        margin.parameters = KTV::test::fixtureMargin();
        margin.setTransformParameters(&transform);
        const KTV::AbutmentParameters parameters = KTV::test::fixtureAbutment();
        // Keeps the abutment unrotated in its unit, so that points of the models can be compared
        // with placed points without converting them.
        scene.transform().setHexRotation(0.0);
        KTV::AbutmentCore* core = scene.abutment->getCore();
        core->margin = &margin;
        core->setTransformParameters(&transform);
        // The core, the occlusion and the profile have to get the same parameters and the same
        // direction, since the angles combine points from all of them. The abutment's own record
        // is not filled in.
        core->abutmentParameters = parameters;
        core->setPoiDirection(0.0, 1.0, 0.0);
        KTV::AbutmentOcclusion* occlusion = scene.abutment->getOcclusion();
        occlusion->core = core;
        occlusion->setTransformParameters(&transform);
        occlusion->abutmentParameters = parameters;
        const double poi[3] = {0.0, 1.0, 0.0};
        occlusion->setPoiDirection(poi);
        KTV::OcclusalProfile* profile = scene.abutment->getOcclusalProfile();
        profile->abutmentParameters = parameters;
        profile->occlusionModel = occlusion;
        profile->setPoiDirection(0.0, 1.0, 0.0);
    }
    // A different record from scene.transform(), which belongs to the unit. A test that changes
    // the unit's record moves the placed abutment while the points of the models stay where they
    // were.
    KTV::TransformParameters transform;
    KTV::Margin margin;
    Scene scene;
};

// The unsigned angle in the y-z plane between E - O and O - P turned downwards, in degrees.
double planeAngle(const Point3& p, const Point3& o, const Point3& e)
{
    double uy = o.y - p.y, uz = o.z - p.z;
    if (uy > 0.0)
    {
        uy = -uy;
        uz = -uz;
    }
    const double wy = e.y - o.y, wz = e.z - o.z;
    return std::fabs(std::atan2(uy * wz - uz * wy, uy * wy + uz * wz)) * 180.0 / 3.14159265358979323846;
}

TEST(AbutmentModelQueries, CuspCutAnglesMeasureTheCuspSlopeAgainstTheCoreWall)
{
    WiredModels wired;
    KTV::AbutmentComp& abutment = *wired.scene.abutment;
    // Asked for before the curve points are read below: the models were only wired, not computed,
    // by the fixture, and the size check afterwards shows that the curve is there by then.
    const double first = abutment.getCuspCutAngle();
    const double second = abutment.getSecondCuspCutAngle();
    KTV::AbutmentCore& core = *abutment.getCore();
    ASSERT_EQ(core.shoulderCurvePoints.size(), static_cast<std::size_t>(core.resolution));
    Point3 end, inner;
    KTV::Vector3 across, tangent;
    abutment.getOcclusalProfile()->pointAtCuspSegmentEnd(end, across, tangent);
    abutment.getOcclusalProfile()->pointAtInnerSlopeStart(inner, across, tangent);
    // The first angle uses the start of the shoulder curve and occlusion point 1, the second the
    // point halfway round and occlusion point 2.
    const std::size_t middle = core.shoulderCurvePoints.size() / 2;
    EXPECT_NEAR(
        first,
        planeAngle(core.shoulderCurvePoints.front(), abutment.getOcclusion()->getOcclusionPoint1(), end),
        1e-9);
    EXPECT_NEAR(
        second,
        planeAngle(core.shoulderCurvePoints[middle], abutment.getOcclusion()->getOcclusionPoint2(), inner),
        1e-9);
    EXPECT_GT(first, 0.0);
    EXPECT_LT(first, 180.0);
    EXPECT_GT(second, 0.0);
    EXPECT_LT(second, 180.0);
}

// Without a margin and parameters wired in, the query returns 0 and does not fail, so callers
// cannot take 0 for a measured angle.
TEST(AbutmentModelQueries, CoreWithoutProfilesGivesNoCuspCutAngle)
{
    Scene scene(30);
    EXPECT_DOUBLE_EQ(scene.abutment->getCuspCutAngle(), 0.0);
    EXPECT_DOUBLE_EQ(scene.abutment->getSecondCuspCutAngle(), 0.0);
}

TEST(AbutmentModelQueries, CuspStepPointsAreTheOcclusionStepsPlacedInTheUnit)
{
    WiredModels wired;
    KTV::AbutmentComp& abutment = *wired.scene.abutment;
    KTV::AbutmentOcclusion& occlusion = *abutment.getOcclusion();
    // Copied before the unit's transform is changed, so they stay the reference for both the
    // upright and the moved comparison.
    const std::vector<Point3> steps{occlusion.getOcclusionPoint3(), occlusion.getOcclusionPoint4(),
                                    occlusion.getOcclusionPoint5(), occlusion.getOcclusionPoint6()};
    // Nine entries on purpose: the call has to replace the contents and leave exactly four, not
    // append or overwrite just the front. The size check is fatal because the loops index up to 3.
    std::vector<Point3> points(9);
    abutment.getCuspStepPoints(points);
    ASSERT_EQ(points.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i)
        expectNear(points[i], steps[i], 1e-12, "upright");
    // The centre offsets move the abutment along z (facial-lingual) and x (mesial-distal).
    wired.scene.transform().setCenterFl(0.5);
    wired.scene.transform().setCenterMd(-0.25);
    abutment.getCuspStepPoints(points);
    for (std::size_t i = 0; i < 4; ++i)
        expectNear(points[i], Point3(steps[i].x - 0.25, steps[i].y, steps[i].z + 0.5), 1e-12, "moved");
}

TEST(AbutmentModelQueries, CoreTopHeightIsTheFacialCuspForAnteriorsAndTheHigherCuspOtherwise)
{
    // Tooth 8 takes the facial 4.0 although the lingual cusp is higher. Tooth 5, a premolar,
    // already follows the posterior rule and takes the larger 3.5.
    const struct
    {
        int tooth;
        double facial, lingual, want;
    } rows[] = {{8, 4.0, 5.0, 4.0}, {30, 4.0, 5.0, 5.0}, {30, 6.0, 5.0, 6.0}, {5, 3.0, 3.5, 3.5}};
    for (const auto& row : rows)
    {
        Scene scene(row.tooth);
        scene.params().setCuspHeightFacial(row.facial);
        scene.params().setCuspHeightLingual(row.lingual);
        EXPECT_DOUBLE_EQ(scene.abutment->getCoreTopHeight(), row.want) << row.tooth;
    }
}

TEST(AbutmentModelQueries, HealingOutputWithoutAHealingModelIsTheCurrentOutput)
{
    Scene scene(30);
    EXPECT_EQ(scene.abutment->getHealingModel(), nullptr);
    // The qualified name calls the base class version directly, past any override, and the
    // comparison is of the pointers, so the very same output object is expected.
    EXPECT_EQ(scene.abutment->getHealingSolidOutput(), scene.abutment->brandel::ZPRComponent::getOutput());
    EXPECT_FALSE(scene.abutment->isPoiVertical()) << "no restoration holds the unit";
}

} // namespace

namespace
{

TEST(AbutmentModelQueries, SolidWithoutCrossingPointsGivesZeroMeasures)
{
    Scene scene(30);
    // Preset to a value that is not a valid answer here, so the zeros show that all three outputs
    // are written even when there is nothing to measure.
    double x = 9.0, z = 9.0, radius = 9.0;
    scene.abutment->computeExportMeasures(x, z, radius);
    EXPECT_DOUBLE_EQ(x, 0.0);
    EXPECT_DOUBLE_EQ(z, 0.0);
    EXPECT_DOUBLE_EQ(radius, 0.0);
}

} // namespace
