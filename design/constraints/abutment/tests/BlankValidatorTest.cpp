/*
 * Checks when a point counts as outside a round milling blank, and by how much. Each cylinder test
 * builds a frame, combines it with a radius, height and tolerance in a BlankCylinder, and reads
 * two answers from a call: the returned failure flag and the excess written through the reference.
 * The two have separate thresholds, so a point can carry an excess and still pass. A last test
 * covers the settings of a freshly built rule.
 */
#include "design/constraints/abutment/BlankValidator.h"
#include "data/records/TransformParameters.h"
#include "design/constraints/PoiFrame.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using KTV::Point3;

namespace
{

// Both angles at 90 stand the axis along y, so width is measured in x and z and height along y.
KTV::Transformer uprightFrame(double centerFl = 0.0)
{
    KTV::TransformParameters transform;
    transform.setCenterFl(centerFl);
    transform.setAngleFl(90.0);
    transform.setAngleMd(90.0);
    return KTV::detail::poiFrame(transform);
}

// The excess starts 0.2 inside the blank, while failure starts at the tolerance. With radius 5 and
// tolerance 0.1, a point at 5.0 has excess 5.0 - 4.8 = 0.2 and fails because it is past 4.9.
struct CylinderCase
{
    const char* what;
    Point3 point;
    double tolerance;
    bool wide;
    double widthExcess;
    bool high;
    double heightExcess;
};

TEST(BlankValidator, CylinderTestsGiveExcessAndFailure)
{
    // Blank 10 mm wide and 12 mm high.
    const std::vector<CylinderCase> cases = {
        {"centre", {0.0, -3.0, 0.0}, 0.1, false, 0.0, false, 0.0},
        {"exactly at R - vtol", {4.75, -3.0, 0.0}, 0.25, false, 0.0, false, 0.0},
        {"inside the penalty margin", {0.0, -3.0, 4.9}, 0.001, false, 0.1, false, 0.0},
        {"beyond the radius", {3.0, -3.0, 4.0}, 0.1, true, 0.2, false, 0.0},
        {"above the height", {0.0, -11.95, 0.0}, 0.1, false, 0.0, true, 0.15},
        {"height counts both ways", {0.0, 11.85, 0.0}, 0.1, false, 0.0, false, 0.05},
    };
    for (const CylinderCase& c : cases)
    {
        const KTV::detail::BlankCylinder cylinder(uprightFrame(), 5.0, 12.0, c.tolerance);
        // No row expects -1, so the width call has to write its excess even when that is zero.
        double excess = -1.0;
        EXPECT_EQ(cylinder.exceedsWidth(c.point, excess), c.wide) << c.what;
        EXPECT_NEAR(excess, c.widthExcess, 1e-9) << c.what;
        EXPECT_EQ(cylinder.exceedsHeight(c.point, excess), c.high) << c.what;
        EXPECT_NEAR(excess, c.heightExcess, 1e-9) << c.what;
    }
}

TEST(BlankValidator, PointAtTheViolationLimitPassesWithItsExcess)
{
    // At radius R - vtol the point passes; its excess is 0.2 - vtol.
    for (double tolerance : {0.001, 0.1})
    {
        const KTV::detail::BlankCylinder cylinder(uprightFrame(), 5.0, 12.0, tolerance);
        double excess = 0.0;
        EXPECT_FALSE(cylinder.exceedsWidth(Point3(5.0 - tolerance - 1e-12, 0.0, 0.0), excess)) << tolerance;
        EXPECT_NEAR(excess, 0.2 - tolerance, 1e-9);
        EXPECT_TRUE(cylinder.exceedsWidth(Point3(5.0 - tolerance + 1e-9, 0.0, 0.0), excess)) << tolerance;
    }
}

TEST(BlankValidator, CylinderStandsOnTheFramedAxis)
{
    // The frame moves the axis by the facial-lingual centre: a point 5.5 mm out is 5 mm from it.
    const KTV::detail::BlankCylinder cylinder(uprightFrame(0.5), 5.0, 12.0, 0.1);
    double excess = 0.0;
    // The axis stands at z = -0.5, so this point is 4.9 away, just at the limit of 5.0 - 0.1. The
    // next one is nearer the origin but 5.1 from the axis, and fails.
    EXPECT_FALSE(cylinder.exceedsWidth(Point3(0.0, 0.0, -5.4), excess));
    EXPECT_TRUE(cylinder.exceedsWidth(Point3(0.0, 0.0, 4.6), excess));
}

TEST(BlankValidator, NameAndDuplicates)
{
    KTV::BlankValidator rule;
    EXPECT_EQ(rule.name, "BlankValidator");
    EXPECT_TRUE(rule.allowDuplicate());
    EXPECT_EQ(rule.weight, 0.0);
}

} // namespace
