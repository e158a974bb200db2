// The milling blanks: their cylinders from settings, records and the owner's sizes, where
// setPosition puts the crown blank, and the crown blank's type.
#include "editor/tools/BlankComponent.h"
#include "editor/tools/CrownBlankComponent.h"

#include "components/commands/update/SelectRecCmd.h"
#include "editor/bus/TypeIds.h"
#include "services/Config.h"
#include "services/Session.h"

#include <gtest/gtest.h>

#include <vtkPolyData.h>

#include <string>

namespace
{

// Some tests expect default sizes while others override the settings behind them, so the session
// is reset both before and after each test.
class MillingBlank : public ::testing::Test
{
protected:
    void SetUp() override { KTV::Session::reset(); }
    void TearDown() override { KTV::Session::reset(); }

    // Bounds come in VTK order: x minimum and maximum, then y, then z. The text in what tells
    // apart the several checks of one test.
    static void expectBounds(vtkPolyData* data, const double (&expected)[6], const std::string& what)
    {
        double bounds[6];
        data->GetBounds(bounds);
        for (int i = 0; i < 6; ++i)
            EXPECT_NEAR(bounds[i], expected[i], 1e-6) << what << " bound " << i;
    }
};

// The installed cylinder source clamps to 3..512 (a cylinder of two sides would be flat).
TEST_F(MillingBlank, ResolutionSettingIsClampedByTheCylinderSource)
{
    struct Case
    {
        std::string value;
        int sides;
    };
    // 64 and 7 lie within the range and pass through; 1 and -5 rise to 3, and 1000 drops to 512.
    const Case cases[] = {{"64", 64}, {"7", 7}, {"1", 3}, {"-5", 3}, {"1000", 512}};
    for (const Case& c : cases)
    {
        ASSERT_EQ(KTV::Config::overrideItem("Blank", "Resolution", c.value), 0);
        brandel::BlankComponent blank("Blank", brandel::CaseId(5), 8, nullptr);
        brandel::CrownBlankComponent crown("CrownBlank", brandel::CaseId(5), 8, nullptr, nullptr);
        // The loop holds raw pointers only, so it relies on each blank keeping a reference to its
        // own output.
        for (vtkPolyData* data : {blank.getOutput().Get(), crown.getOutput().Get()})
        {
            // Open cylinders: one quad per side, no caps.
            EXPECT_EQ(data->GetNumberOfPolys(), c.sides) << c.value;
            // Each side adds one point to the ring at either end, so 7 sides give 14 points.
            EXPECT_EQ(data->GetNumberOfPoints(), 2 * c.sides) << c.value;
        }
    }
}

TEST_F(MillingBlank, CylindersHangBelowTheirBaseAfterTheHalfTurn)
{
    // 64 is a multiple of four, so points fall on both the x and z axes and the bounds equal the
    // full radius.
    ASSERT_EQ(KTV::Config::overrideItem("Blank", "Resolution", "64"), 0);
    brandel::BlankComponent blank("Blank", brandel::CaseId(5), 8, nullptr);
    EXPECT_EQ(blank.getId(), -1);
    // A radius of 3 and a height of 12, with the base at y = 0 and the body towards negative y.
    const double blankBounds[6] = {-3, 3, -12, 0, -3, 3};
    expectBounds(blank.getOutput(), blankBounds, "default blank");

    // Settings size the crown blank: height 16.5 and diameter 13 unless set.
    brandel::CrownBlankComponent crown("CrownBlank", brandel::CaseId(5), 8, nullptr, nullptr);
    EXPECT_DOUBLE_EQ(crown.getHeight(), 16.5);
    EXPECT_DOUBLE_EQ(crown.getRadius(), 6.5);
    const double crownBounds[6] = {-6.5, 6.5, -16.5, 0, -6.5, 6.5};
    expectBounds(crown.getOutput(), crownBounds, "default crown blank");

    // These overrides are checked on a new crown blank: diameter 8 becomes radius 4, and height 10
    // reaches down to y = -10.
    ASSERT_EQ(KTV::Config::overrideItem("CementedCrown", "BlankHeight", "10"), 0);
    ASSERT_EQ(KTV::Config::overrideItem("CementedCrown", "BlankDiameter", "8"), 0);
    brandel::CrownBlankComponent set("CrownBlank", brandel::CaseId(5), 8, nullptr, nullptr);
    const double setBounds[6] = {-4, 4, -10, 0, -4, 4};
    expectBounds(set.getOutput(), setBounds, "crown blank from settings");
}

TEST_F(MillingBlank, SetPositionPutsTheBlankBaseOnTheWorldPoint)
{
    // The built-in resolution: round enough for the bounds to be the circle's.
    brandel::CrownBlankComponent crown("CrownBlank", brandel::CaseId(5), 8, nullptr, nullptr);
    // The bounds follow from the point and the default sizes: x is 1 ± 6.5, z is -3 ± 6.5, and y
    // runs from 2 down to -14.5.
    crown.setPosition(KTV::Point3(1.0, 2.0, -3.0));
    const double moved[6] = {-5.5, 7.5, 2.0 - 16.5, 2.0, -9.5, 3.5};
    expectBounds(crown.getOutput(), moved, "moved");
    // New sizes wait for the next build, around the same base point.
    crown.setRadius(2.0);
    crown.setHeight(5.0);
    expectBounds(crown.getOutput(), moved, "before the build");
    // The rebuild picks up both new sizes and keeps the position: radius 2 gives x from -1 to 3
    // and z from -5 to -1, and height 5 gives y from -3 to 2.
    crown.buildGeometry();
    const double resized[6] = {-1.0, 3.0, -3.0, 2.0, -5.0, -1.0};
    expectBounds(crown.getOutput(), resized, "resized");
}

// A crown blank does not answer to the ZPRComponent type, while the plain blank does, so a search
// by that type id finds only the latter.
TEST_F(MillingBlank, CrownBlankIsOnlyItsOwnType)
{
    brandel::CrownBlankComponent crown("CrownBlank", brandel::CaseId(5), 8, nullptr, nullptr);
    EXPECT_EQ(crown.getId(), -1);
    EXPECT_EQ(crown.getTypeId(), 9175);
    EXPECT_TRUE(crown.isA(KTV::TypeIds::CrownBlankComponent));
    EXPECT_FALSE(crown.isA(KTV::TypeIds::ZPRComponent));
    brandel::BlankComponent blank("Blank", brandel::CaseId(5), 8, nullptr);
    EXPECT_TRUE(blank.isA(KTV::TypeIds::ZPRComponent));
    EXPECT_FALSE(blank.isA(KTV::TypeIds::CrownBlankComponent));
}

// The command is default-constructed and selects no record. After dbselect the default radius of 3
// and height of 12 are gone, and all six bounds collapse to zero without a failure.
TEST_F(MillingBlank, UnresolvedBlankRecordGivesADegenerateCylinder)
{
    brandel::BlankComponent blank("Blank", brandel::CaseId(5), 8, nullptr);
    KTV::SelectRecCmd select;
    blank.dbselect(select);
    double bounds[6];
    blank.getOutput()->GetBounds(bounds);
    for (double b : bounds)
        EXPECT_NEAR(b, 0.0, 1e-9);
}

} // namespace
