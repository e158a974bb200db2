/*
 * Checks the steps that prepare emergence values before a design is solved: moving overall values
 * to the sides, resetting the transition, flattening low sides, choosing the shape, switching the
 * Vurn heights and computing the corner radius. Most tests write into the parameters or interface
 * record of one shared abutment, call a single step and read the same fields back; the tolerance
 * test passes its own parameter set instead. Session and material answers are process-wide, so the
 * fixture clears them before and after each test.
 */
#include "components/abutments/AbutmentComp.h"
#include "components/abutments/tests/AbutmentFixtures.h"
#include "data/material/DetermineMaterial.h"
#include "services/Config.h"
#include "services/Session.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace
{

class EmergenceAbutment : public KTV::test::TestAbutment
{
public:
    // The using lines below make inherited members accessible to the tests, which fill the
    // automation list and the notes preference directly.
    explicit EmergenceAbutment(int tooth) : TestAbutment(tooth) {}
    using AbutmentComp::m_automationItems;
    using AbutmentComp::m_notesPreference;
};

class AbutmentEmergenceSetup : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KTV::Session::reset();
        KTV::DetermineMaterial::clearAnswers();
    }
    void TearDown() override
    {
        KTV::DetermineMaterial::clearAnswers();
        KTV::Session::reset();
    }
    // Built together with the fixture object, hence before SetUp resets the session. Tests that
    // store material answers must use its tooth, 14.
    EmergenceAbutment m_abutment{14};
};

TEST_F(AbutmentEmergenceSetup, MigratesOverallValuesIntoUnsetSides)
{
    KTV::AbutmentParameters& p = m_abutment.m_params;
    // Zero means unset for a side. The loop goes through member function pointers to clear the
    // four widths and four heights.
    for (auto set :
         {&KTV::AbutmentParameters::setEpsFacialWidth, &KTV::AbutmentParameters::setEpsLingualWidth,
          &KTV::AbutmentParameters::setEpsLeftWidth, &KTV::AbutmentParameters::setEpsRightWidth,
          &KTV::AbutmentParameters::setEpsFacialHeight, &KTV::AbutmentParameters::setEpsLingualHeight,
          &KTV::AbutmentParameters::setEpsLeftHeight, &KTV::AbutmentParameters::setEpsRightHeight})
        (p.*set)(0.0);
    p.setEmergStartDiameter(5.0);
    p.setEmergStartHeight(1.0);
    p.setEmergFilletRadius(0.5);
    m_abutment.migrateEpsSideValues();
    // A side width is a radius, so the overall diameter is halved: 5.0 / 2 = 2.5. Height and
    // fillet radius are taken over unchanged.
    EXPECT_EQ(p.getEpsRightWidth(), 2.5);
    EXPECT_EQ(p.getEpsLingualHeight(), 1.0);
    EXPECT_EQ(p.getEpsLeftRadius(), 0.5);
    // One side already set: nothing moves.
    p.setEpsFacialWidth(0.001);
    p.setEpsLingualWidth(0.0);
    m_abutment.migrateEpsSideValues();
    EXPECT_EQ(p.getEpsLingualWidth(), 0.0);
}

TEST_F(AbutmentEmergenceSetup, ResetsTheStraightTransitionToTheLeadIn)
{
    struct Row
    {
        const char* name;
        int interfaceId;
        bool curved;
        double transitDiameter, transitHeight, curveRadius;
        double expectedDiameter, expectedHeight;
    };
    // Lead-in diameters 3.0 and 2.8: d = 3.0.
    const Row rows[] = {
        {"interface 178 off the lead-in", 178, false, 2.5, 0.0, 0.0, 3.0, 0.0},
        {"interface 178 with a raised transition", 178, false, 3.0, 0.4, 0.0, 3.0, 0.0},
        {"interface 178 already on the lead-in", 178, false, 3.0, 0.0, 0.0, 3.0, 0.0},
        {"another interface with no height", 12, false, 2.5, 0.0, 0.0, 3.0, 0.0},
        {"another interface with a height", 12, false, 2.5, 0.3, 0.0, 2.5, 0.3},
        {"a curved interface", 12, true, 2.5, 0.0, 0.0, 2.5, 0.0},
    };
    // Interface 178 is reset when either the diameter or the height is off. Other interfaces are
    // reset only while their height is zero, and a curved one is left alone.
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        KTV::AbutmentParameters& p = m_abutment.m_params;
        m_abutment.m_interface.interfaceId = row.interfaceId;
        m_abutment.m_interface.leadinDia = 3.0;
        m_abutment.m_interface.leadinDia2nd = 2.8;
        m_abutment.m_curvedInterface = row.curved;
        p.setEmergTransitDiameter(row.transitDiameter);
        p.setEmergTransitHeight(row.transitHeight);
        p.setEmergTransCurveRadius(row.curveRadius);
        // A marker value: a reset also zeroes the axial angle, so 10.0 surviving proves that
        // nothing was reset.
        p.setEmergAxialAngle(10.0);
        m_abutment.resetStraightTransition();
        EXPECT_EQ(p.getEmergTransitDiameter(), row.expectedDiameter);
        EXPECT_EQ(p.getEmergTransitHeight(), row.expectedHeight);
        // The row already on the lead-in expects its own input back, so it counts as not reset and
        // must keep its angle. The raised row goes from 0.4 to 0.0 and must lose it.
        const bool reset =
            row.expectedDiameter != row.transitDiameter || row.expectedHeight != row.transitHeight;
        EXPECT_EQ(p.getEmergAxialAngle(), reset ? 0.0 : 10.0);
    }
}

TEST_F(AbutmentEmergenceSetup, EpsToleranceFlattensLowSidesOntoTheLeadIn)
{
    // Both answers are stored in advance as no for case 7 and tooth 14.
    KTV::DetermineMaterial::storeAnswer(7, 14, KTV::DetermineMaterial::ConusOverdenture, false);
    KTV::DetermineMaterial::storeAnswer(7, 14, KTV::DetermineMaterial::CurvedInterface, false);
    KTV::InterfaceParameters& i = m_abutment.m_interface;
    i.interfaceId = 12;
    i.interfaceDia = 3.0;
    i.leadinDia = 3.2;
    i.leadinHeight = 0.2;
    i.leadinDia2nd = 3.6;
    i.leadinHeight2nd = 0.1;
    KTV::AbutmentParameters p;
    // The step only acts while the start height is not above zero.
    p.setEmergStartHeight(0.0);
    p.setEpsFacialHeight(0.01);
    p.setEpsLingualHeight(0.02);
    p.setEpsLeftHeight(0.0);
    p.setEpsRightHeight(0.03);
    // 1.8 is half the widest lead-in diameter of 3.6, so the sides already stand on the lead-in
    // and their widths need no change.
    for (auto set :
         {&KTV::AbutmentParameters::setEpsFacialWidth, &KTV::AbutmentParameters::setEpsLingualWidth,
          &KTV::AbutmentParameters::setEpsLeftWidth, &KTV::AbutmentParameters::setEpsRightWidth})
        (p.*set)(1.8);
    EXPECT_TRUE(m_abutment.applyEpsTolerance(&p));
    EXPECT_EQ(p.getEpsFacialHeight(), 0.0);
    EXPECT_EQ(p.getEpsLingualHeight(), 0.02) << "exactly the tolerance stays";
    // The mean uses the flattened heights: (0 + 0.02 + 0 + 0.03) / 4 = 0.0125.
    EXPECT_NEAR(p.getEmergStartHeight(), (0.02 + 0.03) / 4.0, 1e-12);
    EXPECT_EQ(p.getEpsRightWidth(), 1.8);
    // Settled: a second pass changes nothing; a start height above zero stops at once.
    EXPECT_FALSE(m_abutment.applyEpsTolerance(&p));
    KTV::AbutmentParameters raised;
    raised.setEmergStartHeight(0.5);
    raised.setEpsFacialHeight(0.01);
    EXPECT_FALSE(m_abutment.applyEpsTolerance(&raised));
    EXPECT_EQ(raised.getEpsFacialHeight(), 0.01);
}

TEST_F(AbutmentEmergenceSetup, EmergenceShapeFromPreferenceThenAutomation)
{
    struct Row
    {
        int option;
        const char* item; // "eps shape" value, or null for none
        int code;
    };
    // Options 0 to 2 decide alone: option 2 gives 0 although its item would give 2. Option 5
    // defers to the automation item, and -1 means no shape was found. The item's name matches in
    // any case, but its value must match exactly, as the capital F in the last row shows.
    const Row rows[] = {
        {0, nullptr, 1},
        {1, nullptr, 2},
        {2, "convex eps", 0},
        {5, nullptr, -1},
        {5, "straight eps", 0},
        {5, "concave eps", 1},
        {5, "convex eps", 2},
        {5, "follow soft tissue", 3},
        {5, "follow soft tissue but no convex", 4},
        {5, "Follow soft tissue", -1},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(std::to_string(row.option) + " " + (row.item ? row.item : "-"));
        m_abutment.m_preference.setEmergenceShape(row.option);
        // Both preferences are kept equal, so the result does not depend on which of them is read.
        m_abutment.m_notesPreference.assign(m_abutment.m_preference);
        m_abutment.m_automationItems.clear();
        if (row.item)
        {
            KTV::AutomationCPP item;
            item.setId(4);
            item.setName("EPS Shape");
            item.setValue(row.item);
            m_abutment.m_automationItems.push_back(item);
        }
        EXPECT_EQ(m_abutment.getEpsShapeName(), row.code);
    }
}

TEST_F(AbutmentEmergenceSetup, VurnConfigSetsOrClearsTheEmergenceHeights)
{
    KTV::AbutmentParameters& p = m_abutment.m_params;
    m_abutment.setVurnConfig(true);
    EXPECT_EQ(p.getEmergHeightFace(), 1.8);
    EXPECT_EQ(p.getEmergHeightRight(), 1.8);
    m_abutment.setVurnConfig(false);
    EXPECT_EQ(p.getEmergHeightLing(), 0.0);
    // Heights outside the Vurn range stay when switched off.
    p.setEmergHeightLeft(2.5);
    // Switching off clears the 1.8 it had set but must not wipe a height entered by other means,
    // such as 2.5.
    m_abutment.setVurnConfig(false);
    EXPECT_EQ(p.getEmergHeightLeft(), 2.5);
}

TEST_F(AbutmentEmergenceSetup, CornerArcRadiusTouchesBothLegs)
{
    // Corner (3, 4), one leg to the origin, one along +x: the circle tangent to both legs at the
    // distance t = 4 - 1 = 3 from the corner has radius t tan(half the angle between the legs).
    const double ux = -0.6, uy = -0.8;
    // The cosine is -0.6, so the tangent of half the angle is 2 and the expected radius is 3.0 * 2
    // = 6.0. The arguments after the first are y and x of the corner, then y and x of the other
    // leg's end.
    const double angle = std::acos(ux * 1.0 + uy * 0.0);
    EXPECT_NEAR(m_abutment.cornerArcRadius(1.0, 4.0, 3.0, 4.0, 8.0), 3.0 * std::tan(angle / 2.0), 1e-12);
    // A right angle: the radius equals t.
    EXPECT_NEAR(m_abutment.cornerArcRadius(2.0, 5.0, 0.0, 5.0, 4.0), 3.0, 1e-12);
    // Parallel legs: Q on the line through the origin and P.
    EXPECT_EQ(m_abutment.cornerArcRadius(1.0, 4.0, 3.0, 8.0, 6.0), 1e-6);
}

} // namespace
