/*
 * Checks the rule that keeps the four margin heights at or above a minimum level over the tissue.
 * Built without arguments, the rule raises low sides in the margin and logs them; built with a
 * mode and weights, it leaves the heights alone and reports four shortfalls. The helper steps,
 * raising along a tilted axis and limiting the cone angle, are tested on their own first. The tree
 * tests need loadConstants after the tree is built and before the rule is initialised, because the
 * level depends on those constants.
 */
#include "design/constraints/crown/margin/MarginHeight.h"
#include "data/material/DetermineMaterial.h"
#include "data/records/AbutmentParameters.h"
#include "design/constraints/OptWeightConfig.h"
#include "design/constraints/crown/margin/ConeAngleLimit.h"
#include "design/constraints/crown/margin/tests/MarginTissueTree.h"
#include "design/constraints/crown/tests/CrownRuleFixture.h"
#include "editor/bus/Command.h"
#include "geometry/tests/LogCapture.h"
#include "geometry/transforms/PoiTransforms.h"
#include "services/Conversions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{

using KTV::test::MarginTissueTree;

const double kPi = 3.14159265358979323846;
// The level above a zero reference height with the shipped constants: 0.2 (cos 75 + sin 20).
const double kLevel = 0.2 * (std::cos(75.0 * kPi / 180.0) + std::sin(20.0 * kPi / 180.0));

// An empty command is enough, as it serves just to call dbselect on the root and make the case
// load its constants.
class SelectCommand : public KTV::Command
{
};

// The case constants as the case loads them; the abutment's tissue cone as its set-up reads it.
void loadConstants(MarginTissueTree& tree)
{
    // The settings have to be stored before dbselect, which is where the case picks them up.
    for (const char* key : {"EpsMinFilletRadius", "EpsMaxTaperAngle", "CuspRadius"})
        KTV::test::addSetting("Constants", key, "0.4");
    SelectCommand select;
    tree.root.dbselect(select);
    tree.abutment->useTissueCone(85.0);
}

TEST(MarginHeight, RaiseToLevelMovesTheHeightAlongTheAxis)
{
    KTV::Transformer upright;
    KTV::makePoiTransform(0.0, 0.0, 90.0, 90.0, upright);
    struct Row
    {
        const char* name;
        KTV::Vector3 axis;
        double level;
        bool raised;
        double height;
    };
    // The y axis points down, so the point at y = -1 has height 1. The missing 0.2 is divided by
    // the axis's vertical part: with 0.5 the height must grow by 0.4 to lift the point by 0.2. A
    // level equal to the point's height counts as met.
    const std::vector<Row> rows = {
        {"level above the point", KTV::Vector3(0, 1, 0), 1.2, true, 1.0 + 0.2},
        {"level below the point", KTV::Vector3(0, 1, 0), 0.8, false, 1.0},
        {"level at the point is not a violation", KTV::Vector3(0, 1, 0), 1.0, false, 1.0},
        {"tilted axis divides by its vertical part", KTV::Vector3(0, 0.5, std::sqrt(0.75)), 1.2, true,
         1.0 + 0.4},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        KTV::MarginHeight rule;
        // The height goes in by reference and is changed only on a violation, so the unraised rows
        // expect the starting 1.0 back.
        double h = 1.0;
        EXPECT_EQ(rule.raiseToLevel(upright, KTV::Point3(0.5, -1.0, 2.0), row.axis, row.level, h),
                  row.raised);
        EXPECT_NEAR(h, row.height, 1e-12);
    }
}

// The limit behaves as the smaller of the cap, 75, and 85 plus the signed tilt towards the
// direction. Upright this is min(75, 85) = 75 all round. Leaning away by 8 gives 77 and stays
// capped at 75, while leaning away by 20 gives 65.
TEST(MarginHeight, ConeLimitDropsOnlyWhereTheAxisLeansAway)
{
    const KTV::ConeAngleLimit upright(90.0, 90.0, 0.0, 75.0, 85.0);
    for (const KTV::Vector3& d :
         {KTV::Vector3(0, 0, -1), KTV::Vector3(0, 0, 1), KTV::Vector3(-1, 0, 0), KTV::Vector3(1, 0, 0)})
        EXPECT_NEAR(upright.angle(d), 75.0, 1e-12);

    // Unclamped, the axis angle is the tilt towards d, its negative away from it, 0 across it.
    for (const double tilt : {8.0, 20.0})
    {
        SCOPED_TRACE(tilt);
        // A cap of 1000 is out of reach and a base of 0 adds nothing, so angle() returns the bare
        // signed tilt.
        const KTV::ConeAngleLimit tilted(90.0 + tilt, 90.0, 0.0, 1000.0, 0.0);
        const KTV::Vector3 a = tilted.axis();
        // Up is negative y, so the tilt is measured between the axis and -y.
        EXPECT_NEAR(std::acos(-a.y / a.length()) * 180.0 / kPi, tilt, 1e-9);
        const KTV::Vector3 towards = KTV::Vector3(a.x, 0.0, a.z).getNormalized();
        const KTV::Vector3 across(-towards.z, 0.0, towards.x);
        EXPECT_NEAR(tilted.angle(towards), tilt, 1e-9);
        EXPECT_NEAR(tilted.angle(towards * -1.0), -tilt, 1e-9);
        EXPECT_NEAR(tilted.angle(across), 0.0, 1e-9);
        // With the shipped limits only a lean of more than 10 degrees away lowers the cone.
        const KTV::ConeAngleLimit shipped(90.0 + tilt, 90.0, 0.0, 75.0, 85.0);
        EXPECT_NEAR(shipped.angle(towards * -1.0), std::min(75.0, 85.0 - tilt), 1e-9);
        EXPECT_NEAR(shipped.angle(towards), 75.0, 1e-12);
    }
}

TEST(MarginHeight, ValidationRaisesLowSidesToTheShoulderLevel)
{
    struct Row
    {
        const char* name;
        bool modified;
        bool valid;
        bool raised;
    };
    const std::vector<Row> rows = {
        {"modified and valid", true, true, true},
        {"not modified", false, true, false},
        {"part invalid", true, false, false},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        // The heights are facial, lingual, left, right. With a level near 0.12, facial at -1 and
        // left at 0.05 are too low, while the two sides at 1 must come out unchanged.
        MarginTissueTree tree(8, {-1.0, 1.0, 0.05, 1.0});
        loadConstants(tree);
        if (row.modified)
            tree.margin->getParams().setModified(true);
        tree.margin->setShiftActive(row.valid);
        KTV::test::LogCapture log("morvane.zpr.constraints.marginheight");
        KTV::MarginHeight rule;
        EXPECT_TRUE(rule.runAfterInterrupt);
        EXPECT_FALSE(rule.allowDuplicate());
        rule.init(tree.margin, nullptr);
        rule.solve();
        const auto h = tree.heights();
        const std::vector<std::string> info = log.messagesAt("INFO");
        if (!row.raised)
        {
            EXPECT_EQ(h[0], -1.0);
            EXPECT_TRUE(info.empty());
            continue;
        }
        // The level is 0.2 * (0.2588 + 0.3420), about 0.1202, and a low side ends exactly on it
        // rather than above it.
        EXPECT_NEAR(h[0], kLevel, 1e-9);
        EXPECT_EQ(h[1], 1.0);
        EXPECT_NEAR(h[2], kLevel, 1e-9);
        EXPECT_EQ(h[3], 1.0);
        EXPECT_NEAR(tree.points()[0].y, -kLevel, 1e-9) << "the model follows";
        EXPECT_TRUE(tree.unit->needsResolve());
        // One line per raised side, in side order: facial first, then left. The sides that were
        // high enough log nothing.
        ASSERT_EQ(info.size(), 2u);
        const std::string facial = "PARAMETER IS ADJUSTED (MIN HEIGHT VIOLATION): name=height_facial, value=";
        const std::string left = "PARAMETER IS ADJUSTED (MIN HEIGHT VIOLATION): name=height_left, value=";
        ASSERT_NE(info[0].find(facial), std::string::npos) << info[0];
        ASSERT_NE(info[1].find(left), std::string::npos) << info[1];
        EXPECT_NEAR(KTV::toDouble(info[0].substr(info[0].find(facial) + facial.size())), kLevel, 1e-5);
    }
}

TEST(MarginHeight, OptimisationAddsFourPenaltiesInSideOrder)
{
    struct Row
    {
        const char* name;
        std::array<double, 4> heights; // facial, lingual, left, right
        std::vector<double> penalties;
    };
    // A penalty is the level minus the height, and 0 once the side is high enough. Facial at -1
    // gives 0.1202 + 1 = 1.1202, left at 0.05 gives 0.0702 and right at -0.5 gives 0.6202.
    const std::vector<Row> rows = {
        {"all high enough", {1.0, 1.0, 1.0, 1.0}, {0.0, 0.0, 0.0, 0.0}},
        {"facial and left low", {-1.0, 1.0, 0.05, 1.0}, {kLevel + 1.0, 0.0, kLevel - 0.05, 0.0}},
        {"lingual and right low", {1.0, 0.1, 1.0, -0.5}, {0.0, kLevel - 0.1, 0.0, kLevel + 0.5}},
    };
    KTV::OptWeightConfig weights("MarginHeightTest", 1.0);
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        MarginTissueTree tree(8, row.heights);
        loadConstants(tree);
        KTV::MarginHeight rule(1, &weights);
        rule.init(tree.margin, nullptr);
        // The second pass shows that the list is refilled rather than extended, and that the first
        // pass did not raise the heights and so lower the penalties.
        for (int pass = 0; pass < 2; ++pass)
        {
            rule.solve();
            ASSERT_EQ(rule.penalties.size(), 4u);
            for (std::size_t i = 0; i < 4; ++i)
                EXPECT_NEAR(rule.penalties[i], row.penalties[i], 1e-9) << i;
        }
        EXPECT_EQ(tree.heights(), row.heights) << "penalties only";
    }
}

} // namespace

namespace
{

// A Dovren crown keeps its abutment's margin heights with the margin's.
TEST(MarginHeight, DovrenCrownCopiesTheRaisedHeightIntoTheAbutment)
{
    for (const bool dovren : {false, true})
    {
        SCOPED_TRACE(dovren);
        KTV::DetermineMaterial::clearAnswers();
        KTV::DetermineMaterial::storeAnswer(41, 8, KTV::DetermineMaterial::DovrenCrown, dovren);
        MarginTissueTree tree(8, {-1.0, 1.0, 1.0, 1.0});
        loadConstants(tree);
        tree.margin->getParams().setModified(true);
        KTV::AbutmentParameters& abutment = tree.abutment->getParams();
        // The abutment's own facial height is kept as the expected value for the pass in which the
        // crown is not a Dovren one.
        const double before = abutment.getHeightFacial();
        abutment.setBaseChanged(false);
        KTV::MarginHeight rule;
        rule.init(tree.margin, nullptr);
        rule.solve();
        EXPECT_NEAR(tree.heights()[0], kLevel, 1e-9);
        EXPECT_NEAR(abutment.getHeightFacial(), dovren ? kLevel : before, 1e-9);
        // The margin's lingual height is 1.0, so 1.5 here shows that just the raised side is
        // copied and not the whole set of heights.
        EXPECT_EQ(abutment.getHeightLingual(), 1.5) << "sides high enough keep theirs";
        EXPECT_EQ(abutment.isBaseChanged(), dovren);
    }
    // Static answers would otherwise carry the Dovren setting for tooth 8 into later tests.
    KTV::DetermineMaterial::clearAnswers();
}

} // namespace
