/*
 * Exercises the rule that adjusts an abutment's four emergence angles, first through its helper
 * steps and then through solve. The helpers compute an angle per side, either from the lead-in top
 * to the margin or from the tilt of the core's axis, limit it against the current angle and write
 * it to the parameter record. Arrays of angles run facial, left, lingual, right throughout.
 * Heights grow towards negative y, facial lies at negative z and left at negative x. The solve
 * test takes its expected values from the same helpers, so it pins the choice between them and not
 * their arithmetic.
 */
#include "design/constraints/abutment/base/EmergenceAngle.h"
#include "data/material/DetermineMaterial.h"
#include "design/constraints/tests/AbutmentTooth.h"
#include "geometry/tests/LogCapture.h"
#include "services/Conversions.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace
{

using KTV::Point3;
using KTV::Vector3;
using KTV::test::AbutmentTooth;

// A rule bound to the fixture tooth's abutment.
struct BoundEmergence
{
    explicit BoundEmergence(AbutmentTooth& tooth) { rule.init(tooth.tree.abutment, nullptr); }
    KTV::EmergenceAngle rule;
};

// One call of limitAngle: the tilts of the unit, where 90 is upright, the side index and the
// angles going in and out.
struct LimitRow
{
    const char* what;
    double angleFl, angleMd;
    int side;
    double computed, current;
    double expected;
};

// The limit is the smaller of the computed angle and the maximum 70, plus the tilt where the side
// leans outwards; the result is the current angle cut to 0 up to that limit. A facial-lingual
// angle of 95 gives 50 + 5 = 55 on the facial side, while the lingual side would get -5 and keeps
// 50. Left uses 90 - 84 = 6, right 96 - 90 = 6. A computed angle of 0 or less bypasses all this
// and is taken as it is.
TEST(EmergenceAngle, LimitTakesTheSmallerAngleWidenedByAnOutwardTilt)
{
    const std::vector<LimitRow> rows = {
        {"current above the computed angle", 90, 90, 0, 50, 60, 50},
        {"current below it stays", 90, 90, 0, 50, 40, 40},
        {"negative current becomes 0", 90, 90, 0, 50, -5, 0},
        {"computed above the maximum: the maximum", 90, 90, 2, 80, 75, 70},
        {"computed 0 is taken whatever the current", 90, 90, 1, 0, 30, 0},
        {"computed negative is taken", 90, 90, 3, -5, 30, -5},
        {"facial tilt 5 widens the facial limit", 95, 90, 0, 50, 60, 55},
        {"lingual tilt -5 is not applied", 95, 90, 2, 50, 60, 50},
        {"left tilt from the mesial-distal angle", 90, 84, 1, 50, 60, 56},
        {"right tilt from the mesial-distal angle", 90, 96, 3, 50, 60, 56},
    };
    for (const LimitRow& row : rows)
    {
        // A new tooth per row keeps one row's tilt out of the next.
        AbutmentTooth tooth;
        tooth.tree.unit->getAbutmentTransformParameters().setAngleFl(row.angleFl);
        tooth.tree.unit->getAbutmentTransformParameters().setAngleMd(row.angleMd);
        BoundEmergence bound(tooth);
        // Starts at the current angle, so rows that expect it unchanged also hold if the call
        // writes nothing.
        double out = row.current;
        bound.rule.limitAngle(row.computed, 70.0, row.side, row.current, out);
        EXPECT_DOUBLE_EQ(out, row.expected) << row.what;
    }
}

struct SideRow
{
    const char* what;
    Point3 lead;
    Point3 margin;
    Vector3 axis;
    double expected;
};

// The angle is the rise along the axis against the horizontal distance, whose sign is ignored. One
// up and one out gives 45, and so does one up and one in; one down and one out gives -45. The left
// row rises by the square root of 3 over 1 outwards, which is 60. For the facial side the z part
// of the axis (0, -1, -1) is radial; without it the upright axis remains.
TEST(EmergenceAngle, SideAngleIsTheWallElevationAgainstTheAxisWithoutItsRadialPart)
{
    const std::vector<SideRow> rows = {
        {"wall along the axis", {0, -1, -2}, {0, -4, -2}, {0, -1, 0}, 90.0},
        {"wall flat outwards", {0, -1, -2}, {0, -1, -4}, {0, -1, 0}, 0.0},
        {"45 degrees outwards", {0, -1, -2}, {0, -2, -3}, {0, -1, 0}, 45.0},
        {"45 degrees inwards counts as outwards", {0, -1, -2}, {0, -2, -1}, {0, -1, 0}, 45.0},
        {"margin below the lead point", {0, -1, -2}, {0, 0, -3}, {0, -1, 0}, -45.0},
        {"axis tilted facially: radial part removed", {0, -1, -2}, {0, -2, -3}, {0, -1, -1}, 45.0},
        {"left side", {-2, -1, 0}, {-3.0, -1.0 - std::sqrt(3.0), 0}, {0, -1, 0}, 60.0},
    };
    AbutmentTooth tooth;
    BoundEmergence bound(tooth);
    for (const SideRow& row : rows)
        EXPECT_NEAR(bound.rule.sideAngle(row.lead, row.margin, row.axis), row.expected, 1e-9) << row.what;
}

TEST(EmergenceAngle, ApplyWritesFacialLingualLeftRightAndIgnoresTinyChanges)
{
    AbutmentTooth tooth;
    BoundEmergence bound(tooth);
    KTV::AbutmentParameters record = tooth.record();
    record.setEmergAngleFace(20.0);
    record.setEmergAngleLeft(20.0);
    record.setEmergAngleLing(20.0);
    record.setEmergAngleRight(20.0);
    // The flags are cleared after the setters, so whatever is set at the end comes from
    // applyAngles.
    record.setBaseChanged(false);
    record.setCoreChanged(false);
    record.setOcclusalChanged(false);
    record.setModified(false);

    KTV::test::LogCapture log("morvane.zpr.constraints.emergenceangle");
    // Differences of 1e-7 count as no change: the call returns false, logs nothing and leaves the
    // old values and the modified flag alone.
    EXPECT_FALSE(bound.rule.applyAngles(record, {20.0 + 1e-7, 20.0, 20.0 - 1e-7, 20.0}));
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(record.getEmergAngleFace(), 20.0);
    EXPECT_FALSE(record.isModified());

    // The input runs facial, left, lingual, right, so 40 goes to the left and 30 to the lingual
    // side. The log lines come in another order: facial, lingual, left. The right side already has
    // 20 and gets no line.
    ASSERT_TRUE(bound.rule.applyAngles(record, {50.0, 40.0, 30.0, 20.0}));
    const std::vector<std::string> expected = {
        "PARAMETER IS ADJUSTED (EMERGENCE ANGLE): name = Emerg Angle Face, old value=" + KTV::toString(20.0) +
            " new value=" + KTV::toString(50.0),
        "PARAMETER IS ADJUSTED (EMERGENCE ANGLE): name = Emerg Angle Ling, old value=" + KTV::toString(20.0) +
            " new value=" + KTV::toString(30.0),
        "PARAMETER IS ADJUSTED (EMERGENCE ANGLE): name = Emerg Angle Left, old value=" + KTV::toString(20.0) +
            " new value=" + KTV::toString(40.0)};
    EXPECT_EQ(log.messagesAt("INFO"), expected);
    EXPECT_EQ(record.getEmergAngleFace(), 50.0);
    EXPECT_EQ(record.getEmergAngleLeft(), 40.0);
    EXPECT_EQ(record.getEmergAngleLing(), 30.0);
    EXPECT_EQ(record.getEmergAngleRight(), 20.0);
    EXPECT_TRUE(record.isModified());
    EXPECT_TRUE(record.isBaseChanged());
}

// Elevation of the wall from the lead point to the margin point above the horizontal, upright.
double elevation(const Point3& lead, const Point3& margin)
{
    // The y difference is negated because up is negative y: from (0, -1, -2) to (0, -3, -4) the
    // wall rises 2 over 2 outwards, which is 45 degrees.
    return std::atan2(-(margin.y - lead.y), std::hypot(margin.x - lead.x, margin.z - lead.z)) * 180.0 / M_PI;
}

TEST(EmergenceAngle, LeadInAnglesRiseFromTheLeadInTopToTheMarginSides)
{
    for (const double leadInHeight : {1.0, 0.0})
    {
        SCOPED_TRACE(leadInHeight);
        AbutmentTooth tooth;
        KTV::InterfaceParameters& interface = tooth.tree.abutment->interface();
        interface.interfaceDia = 3.5;
        interface.leadinDia = 4.0;
        interface.leadinHeight = leadInHeight;
        // The second lead-in is switched off, so the first one alone decides the start points.
        interface.leadinDia2nd = 0.0;
        interface.leadinHeight2nd = 0.0;
        BoundEmergence bound(tooth);
        // With a lead-in: its top, 1 high and 2 out; without: the interface radius plus the tolerance.
        const double h = leadInHeight > 0.0 ? 1.0 : 0.01;
        // Half the lead-in diameter 4.0 is 2.0; without a lead-in, half the interface diameter 3.5
        // plus 0.01 is 1.76.
        const double r = leadInHeight > 0.0 ? 2.0 : 1.76;
        KTV::Margin& margin = *tooth.margin->getMarginModel();
        const Point3 sides[4] = {margin.getFacialPoint(), margin.getLeftmostPoint(), margin.getLingualPoint(),
                                 margin.getRightmostPoint()};
        const Point3 leads[4] = {{0, -h, -r}, {-r, -h, 0}, {0, -h, r}, {r, -h, 0}};
        // Current angles high: each side takes its computed angle (all below the 70 degree maximum).
        std::array<double, 4> out{};
        bound.rule.computeLeadInAngles({89.0, 89.0, 89.0, 89.0}, out);
        for (int i = 0; i < 4; ++i)
        {
            const double e = elevation(leads[i], sides[i]);
            // An angle of 0 or less, or one of 70 or more, would take another branch of the limit,
            // and the comparison with the plain elevation would no longer hold.
            ASSERT_GT(e, 0.0);
            ASSERT_LT(e, 70.0);
            EXPECT_NEAR(out[i], e, 1e-9) << i;
        }
        // Current angles inside the limit stay.
        bound.rule.computeLeadInAngles({1.0, 1.0, 1.0, 1.0}, out);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(out[i], 1.0) << i;
    }
}

TEST(EmergenceAngle, AxisAnglesAreTheSignedCoreTiltPerSide)
{
    AbutmentTooth tooth;
    BoundEmergence bound(tooth);
    std::array<double, 4> out{};
    bound.rule.computeAxisAngles(out);
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(out[i], 0.0, 1e-6) << i;

    // The core tilted 10 degrees facial-lingual against the margin: every side sees the 10 degrees,
    // negative where the wall leans inwards, which is one of facial and lingual; the tilt runs along
    // the left and right walls, so neither leans in.
    KTV::TransformParameters tilted = tooth.tree.unit->getAbutmentTransformParameters();
    // 100 is 10 degrees off the upright 90.
    tilted.setAngleFl(100.0);
    tooth.tree.abutment->getCore()->setTransformParameters(&tilted);
    bound.rule.computeAxisAngles(out);
    EXPECT_NEAR(std::fabs(out[0]), 10.0, 1e-6);
    // Only the opposite signs of facial and lingual are pinned, not which of the two is negative.
    EXPECT_NEAR(out[2], -out[0], 1e-6);
    EXPECT_NEAR(out[1], 10.0, 1e-6);
    EXPECT_NEAR(out[3], 10.0, 1e-6);
    std::array<Point3, 4> start, end;
    EXPECT_EQ(bound.rule.axisSegments(start, end), 0);
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(start[i].distance(end[i]), 2.0, 1e-9);
    // Called while the local whose address the core was given is still in scope.
    tooth.tree.abutment->setModelTransformParameters();
}

// One case for solve; the expected word names which helper's result each side must carry
// afterwards.
struct SolveRow
{
    const char* what;
    bool changed;        // margin or emergence flags set
    bool valid;          // abutment valid
    double facialHeight; // emergence height of the facial side
    bool overdenture;
    const char* expected; // "none", "lead-in", "mixed", "axis"
};

// With all emergence heights 0 the lead-in computation serves the four sides, overdenture or not.
// A facial height of 1.0 moves only the facial side to the axis angle; in an overdenture case the
// same single height moves all four.
TEST(EmergenceAngle, SolveChoosesTheComputationFromTheHeightsAndTheCase)
{
    const std::vector<SolveRow> rows = {
        {"nothing changed: no computation", false, true, 0.0, false, "none"},
        {"invalid abutment untouched", true, false, 0.0, false, "none"},
        {"no emergence heights: lead-in", true, true, 0.0, false, "lead-in"},
        {"no emergence heights, overdenture: still lead-in", true, true, 0.0, true, "lead-in"},
        {"facial height only: facial from the axis", true, true, 1.0, false, "mixed"},
        {"overdenture with a height: every side from the axis", true, true, 1.0, true, "axis"},
    };
    for (const SolveRow& row : rows)
    {
        SCOPED_TRACE(row.what);
        // The stored answers outlive a tooth, so they are cleared before each row and once after
        // the loop to keep them out of other tests.
        KTV::DetermineMaterial::clearAnswers();
        KTV::DetermineMaterial::storeAnswer(10003206, 8, KTV::DetermineMaterial::ConusOverdenture,
                                            row.overdenture);
        AbutmentTooth tooth;
        KTV::AbutmentParameters a = tooth.record();
        // All four sides start at 60, the value a row without computation must still show at the
        // end.
        for (auto set :
             {&KTV::AbutmentParameters::setEmergAngleFace, &KTV::AbutmentParameters::setEmergAngleLeft,
              &KTV::AbutmentParameters::setEmergAngleLing, &KTV::AbutmentParameters::setEmergAngleRight})
            (a.*set)(60.0);
        a.setEmergHeightFace(row.facialHeight);
        // The core tilted against the margin so the axis angles differ from 0.
        tooth.tree.abutment->setAbutmentParameters(a);
        KTV::TransformParameters tilted = tooth.tree.unit->getAbutmentTransformParameters();
        tilted.setAngleFl(100.0);
        tooth.tree.abutment->getCore()->setTransformParameters(&tilted);
        tooth.record().setBaseChanged(row.changed);
        tooth.record().setCoreChanged(row.changed);
        // The margin and both papillae are marked unmodified, so the base and core flags set above
        // decide whether the rule sees a change.
        tooth.margin->getParams().setModified(false);
        tooth.margin->getParams().getLeftPapilla().setModified(false);
        tooth.margin->getParams().getRightPapilla().setModified(false);
        tooth.tree.abutment->setShiftActive(row.valid);
        // Cleared here, so the check after solve shows whether solve itself asked for another
        // pass.
        tooth.tree.unit->setNeedsResolve(false);

        BoundEmergence bound(tooth);
        std::array<double, 4> leadIn{}, axis{};
        // Taken before solve, which overwrites the record, and with the same current angles of 60
        // that solve will find there.
        bound.rule.computeLeadInAngles({60.0, 60.0, 60.0, 60.0}, leadIn);
        bound.rule.computeAxisAngles(axis);
        bound.rule.solve();

        const KTV::AbutmentParameters& r = tooth.record();
        const std::array<double, 4> now = {r.getEmergAngleFace(), r.getEmergAngleLeft(),
                                           r.getEmergAngleLing(), r.getEmergAngleRight()};
        const std::string kind = row.expected;
        for (int i = 0; i < 4; ++i)
        {
            double want = 60.0;
            if (kind == "lead-in")
                want = leadIn[i];
            else if (kind == "axis")
                want = axis[i];
            else if (kind == "mixed")
                want = i == 0 ? axis[0] : leadIn[i];
            EXPECT_NEAR(now[i], want, 1e-9) << i;
        }
        // Another pass is requested exactly in the rows where angles were computed.
        EXPECT_EQ(tooth.tree.unit->needsResolve(), kind != "none");
        // The models draw the adjusted record.
        EXPECT_EQ(tooth.tree.abutment->getOcclusalProfile()->abutmentParameters.getEmergAngleLeft(), now[1]);
        tooth.tree.abutment->setModelTransformParameters();
    }
    KTV::DetermineMaterial::clearAnswers();
}

// Read from a rule that was never bound by init, so these are the values its default constructor
// gives.
TEST(EmergenceAngle, NameLoggerAndFlags)
{
    KTV::EmergenceAngle rule;
    EXPECT_EQ(rule.name, "EmergenceAngle");
    EXPECT_EQ(rule.mode, 0);
    EXPECT_FALSE(rule.allowDuplicate());
    EXPECT_FALSE(rule.runAfterInterrupt);
    EXPECT_FALSE(rule.parallelSafe);
}

} // namespace
