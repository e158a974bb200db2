/*
 * Builds an ExcursionManager over a small synthetic scene, a flat lower plate with a grid of upper
 * vertices above it, and checks the contacts, gaps and jaw angles it reports. The close-point file
 * has to be written before the manager is constructed, because the points are already loaded and
 * the contacts counted when the constructor returns. From there the tests move points, close the
 * jaw or walk through an excursion. The manager works on the fixture's own JawKinematics and
 * obstruction lists through pointers, so its effects are read back from those members as well as
 * from its getters.
 */
#include "design/occlusion/ExcursionManager.h"

#include "design/occlusion/Excursion.h"
#include "design/occlusion/JawKinematics.h"
#include "design/occlusion/SubUpdateContacts.h"
#include "services/Config.h"

#include "data/tests/support/LogCapture.h"
#include "design/occlusion/tests/ArticulatorScene.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <memory>
#include <vector>

namespace
{

using namespace KTV;

constexpr int kSceneCase = 5151;
// Gap reported when nothing was hit. It is larger than any real gap in these scenes, so it drops
// out when a minimum is taken.
constexpr double kNoHit = 3.4028234663852886e38;

// 32 upper vertices over the plate, 1.0 above it but for three: 0.004 above (a contact), 0.005 above
// (none) and 0.003 inside the plate (a contact with gap -0.003).
double upperHeight(int index)
{
    // The contact limit is exclusive at 0.005: vertex 3 at 0.004 counts and vertex 5 at exactly
    // 0.005 does not. Changing these heights changes the expected lists in the tests that use the
    // default row.
    switch (index)
    {
    case 3:
        return 0.004;
    case 5:
        return 0.005;
    case 7:
        return -0.003;
    default:
        return 1.0;
    }
}

// The grid arguments are cell counts, so 7 by 3 cells give 8 * 4 = 32 vertices. With the spacing
// of 3.0, x runs from x0 to x0 + 21. The height function receives the vertex index, which is how a
// test lifts or lowers a single vertex.
CObj3D upperRow(const std::function<double(int)>& height = upperHeight, double x0 = -10.5)
{
    return test::sceneGrid(7, 3, x0, -4.5, 3.0, height, false);
}

// Wraps a crown as an obstruction at rest: the current and the base points start as equal copies,
// and the index list is simply 0 to n - 1. Only the address of the crown is kept, so the crown
// must outlive any use of the obstruction. Teeth 1 to 16 count as upper, so 3 is an upper crown
// and 30 a lower one.
std::unique_ptr<ArticulatorObstruction> obstructionOf(CObj3D& crown, int tooth)
{
    auto obstruction = std::make_unique<ArticulatorObstruction>();
    obstruction->crownObject = &crown;
    obstruction->points = crown.points;
    obstruction->basePoints = crown.points;
    for (std::size_t i = 0; i < crown.points.size(); ++i)
        obstruction->pointIndices.push_back(static_cast<int>(i));
    obstruction->upper = tooth < 17;
    obstruction->name = std::to_string(tooth);
    return obstruction;
}

class ExcursionManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // "20 0 10": the first index (20), then 0 ... 29: 31 close points.
        m_data.writeClosePoints(kSceneCase, "20 0 10\n");
        ASSERT_EQ(Config::overrideItem("Multithreading", "Enable", "yes"), 0);
    }
    // Overrides are set through a static call and outlast the fixture, so the value is put back
    // here after the test that switches threading off.
    void TearDown() override { Config::overrideItem("Multithreading", "Enable", "yes"); }

    // The same two casts are passed for both pairs of cast arguments. The manager gets plain
    // pointers to the upper cast and to the fixture's members, so the cast passed in has to live
    // as long as the manager does.
    std::unique_ptr<ExcursionManager> manager(CObj3D& upper, bool castsGiven = false,
                                              const XForm& caseToWork = XForm())
    {
        return std::make_unique<ExcursionManager>(&upper, &m_lower, &upper, &m_lower, &m_jaw, caseToWork,
                                                  &m_uppers, &m_lowers, castsGiven, kSceneCase);
    }

    test::ArticulatorDataRoot m_data{"excursion-manager"};
    JawKinematics m_jaw{XForm()};
    CObj3D m_lower = test::lowerPlate();
    ObstructionList m_uppers;
    ObstructionList m_lowers;
};

TEST_F(ExcursionManagerTest, RestContactsCountWithinTheThresholdOnEitherSideOfTheLowerCast)
{
    CObj3D upper = upperRow();
    const auto m = manager(upper);
    ASSERT_TRUE(m->ok());
    ASSERT_EQ(m->closePoints().size(), 31u);
    // The list holds vertex numbers of the cast, not positions in the close-point list; the two
    // differ because the list begins with vertex 20.
    EXPECT_EQ(m->upperContacts(), (std::vector<int>{3, 7})) << "0.004 above and 0.003 inside; not 0.005";
    EXPECT_EQ(m->contactCount(), 2);
    // Two hits with three triangle corners each make six entries.
    ASSERT_EQ(m->lowerContacts().size(), 6u) << "three vertices per hit triangle";
    for (int v : m->lowerContacts())
        EXPECT_LT(v, static_cast<int>(m_lower.points.size()));
    // The gap is signed, so the vertex inside the plate wins over the one 0.004 above it, and the
    // closest point is vertex 7.
    EXPECT_DOUBLE_EQ(m->minGap(), -0.003);
    EXPECT_EQ(m->closestPoint().distance(upper.points[7]), 0.0);
}

TEST_F(ExcursionManagerTest, ThirtyOneClosePointsAllFallToTheLastWorkerAndMatchOneWorker)
{
    CObj3D upper = upperRow();
    const auto m = manager(upper);
    ASSERT_TRUE(m->ok());
    // Points and indices run in parallel: entry k of the first is the position of the cast vertex
    // named by entry k of the second. The index list is therefore rebuilt in the order of the
    // file, with 20 in front.
    std::vector<Point3> points = m->closePoints();
    std::vector<int> indices{20};
    for (int i = 0; i < 30; ++i)
        indices.push_back(i);
    // The worker takes its range as two addresses, first and one past the last. 0 and 31 cover the
    // whole list, and passing the address of 0 twice gives the empty range used below.
    const unsigned bounds[] = {0, 31};
    const Vector3 up(0, 0, 1);
    SubUpdateContacts single(false, &bounds[0], &bounds[1], &points, &indices, &m_lower, &up);
    single.run();
    EXPECT_EQ(single.upperContacts(), m->upperContacts());
    EXPECT_EQ(single.lowerContacts(), m->lowerContacts());
    EXPECT_EQ(single.contactCount(), m->contactCount());
    EXPECT_EQ(single.minGap(), m->minGap());
    // An empty range reports nothing.
    SubUpdateContacts none(false, &bounds[0], &bounds[0], &points, &indices, &m_lower, &up);
    none.run();
    EXPECT_EQ(none.minGap(), kNoHit);
    EXPECT_EQ(none.contactCount(), 0);
}

// Compares the results exactly, gaps included, since splitting the work must not change a single
// bit or the order of the lists.
TEST_F(ExcursionManagerTest, ThreadedAndInlineUpdatesGiveTheSameContacts)
{
    // Enough close points for every worker to have a range: 40 numbers of ten vertices each.
    CObj3D upper = test::sceneGrid(
        39, 9, -19.5, -4.5, 1.0, [](int i) { return i % 7 == 0 ? 0.002 : 0.01 + 0.001 * (i % 13); }, false);
    // The grid has 40 * 10 = 400 vertices, and the numbers 0, 10, ... 390 cover each of them.
    // Every seventh vertex lies at 0.002 and touches; the others lie between 0.01 and 0.022 and do
    // not.
    std::string text;
    for (int s = 0; s < 400; s += 10)
        text += std::to_string(s) + " ";
    m_data.writeClosePoints(kSceneCase, text);
    std::vector<std::vector<int>> upperLists, lowerLists;
    std::vector<double> gaps;
    for (const char* threaded : {"yes", "no"})
    {
        ASSERT_EQ(Config::overrideItem("Multithreading", "Enable", threaded), 0);
        const auto m = manager(upper);
        ASSERT_TRUE(m->ok());
        m->updateContacts();
        upperLists.push_back(m->upperContacts());
        lowerLists.push_back(m->lowerContacts());
        gaps.push_back(m->minGap());
    }
    // Without this check two empty lists would compare equal and the test would prove nothing.
    EXPECT_FALSE(upperLists[0].empty());
    EXPECT_EQ(upperLists[0], upperLists[1]);
    EXPECT_EQ(lowerLists[0], lowerLists[1]);
    EXPECT_EQ(gaps[0], gaps[1]);
}

TEST_F(ExcursionManagerTest, TooFewMissingOrIllegalClosePointsLeaveTheManagerNotOk)
{
    CObj3D upper = upperRow();
    struct Case
    {
        const char* file; // null: no file
        std::size_t points;
        const char* error;
    };
    // The cast has 32 vertices. Number 40 lies beyond them and yields no point, 23 yields only the
    // nine vertices 23 to 31, and 0 yields ten, which is the smallest count the manager accepts.
    const Case cases[] = {
        {nullptr, 0, "inadequate data in ExcursionManager"},
        {"40\n", 0, "Illegal close point file...re-run dfd2 on this case for Virtual Articulator"},
        {"23\n", 9, "Illegal close point file...re-run dfd2 on this case for Virtual Articulator"},
        {"0\n", 10, nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.file ? c.file : "no file");
        // Writing an empty file first gives its path, and removing it ensures that the case
        // without a file does not find the one left by an earlier case or by SetUp.
        std::filesystem::remove(m_data.writeClosePoints(kSceneCase, ""));
        if (c.file)
            m_data.writeClosePoints(kSceneCase, c.file);
        // The capture has to exist before the manager, because the messages come from the
        // constructor.
        test::LogCapture log;
        const auto m = manager(upper);
        EXPECT_EQ(m->closePoints().size(), c.points);
        EXPECT_EQ(m->ok(), c.points >= 10);
        if (c.error)
        {
            EXPECT_TRUE(log.contains(c.error, "ERROR"));
        }
        if (c.points < 10)
        {
            EXPECT_TRUE(log.contains("inadequate data in ExcursionManager", "ERROR"));
        }
    }
    CObj3D* none = nullptr;
    test::LogCapture log;
    ExcursionManager empty(none, &m_lower, none, &m_lower, &m_jaw, XForm(), &m_uppers, &m_lowers, false,
                           kSceneCase);
    EXPECT_FALSE(empty.ok());
    EXPECT_TRUE(log.contains("null data in ExcursionManager", "ERROR"));
}

// A crown counts as touching by its gap in case units, while the minimum is reported in working
// units. That is why 0.1 is no contact against 0.005 although 0.1 / 25.4 = 0.0039 is the reported
// minimum in both passes: the gap counts even when the contact does not.
TEST_F(ExcursionManagerTest, CrownThresholdFollowsTheCastsAndTheCrownGapCountsInWorkingUnits)
{
    // No close point near the plate: the close-point minimum is 1.0.
    CObj3D upper = upperRow([](int) { return 1.0; });
    CObj3D upperCrown = test::sceneGrid(
        1, 1, -1.0, -1.0, 2.0, [](int) { return 0.1; }, false);
    CObj3D lowerCrown = test::sceneGrid(
        1, 1, 5.0, -1.0, 1.0, [](int) { return 0.9; }, true);
    m_uppers.push_back(obstructionOf(upperCrown, 3));
    m_lowers.push_back(obstructionOf(lowerCrown, 30));
    for (bool castsGiven : {false, true})
    {
        SCOPED_TRACE(castsGiven);
        const auto m = manager(upper, castsGiven);
        ASSERT_TRUE(m->ok());
        // 0.1 apart: within 0.127, beyond 0.005.
        const int crownContacts = castsGiven ? 8 : 0;
        EXPECT_EQ(m->contactCount(), crownContacts);
        EXPECT_EQ(m_uppers[0]->contacts.size(), castsGiven ? 4u : 0u);
        EXPECT_EQ(m_lowers[0]->contacts.size(), castsGiven ? 4u : 0u);
        EXPECT_EQ(m->lowerContacts().size(), castsGiven ? 12u : 0u) << "the plate's hit triangles";
        EXPECT_EQ(m->upperContacts().size(), castsGiven ? 12u : 0u) << "the upper cast's hit triangles";
        // The crown gaps (case units) are divided by 25.4 and win over the close points' 1.0.
        EXPECT_NEAR(m->minGap(), 0.1 / 25.4, 1e-12);
    }
}

TEST_F(ExcursionManagerTest, UnreachableCrownLeavesTheClosePointMinimum)
{
    CObj3D upper = upperRow([](int) { return 1.0; });
    CObj3D farCrown = test::sceneGrid(
        1, 1, 100.0, 100.0, 1.0, [](int) { return 0.1; }, false);
    m_uppers.push_back(obstructionOf(farCrown, 3));
    const auto m = manager(upper);
    ASSERT_TRUE(m->ok());
    // The outputs start at values the call must not leave behind, so a call that skipped them
    // would fail the checks.
    Point3 point(0, 0, 0);
    double gap = 0.0;
    int count = -1;
    m->obstructionContacts(point, gap, count);
    EXPECT_EQ(gap, kNoHit);
    EXPECT_EQ(count, 0);
    EXPECT_DOUBLE_EQ(m->minGap(), 1.0);
}

TEST_F(ExcursionManagerTest, ClosePointsFollowTheUpperMotionAndLowerCrownsTheOpposite)
{
    CObj3D upper = upperRow();
    CObj3D upperCrown = test::sceneGrid(
        1, 1, -1.0, -1.0, 2.0, [](int) { return 0.5; }, false);
    CObj3D lowerCrown = test::sceneGrid(
        1, 1, 5.0, -1.0, 1.0, [](int) { return 0.5; }, true);
    m_uppers.push_back(obstructionOf(upperCrown, 3));
    m_lowers.push_back(obstructionOf(lowerCrown, 30));
    // Working coordinates are case coordinates scaled by 2, so a working shift t is t / 2 in the case.
    const XForm caseToWork(0.0, 0.0, 0.0, Triplet(0, 0, 0), Triplet(2, 2, 2));
    const auto m = manager(upper, false, caseToWork);
    const std::vector<Point3> base = m->closePoints();
    const XForm shift(0.0, 0.0, 0.0, Triplet(1, 2, 3), Triplet(1, 1, 1));
    // The close points are in working coordinates and take the shift (1, 2, 3) as it is. The
    // crowns are in case coordinates and move by half of it, (0.5, 1, 1.5), the lower one with the
    // opposite sign.
    m->moveClosePoints(shift);
    m->moveObstructions(shift);
    for (std::size_t i = 0; i < base.size(); ++i)
        EXPECT_NEAR(m->closePoints()[i].distance(Point3(base[i] + Vector3(1, 2, 3))), 0.0, 1e-12);
    for (std::size_t i = 0; i < upperCrown.points.size(); ++i)
    {
        EXPECT_NEAR(m_uppers[0]->points[i].distance(Point3(upperCrown.points[i] + Vector3(0.5, 1, 1.5))), 0.0,
                    1e-12);
        EXPECT_NEAR(m_lowers[0]->points[i].distance(Point3(lowerCrown.points[i] - Vector3(0.5, 1, 1.5))), 0.0,
                    1e-12);
    }
    // Back to rest.
    m->moveClosePoints(XForm());
    EXPECT_EQ(m->closePoints()[4].distance(base[4]), 0.0);
}

// Closing stops inside the contact band: the final gap lies from -0.005 up to, but not including,
// 0.005. The angle is both returned and left in the shared jaw.
TEST_F(ExcursionManagerTest, ClosingTurnsTheUpperCastDownUntilItTouches)
{
    CObj3D upper = upperRow([](int) { return 1.0; });
    const auto m = manager(upper);
    ASSERT_TRUE(m->ok());
    const double alpha = m->closeJaw();
    EXPECT_LT(alpha, 0.0) << "a positive gap gives a negative angle";
    EXPECT_EQ(alpha, m_jaw.alpha());
    EXPECT_GT(m->contactCount(), 0);
    EXPECT_GE(m->minGap(), -0.005);
    EXPECT_LT(m->minGap(), 0.005);
}

TEST_F(ExcursionManagerTest, ClosingStopsAfterOneStepWhenAlreadyTouchingAndDoesNothingWithoutHits)
{
    // One vertex 1e-4 above the plate: a contact with a positive gap below 2e-4.
    CObj3D touching = upperRow([](int i) { return i == 3 ? 1e-4 : 1.0; });
    const auto m = manager(touching);
    ASSERT_TRUE(m->ok());
    // The expected result is the angle that one step derives from the gap of 1e-4 at vertex 3; a
    // second iteration would add to it and miss the tolerance.
    const double step = m_jaw.Z2Alpha(touching.points[3], 1e-4);
    EXPECT_NEAR(m->closeJaw(), step, 1e-15) << "one iteration";

    // Beside the plate nothing is hit: the position stays and the result is 0.
    CObj3D beside = upperRow([](int) { return 1.0; }, 100.0);
    // The first manager has turned the shared jaw, so it is put back to zero before the second one
    // is built on it.
    m_jaw.setJawPosition(0, 0, 0);
    const auto away = manager(beside);
    ASSERT_TRUE(away->ok());
    EXPECT_EQ(away->minGap(), kNoHit);
    EXPECT_EQ(away->closeJaw(), 0.0);
    EXPECT_EQ(m_jaw.alpha(), 0.0);
}

TEST_F(ExcursionManagerTest, AnExcursionStartsAtOneDegreeClosesEachStepAndRerunsToTheSameContacts)
{
    CObj3D upper = upperRow([](int) { return 1.0; });
    const auto m = manager(upper);
    ASSERT_TRUE(m->ok());
    Excursion left;
    left.type = 1;
    left.buildSteps();
    // Starting sets the opening angle in each step and prepares the contact lists, so it must come
    // before goToStep.
    ASSERT_EQ(m->startExcursion(left), 7);
    for (const ExcursionStep& step : left.steps)
        EXPECT_EQ(step.alpha, 0.017453292519943295);
    ASSERT_EQ(left.upperCastContacts.size(), 1u);
    EXPECT_EQ(left.upperCastContacts[0].id, 101);
    EXPECT_EQ(left.upperCastContacts[0].vertexCount, 32);
    EXPECT_EQ(left.lowerCastContacts[0].id, 102);
    EXPECT_EQ(left.lowerCastContacts[0].vertexCount, static_cast<int>(m_lower.points.size()));
    ASSERT_EQ(left.stepContacts.size(), 7u);

    for (int i = 0; i < 7; ++i)
    {
        m->goToStep(left, i);
        EXPECT_EQ(left.currentStep, i);
        // The closed angle is written back into the step, replacing the starting angle of one
        // degree with a negative one.
        EXPECT_EQ(left.steps[static_cast<std::size_t>(i)].alpha, m_jaw.alpha());
        EXPECT_LT(left.steps[static_cast<std::size_t>(i)].alpha, 0.0) << "closed";
        EXPECT_FALSE(left.stepContacts[static_cast<std::size_t>(i)].upperCast.empty()) << i;
        EXPECT_EQ(m_jaw.p(), left.steps[static_cast<std::size_t>(i)].p);
    }
    // Copies are taken because the rerun rebuilds the lists in the excursion itself. Equal lists
    // show that the rerun neither repeats nor loses contacts.
    const std::vector<int> upperAll = left.upperCastContacts[0].indices;
    const std::vector<int> lowerAll = left.lowerCastContacts[0].indices;
    EXPECT_EQ(m->rerunExcursion(left), 7);
    EXPECT_EQ(left.upperCastContacts[0].indices, upperAll);
    EXPECT_EQ(left.lowerCastContacts[0].indices, lowerAll);
}

} // namespace
