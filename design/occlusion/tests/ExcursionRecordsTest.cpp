/*
 * Checks the data behind an excursion: its steps, the contact records it collects, the scalars
 * derived from them for each vertex, and the envelope surface of a tooth. A step is a jaw position
 * p, q and alpha. Contacts are kept twice, once accumulated over the excursion and once per step,
 * and the scalar methods lay the step's own marks over the accumulated ones. The envelope goes
 * through the same steps, moving the shared jaw and keeping the smallest height found at each grid
 * point.
 */
#include "design/occlusion/ContactList.h"
#include "design/occlusion/Excursion.h"
#include "design/occlusion/JawKinematics.h"
#include "design/occlusion/ToothEnvelope.h"
#include "design/occlusion/VADATA.h"

#include "data/tests/support/LogCapture.h"
#include "design/occlusion/tests/ArticulatorScene.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <vector>

namespace
{

using namespace KTV;

// Scalar of a vertex without contact; touched vertices get 1.0 or 0.5.
constexpr double kFloatMax = 3.4028234663852886e38;

TEST(ExcursionSteps, EachTypeHasItsStepsAndAnIdentityTransformPerStep)
{
    struct Case
    {
        int type;
        std::size_t count;
        double p4, q4; // step 2 (a = 0.16) of the seven-step types
    };
    // Type 0 has a single step at rest and type 4 has none. Types 1 and 2 move p or q alone, and
    // type 3 moves both together.
    const Case cases[] = {{0, 1, 0, 0}, {1, 7, 0.16, 0}, {2, 7, 0, 0.16}, {3, 7, 0.16, 0.16}, {4, 0, 0, 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.type);
        Excursion excursion;
        excursion.type = c.type;
        // Leftover steps must be replaced, not extended: if these three stayed, the counts below
        // would be too high.
        excursion.steps.resize(3);
        excursion.buildSteps();
        ASSERT_EQ(excursion.steps.size(), c.count);
        ASSERT_EQ(excursion.stepTransforms.size(), c.count);
        for (const XForm& t : excursion.stepTransforms)
            EXPECT_EQ(t(0, 3), 0.0);
        if (c.count == 7)
        {
            EXPECT_NEAR(excursion.steps[2].p, c.p4, 1e-15);
            EXPECT_NEAR(excursion.steps[2].q, c.q4, 1e-15);
            // The value grows evenly with the step number: 0.16 at step 2 and 0.48 at step 6,
            // which is 0.08 per step.
            EXPECT_NEAR(std::max(excursion.steps[6].p, excursion.steps[6].q), 0.48, 1e-15) << "the last";
            EXPECT_EQ(excursion.steps[2].alpha, 0.0);
        }
        if (c.count == 1)
        {
            EXPECT_EQ(excursion.steps[0].p + excursion.steps[0].q, 0.0);
        }
    }
    EXPECT_EQ(excursionName(0), "centr");
    EXPECT_EQ(excursionName(1), "left");
    EXPECT_EQ(excursionName(2), "right");
    EXPECT_EQ(excursionName(3), "protr");
    EXPECT_EQ(excursionName(4), "all");
    // A number outside 0 to 4 gives a fixed text and no failure, on either side of the range.
    EXPECT_EQ(excursionName(5), "OOPS");
    EXPECT_EQ(excursionName(-1), "OOPS");
}

TEST(ContactScalars, MarkedAndAccumulatedListsGiveOneAtTheirIndices)
{
    std::vector<double> scalars{7.0};
    // Marking discards what the vector held: the old 7.0 is gone, the size becomes 5, and only
    // entries 1 and 3 are set.
    markContactScalars(5, {1, 3}, scalars);
    EXPECT_EQ(scalars, (std::vector<double>{kFloatMax, 1.0, kFloatMax, 1.0, kFloatMax}));

    std::vector<double> untouched{2.0, 2.0};
    accumulateContactScalars({}, untouched);
    EXPECT_EQ(untouched, (std::vector<double>{2.0, 2.0})) << "an empty list does nothing";

    std::vector<double> all;
    // The size comes from the first list, so the 99 of the second is ignored and its indices have
    // to fit into 4. The repeated index 2 still gives 1.0, because marks are set and not summed.
    accumulateContactScalars({ContactList{101, 4, {0}}, ContactList{101, 99, {2, 2}}}, all);
    EXPECT_EQ(all, (std::vector<double>{1.0, kFloatMax, 1.0, kFloatMax})) << "the first entry's count";
}

// An upper cast of six vertices whose vertex 4 touched at step 2 only and vertex 1 at step 0; a
// crown of tooth 3 (four vertices) touched at step 1.
Excursion recordedExcursion()
{
    Excursion excursion;
    excursion.type = 1;
    excursion.buildSteps();
    ArticulatorObstruction crown;
    CObj3D crownObject;
    for (int i = 0; i < 4; ++i)
        crownObject.addPoint(Point3(i, 0, 0));
    crown.crownObject = &crownObject;
    crown.name = "3";
    ObstructionList uppers;
    uppers.push_back(std::make_unique<ArticulatorObstruction>(crown));
    // Sets up empty records for an upper cast of 6 and a lower cast of 10 vertices and one per
    // crown. The crown's id is 200 plus its tooth number, so tooth 3 becomes 203.
    excursion.initContacts(6, 10, uppers, {});
    EXPECT_EQ(excursion.upperCrownContacts.size(), 1u);
    EXPECT_EQ(excursion.upperCrownContacts[0].id, 203);
    EXPECT_EQ(excursion.upperCrownContacts[0].vertexCount, 4);
    excursion.upperCastContacts[0].indices = {1, 4};
    excursion.stepContacts[0].upperCast = {1};
    excursion.stepContacts[2].upperCast = {4};
    excursion.upperCrownContacts[0].indices = {2};
    // The crown lists of a step are keyed by the tooth number 3, while the accumulated records
    // carry the id 203.
    excursion.stepContacts[1].upperCrowns[3] = {2};
    return excursion;
}

TEST(ContactScalars, StepScalarsMarkTheStepsOwnContactsAtOneHalf)
{
    const Excursion excursion = recordedExcursion();
    std::vector<double> scalars;
    // The first argument picks the cast: false for the upper, true for the lower. At step 0 vertex
    // 1 belongs to the step and gets 0.5, while vertex 4 was touched only at another step and
    // keeps 1.0.
    excursion.getCastScalars(false, scalars, 0);
    EXPECT_EQ(scalars, (std::vector<double>{kFloatMax, 0.5, kFloatMax, kFloatMax, 1.0, kFloatMax}));
    excursion.getCastScalars(false, scalars, 2);
    EXPECT_EQ(scalars[4], 0.5);
    EXPECT_EQ(scalars[1], 1.0);
    {
        test::LogCapture log;
        // A step equal to the number of steps, here 7, is allowed and means no step: only the
        // accumulated marks remain. The first value that warns is 8.
        excursion.getCastScalars(false, scalars, 7);
        EXPECT_FALSE(log.contains("Illegal ISTEP", "WARN")) << "the step count itself";
        EXPECT_EQ(scalars, (std::vector<double>{kFloatMax, 1.0, kFloatMax, kFloatMax, 1.0, kFloatMax}));
        excursion.getCastScalars(false, scalars, 8);
        EXPECT_TRUE(log.contains("Illegal ISTEP in getCastScalars()", "WARN"));
    }
    excursion.getCastScalars(true, scalars, 0);
    EXPECT_EQ(scalars, std::vector<double>(10, kFloatMax)) << "the lower cast touched nowhere";

    int count = 0;
    EXPECT_EQ(excursion.getObstructionContacts(203, count), (std::vector<int>{2}));
    EXPECT_EQ(count, 4);
    // An unknown id is told apart from a record without contacts by the count of -1, since both
    // give an empty list.
    EXPECT_TRUE(excursion.getObstructionContacts(230, count).empty());
    EXPECT_EQ(count, -1);

    excursion.getCrownScalars(3, scalars, 1);
    EXPECT_EQ(scalars, (std::vector<double>{kFloatMax, kFloatMax, 0.5, kFloatMax}));
    excursion.getCrownScalars(3, scalars, 0);
    EXPECT_EQ(scalars, (std::vector<double>{kFloatMax, kFloatMax, 1.0, kFloatMax}));
    // The old content must survive, so the vector starts with a value that no scalar method
    // writes.
    std::vector<double> kept{9.0};
    excursion.getCrownScalars(33, kept, 1);
    EXPECT_EQ(kept, (std::vector<double>{9.0})) << "beyond tooth 32 nothing";
}

TEST(ContactScalars, ResetEmptiesEveryList)
{
    Excursion excursion = recordedExcursion();
    excursion.resetContacts();
    EXPECT_TRUE(excursion.upperCastContacts.empty());
    EXPECT_TRUE(excursion.lowerCastContacts.empty());
    EXPECT_TRUE(excursion.upperCrownContacts.empty());
    EXPECT_TRUE(excursion.lowerCrownContacts.empty());
    EXPECT_TRUE(excursion.stepContacts.empty());
    EXPECT_EQ(excursion.steps.size(), 7u) << "the steps stay";
}

class ToothEnvelopeTest : public ::testing::Test
{
protected:
    JawKinematics m_jaw{XForm()};
    CObj3D m_lower = test::lowerPlate();
    // An upper cast 1.0 above the plate.
    CObj3D m_upper = test::sceneGrid(
        8, 8, -20.0, -20.0, 5.0, [](int) { return 1.0; }, false);
};

// The grid has a pitch of 0.015 and runs from -0.3 to -0.3 + 39 * 0.015 = 0.285 along both axes.
TEST_F(ToothEnvelopeTest, GridSpansFortyByFortyPointsAroundTheToothInItsFrame)
{
    const Point3 tooth(1, 2, 0.8);
    for (bool upper : {true, false})
    {
        SCOPED_TRACE(upper);
        // The opposing cast is the one the tooth bites against: the lower plate for an upper
        // tooth, the upper cast for a lower one.
        ToothEnvelope envelope(&m_jaw, tooth, upper, upper ? &m_lower : &m_upper);
        const CoordinateFrame& frame = envelope.frame();
        // The kinematics' tooth frame: y and z of the working space, x = z cross y.
        EXPECT_NEAR(frame.zAxis.z, upper ? -1.0 : 1.0, 1e-12) << "towards the opposing jaw";
        EXPECT_NEAR(frame.yAxis.y, upper ? -1.0 : 1.0, 1e-12);
        EXPECT_NEAR(frame.xAxis.x, -1.0, 1e-12);
        // A type without steps leaves the starting heights as they are, so the layout of the grid
        // can be checked without any cast taking part.
        Excursion all;
        all.type = 4;
        all.buildSteps();
        const PointMatrix& surface = envelope.compute(all);
        ASSERT_EQ(surface.rows(), 40u);
        ASSERT_EQ(surface.cols(), 40u);
        // No steps: every point 1.5 along the frame's z; first grid point in the last column.
        const Point3 first = Point3(tooth + frame.xAxis * -0.3 + frame.yAxis * -0.3 + frame.zAxis * 1.5);
        const Point3 last = Point3(tooth + frame.xAxis * 0.285 + frame.yAxis * 0.285 + frame.zAxis * 1.5);
        EXPECT_NEAR(surface.getPoint(0, 39).distance(first), 0.0, 1e-12);
        EXPECT_NEAR(surface.getPoint(39, 0).distance(last), 0.0, 1e-12);
        EXPECT_NEAR(surface.getPoint(0, 0).distance(Point3(first + frame.yAxis * (39 * 0.015))), 0.0, 1e-12);
    }
}

TEST_F(ToothEnvelopeTest, OpposingCastLowersTheHeightsAndTheJawReturnsToItsPosition)
{
    // A position other than zero is needed to see that compute puts the jaw back; from zero, a jaw
    // left in the centric step would look the same.
    m_jaw.setJawPosition(0.1, 0.2, 0.01);
    // An upper tooth 0.8 above the plate and a lower tooth 0.4 below the upper cast.
    ToothEnvelope upperTooth(&m_jaw, Point3(0, 0, 0.8), true, &m_lower);
    ToothEnvelope lowerTooth(&m_jaw, Point3(0, 0, 0.6), false, &m_upper);
    Excursion centric;
    centric.type = 0;
    centric.buildSteps();
    // Heights start at 1.5 and are cut to the distance of the cast: 0.8 for the upper tooth, which
    // ends at z = 0.8 - 0.8 = 0, and 0.4 for the lower one, which ends at z = 0.6 + 0.4 = 1.
    const PointMatrix& upperSurface = upperTooth.compute(centric);
    const PointMatrix& lowerSurface = lowerTooth.compute(centric);
    EXPECT_EQ(m_jaw.p(), 0.1);
    EXPECT_EQ(m_jaw.q(), 0.2);
    EXPECT_EQ(m_jaw.alpha(), 0.01);
    // Steps of 13 visit 0, 13, 26 and 39, so the edges of the grid are among the 16 points
    // checked.
    for (unsigned i = 0; i < 40; i += 13)
        for (unsigned j = 0; j < 40; j += 13)
        {
            EXPECT_NEAR(upperSurface.getPoint(i, j).z, 0.0, 1e-9) << "down to the plate";
            EXPECT_NEAR(lowerSurface.getPoint(i, j).z, 1.0, 1e-9) << "up to the upper cast";
        }
    // A step that opens the jaw keeps the lower heights from the rest step (the minimum).
    std::vector<double> heights(1600, 1.5);
    lowerTooth.applyStep(0, 0, 0, heights);
    EXPECT_NEAR(heights[0], 0.4, 1e-9);
    lowerTooth.applyStep(0, 0, 0.05, heights);
    EXPECT_NEAR(heights[0], 0.4, 1e-9);
}

} // namespace
