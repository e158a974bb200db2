/*
 * Checks the penalties a margin earns for coming too close to a keep-out volume made of a cylinder
 * and a cone on top of it. A round, level margin is used so that all its points share one distance
 * and one expected penalty. The rule takes the margin at init but reads the keep-out dimensions
 * from the abutment's interface on each solve, so they can be changed between solves.
 */
#include "design/constraints/abutment/core/CoreKeepOut.h"
#include "design/constraints/OptWeightConfig.h"
#include "design/constraints/tests/AbutmentTooth.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

// A round margin of the given radius, level at the given height above the interface.
void levelRoundMargin(KTV::test::AbutmentTooth& tooth, double radius, double height)
{
    // The parameters are edited in a local object and handed back as a whole. Widths are
    // diameters, hence twice the radius, and equal widths turn the ellipse into a circle.
    KTV::MarginParameters m = tooth.margin->getParams();
    m.setWidthFl(2.0 * radius);
    m.setWidthMd(2.0 * radius);
    m.setHeightFacial(height);
    m.setHeightLingual(height);
    m.setHeightLeft(height);
    m.setHeightRight(height);
    tooth.margin->setMarginParameters(m);
    tooth.margin->getMarginModel()->elliptic = true;
}

TEST(CoreKeepOut, ShoulderBesideTheCylinderAndTheCone)
{
    // Keep-out cylinder 3 mm wide up to 2 mm, then a cone to 4 mm wide at 3 mm.
    const struct
    {
        const char* name;
        double radius, height, each;
    } rows[] = {
        {"0.3 beside the cylinder", 1.8, 1.0, (0.4 - 0.3) * 15},
        {"0.1 beside the cylinder", 1.6, 1.0, (0.22 - 0.1) * 100},
        {"clear of the cylinder", 2.0, 1.0, 0.0},
        {"0.25 beside the cone", 2.0, 2.5, (0.4 - 0.25) * 15},
        {"beyond the second height", 1.0, 3.5, 0.0},
    };
    // The gap is measured horizontally at the margin's height. At height 2.5 the cone's radius is
    // halfway from 1.5 to 2, that is 1.75, so a margin of radius 2 has a gap of 0.25 and earns
    // 0.15 * 15 = 2.25. A gap of 0.1 is charged at the steeper rate only: 0.12 * 100 = 12.
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        KTV::test::AbutmentTooth tooth(19);
        KTV::InterfaceParameters& interface = tooth.tree.abutment->interface();
        interface.koHeight = 2.0;
        interface.koDia = 3.0;
        interface.koHeight2nd = 3.0;
        interface.koDia2nd = 4.0;
        levelRoundMargin(tooth, row.radius, row.height);
        KTV::OptWeightConfig weights("Margin.Default", 1.0);
        KTV::CoreKeepOut rule(1, &weights);
        EXPECT_TRUE(rule.parallelSafe);
        rule.init(tooth.margin, nullptr);
        rule.weight = 1.0;
        rule.solve();
        std::vector<KTV::Point3> points;
        tooth.margin->getMarginModel()->getMarginPoints(points, KTV::XForm());
        // There is one penalty for each margin point, including points that are clear, so the
        // count does not depend on the distances.
        ASSERT_EQ(rule.penalties.size(), points.size());
        for (double p : rule.penalties)
            EXPECT_NEAR(p, row.each, 0.02);
    }
}

TEST(CoreKeepOut, NoKeepOutHeightNoPenalties)
{
    KTV::test::AbutmentTooth tooth(19);
    tooth.tree.abutment->interface().koHeight = 0.0;
    tooth.tree.abutment->interface().koDia = 3.0;
    // This margin lies well inside the 1.5 mm keep-out radius, so it is the zero height that
    // switches the rule off, and the list stays empty instead of holding zeros.
    levelRoundMargin(tooth, 1.0, 1.0);
    KTV::OptWeightConfig weights("Margin.FlatMargin", 10.0);
    KTV::CoreKeepOut rule(1, &weights);
    rule.init(tooth.margin, nullptr);
    rule.solve();
    EXPECT_TRUE(rule.penalties.empty());

    // Equal heights leave no cone: above the cylinder nothing is penalised.
    tooth.tree.abutment->interface().koHeight = 2.0;
    // With both heights at 2 the cone has no height to interpolate over. The margin at 2.5 lies
    // inside the second radius of 3, yet it must earn exactly zero, and the list now has entries.
    tooth.tree.abutment->interface().koHeight2nd = 2.0;
    tooth.tree.abutment->interface().koDia2nd = 6.0;
    levelRoundMargin(tooth, 1.0, 2.5);
    rule.solve();
    ASSERT_FALSE(rule.penalties.empty());
    for (double p : rule.penalties)
        EXPECT_EQ(p, 0.0);
}

} // namespace
