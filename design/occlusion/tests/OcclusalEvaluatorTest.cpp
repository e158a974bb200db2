/*
 * Tests the occlusal evaluator from single distance rules up to saving an adjustment in a
 * database. The early tests place flat arches, probes and settings straight into the evaluator, so
 * distances and costs are known numbers. The later fixtures derive from one another and add a
 * layer each: octree files, a case tree with cast features, stored evaluations, and finally stored
 * placements with a recording workflow. Configuration entries, the last case number, the singleton
 * and the default connection pool are shared by the whole process, so the fixtures set them before
 * use and put them back in TearDown. A derived SetUp therefore runs its base first, and a derived
 * TearDown runs its base last.
 */
#include "design/occlusion/OcclusalEvaluator.h"

#include "TempFolder.h"
#include "components/outputs/Dfd2OutputComp.h"
#include "components/outputs/QuorvaneCaseComp.h"
#include "data/access/ConnectionManager.h"
#include "data/design/TransformerDAOFactory.h"
#include "data/orders/CaseToothIndexDAOs.h"
#include "data/production/OccEvalDAO.h"
#include "data/production/ProcessTimingDAOs.h"
#include "data/production/Workflow.h"
#include "data/tests/support/DialectDriver.h"
#include "data/tests/support/LogCapture.h"
#include "data/tests/support/ProcessTimingTable.h"
#include "data/tests/support/WorkflowStub.h"
#include "design/crowninit/NeighborLoader.h"
#include "design/features/CObj3D.h"
#include "design/features/Dfd2Features.h"
#include "design/features/FeatureRestoration.h"
#include "design/features/FeatureSegmentation.h"
#include "design/features/FeatureXForm.h"
#include "design/occlusion/SegmentationClassifier.h"
#include "editor/case/LowerCastComponent.h"
#include "editor/case/UpperCastComponent.h"
#include "editor/case/UpperRestorationComponent.h"
#include "services/Config.h"
#include "services/DataPaths.h"
#include "services/Environment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace KTV::detail
{

// Places the evaluator's octrees, frame, probes and settings directly, as a reload would.
struct OcclusalEvaluatorAccess
{
    // The codes must agree with the octrees: 102 makes the lower arch the evaluated one, which
    // carries the probes, and 101 makes the upper arch the opposing one, which the adjustment
    // moves.
    static void setArches(OcclusalEvaluator& e, const CObj3D& lower, const CObj3D& upper, const XForm& ccs)
    {
        e.m_lowerOctree.setMesh(lower);
        e.m_upperOctree.setMesh(upper);
        e.m_evaluatedJaw = 102;
        e.m_opposingJaw = 101;
        e.m_ccs = ccs;
    }
    // The thresholds are fixed here so that the expected numbers below do not depend on the
    // configuration: contact below 0.1, ring radius 0.2 around a probe, and a probe reach of 3.0.
    static void setSettings(OcclusalEvaluator& e, int minPoints, int choice, int halfCastChoice,
                            bool halfCast)
    {
        e.m_contactThreshold = 0.1;
        e.m_minClusterDistance = 0.2;
        e.m_minNumberPointsContactArea = minPoints;
        e.m_alternativeCriteriaChoice = choice;
        e.m_alternativeHalfCastCriteriaChoice = halfCastChoice;
        e.m_halfCast = halfCast;
        // The reach is a static member, so it applies to all evaluators in the process and not
        // just to the one passed in.
        OcclusalEvaluator::s_maxProbeDistance = 3.0;
    }
    static std::vector<OccEvalProbePoint>& probes(OcclusalEvaluator& e) { return e.m_probes; }
    // Region texts and the rules about unscanned sides read this table, so a probe placed by hand
    // needs its region marked as well.
    static void markRegion(OcclusalEvaluator& e, int side, int toothClass)
    {
        e.m_regionTable[side][toothClass] = true;
    }
    static const Octree& upper(const OcclusalEvaluator& e) { return e.m_upperOctree; }
    static const Octree& lower(const OcclusalEvaluator& e) { return e.m_lowerOctree; }
    static int evaluatedJaw(const OcclusalEvaluator& e) { return e.m_evaluatedJaw; }
    static bool halfCast(const OcclusalEvaluator& e) { return e.m_halfCast; }
    static double contactThreshold(const OcclusalEvaluator& e) { return e.m_contactThreshold; }
    // Packs both choices into one number: the tens digit is the full-cast choice and the units
    // digit the half-cast one, so 20 means choice 2 and half-cast choice 0.
    static int choices(const OcclusalEvaluator& e)
    {
        return e.m_alternativeCriteriaChoice * 10 + e.m_alternativeHalfCastCriteriaChoice;
    }
    static OccEvalRecord& current(OcclusalEvaluator& e) { return e.m_current; }
    static OccEvalRecord& latest(OcclusalEvaluator& e) { return e.m_latest; }
    static void setStatus(OcclusalEvaluator& e, const std::string& status) { e.m_adjustmentStatus = status; }
    static void setAdjustment(OcclusalEvaluator& e, const XForm& adjustment) { e.m_adjustment = adjustment; }
    static const std::vector<int>& vertexProbe(const OcclusalEvaluator& e) { return e.m_vertexProbe; }
    // The evaluator gets its own copy of the neighbour map, so the caller's map may go out of
    // scope afterwards.
    static void setExclusions(OcclusalEvaluator& e, const std::vector<ImplantGroup>& groups,
                              const NeighborMap& map)
    {
        e.m_implantSites = groups;
        e.m_neighbours = std::make_shared<NeighborMap>(map);
    }
};

} // namespace KTV::detail

namespace
{

using namespace KTV;
using Access = detail::OcclusalEvaluatorAccess;

// Evaluated-arch frame: its z axis (the evaluation direction) is the world's +y.
XForm occlusalCcs()
{
    // The first three triples are the axes and they form a right-handed system: (1, 0, 0) x (0, 0,
    // -1) = (0, 1, 0). A shift of -0.45 along the frame's z therefore appears as -0.45 in world y,
    // which the adjustment tests rely on.
    return XForm(Triplet(1, 0, 0), Triplet(0, 0, -1), Triplet(0, 1, 0), Triplet(0, 0, 0), Triplet(1, 1, 1));
}

// Flat patch of unit cells at height y over [x0, x1] x [z0, z1].
void addPatch(CObj3D& mesh, double x0, double x1, double z0, double z1, double y)
{
    // Indices start at the current point count, so several patches can share one mesh without
    // being connected.
    const int base = static_cast<int>(mesh.points.size());
    // The bounds may be fractional as long as their difference is whole: -20.5 to -0.5 gives 20
    // cells with vertices at -20.5, -19.5 and so on.
    const int nx = static_cast<int>(std::lround(x1 - x0)), nz = static_cast<int>(std::lround(z1 - z0));
    for (int j = 0; j <= nz; ++j)
        for (int i = 0; i <= nx; ++i)
            mesh.addPoint(Point3(x0 + i, y, z0 + j));
    // A row has one vertex more than it has cells. A patch of 4 by 4 cells thus adds 25 points and
    // 32 triangles.
    const int w = nx + 1;
    for (int j = 0; j < nz; ++j)
        for (int i = 0; i < nx; ++i)
        {
            const int k = base + j * w + i;
            // Both triangles are wound so that their normals point to +y: the first runs along +z
            // and then +x, and z x x = y.
            mesh.addFace(IndexTriple(k, k + w, k + 1));
            mesh.addFace(IndexTriple(k + 1, k + w, k + w + 1));
        }
}

// The lower arch is the plane y = 0; the upper arch one small patch per slot, `gap` above it.
struct Slot
{
    // x is the centre of the patch and also the position of the probe. Side 1 prints as L and side
    // 2 as R; classes 3 and 2 print as M and B, class 1 is the anterior region and 0 is
    // unclassified.
    double x;
    int side, toothClass;
    double gap;
};

CObj3D lowerPlane()
{
    CObj3D lower;
    // 121 by 13 vertices lie on whole coordinates, so a probe at a whole x and z = 0 sits exactly
    // on a vertex.
    addPatch(lower, -60, 60, -6, 6, 0.0);
    return lower;
}

CObj3D upperPatches(const std::vector<Slot>& slots)
{
    CObj3D upper;
    // Each patch reaches 3 to either side of its slot, so slots must be more than 6 apart or their
    // patches would overlap. A negative gap puts the patch below the plane, which means
    // penetration.
    for (const Slot& s : slots)
        addPatch(upper, s.x - 3, s.x + 3, -3, 3, s.gap);
    return upper;
}

// With loading switched off, the tests below work on evaluators of their own and the singleton
// never reads a case behind their back.
class OcclusalEvaluatorTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_EQ(Config::overrideItem("OcclusalEvaluation", "Load", "no"), 0); }
    void TearDown() override
    {
        // The singleton would outlive the test and carry its state into the next one.
        OcclusalEvaluator::destroyInstance();
        Config::overrideItem("OcclusalEvaluation", "Load", "true");
    }

    // One probe at the centre of every slot, regions marked as a probe detection would.
    void place(OcclusalEvaluator& e, const std::vector<Slot>& slots, int minPoints = 3, int choice = 0,
               int halfCastChoice = 0, bool halfCast = false)
    {
        // Probes and regions are appended, never cleared, so place() is meant to be called once
        // for each evaluator.
        Access::setArches(e, lowerPlane(), upperPatches(slots), occlusalCcs());
        Access::setSettings(e, minPoints, choice, halfCastChoice, halfCast);
        for (const Slot& s : slots)
        {
            OccEvalProbePoint p;
            p.point = Point3(s.x, 0.0, 0.0);
            p.side = s.side;
            p.toothClass = s.toothClass;
            Access::probes(e).push_back(p);
            Access::markRegion(e, s.side, s.toothClass);
        }
        // Needs the arches and all probes in place, because it assigns each vertex of the
        // evaluated arch its nearest probe for the colour map.
        e.mapCastVerticesToProbes();
    }
};

// The colour map value of a vertex that has no probe near it.
constexpr double kFar = 3.4028234663852886e38;
constexpr double kTouch = 0.05; // in contact (threshold 0.1)
constexpr double kOpen = 2.0;   // not in contact, within reach

TEST(OccEvalResult, DecisionTexts)
{
    // A result that was never filled in must not read as a pass, so its default decision has to
    // map to "Invalid" like any unknown code.
    OccEvalResult result;
    EXPECT_EQ(result.toString(), "Invalid") << "never evaluated";
    const std::pair<int, const char*> cases[] = {
        {0, "Pass"}, {1, "Fail"}, {2, "Invalid"}, {-1, "Invalid"}, {7, "Invalid"}};
    for (const auto& [decision, text] : cases)
    {
        result.decision = decision;
        EXPECT_EQ(result.toString(), text) << decision;
    }
}

TEST(OccEvalProbePoint, ContactIsStrictlyBelowTheThresholdAndPenetrationIsBookkept)
{
    // Contact and penetration go through static members of the evaluator, so they are reset here
    // to make the test independent of earlier evaluations.
    OcclusalEvaluator::s_contactThreshold = 0.1;
    OcclusalEvaluator::s_penetration = false;
    OcclusalEvaluator::s_largestPenetration = 0.0;
    OccEvalProbePoint p;
    p.setDistance(0.1);
    EXPECT_FALSE(p.isContact());
    p.setDistance(0.0999);
    EXPECT_TRUE(p.isContact());
    p.setDistance(-0.02);
    EXPECT_FALSE(OcclusalEvaluator::s_penetration) << "-0.02 is within the tolerance";
    // The depth is stored as a positive number: -0.5 raises it to 0.5, and the shallower -0.03
    // that follows leaves it there while the probe's own distance does change.
    p.setDistance(-0.5);
    p.setDistance(-0.03);
    EXPECT_TRUE(OcclusalEvaluator::s_penetration);
    EXPECT_DOUBLE_EQ(OcclusalEvaluator::s_largestPenetration, 0.5) << "only raised, never lowered";
    EXPECT_DOUBLE_EQ(p.distance, -0.03);
    p.setCost(4.5);
    EXPECT_DOUBLE_EQ(p.cost, 4.5);
}

TEST(OcclusalRegions, SideAndClassOfToothNumbers)
{
    struct Case
    {
        int tooth, side, toothClass;
    };
    // The rows cover both edges of several ranges: 8 and 9 lie on different sides, as do 24 and
    // 25, while 33 is still treated like 32. Zero and negative numbers mean no tooth and give side
    // 0 and class 0.
    const Case cases[] = {{8, 1, 1},  {9, 2, 1},  {1, 1, 3},  {3, 1, 3},  {4, 1, 2},  {6, 1, 1},  {12, 2, 2},
                          {14, 2, 3}, {16, 2, 3}, {17, 2, 3}, {20, 2, 2}, {22, 2, 1}, {24, 2, 1}, {25, 1, 1},
                          {28, 1, 2}, {30, 1, 3}, {32, 1, 3}, {33, 1, 3}, {0, 0, 0},  {-3, 0, 0}};
    for (const Case& c : cases)
    {
        EXPECT_EQ(detail::occlusalSide(c.tooth), c.side) << c.tooth;
        EXPECT_EQ(detail::occlusalClass(c.tooth), c.toothClass) << c.tooth;
    }
}

TEST(OcclusalRandom, FifteenBitSequenceRepeatsFromSeedOne)
{
    // Two generators run side by side to show that each holds its own state and starts from the
    // same seed; the repeatable probe selection further down depends on it.
    detail::OcclusalRandom a, b;
    std::vector<unsigned> first;
    for (int i = 0; i < 1000; ++i)
    {
        first.push_back(a.next());
        EXPECT_LE(first.back(), 32767u);
        EXPECT_EQ(b.next(), first.back());
    }
    EXPECT_EQ(first[0], 41u) << "first value of the classic sequence from seed 1";
    // Some repeats are normal: 1000 draws from 32768 values should collide about 15 times, so 900
    // distinct values leave ample room while still catching a short cycle.
    EXPECT_GT(std::set<unsigned>(first.begin(), first.end()).size(), 900u);
}

// Segment planes at x = 20, 10, 0 (teeth 5, 4, 3), all with normal +x.
FeatureSegmentation threeSegments()
{
    FeatureSegmentation segmentation;
    const std::pair<double, int> planes[] = {{20, 5}, {10, 4}, {0, 3}};
    for (const auto& [x, tooth] : planes)
    {
        FeatureInterstice segment;
        // Three points are the minimum for a plane. The edges run along +y and +z, so their cross
        // product points to +x, and the first point is the one from which the distance limits are
        // measured.
        segment.points = {Point3(x, 1, 0), Point3(x, 2, 0), Point3(x, 1, 1)};
        segmentation.addSegment(segment, tooth);
    }
    return segmentation;
}

TEST(SegmentationClassifier, ToothOfAPointByTheSegmentPlanes)
{
    FeatureSegmentation segmentation = threeSegments();
    const SegmentationClassifier classifier(&segmentation);
    struct Case
    {
        Point3 point;
        int tooth;
    };
    // A point between two planes gets the tooth of the plane it lies in front of: x = 15 is behind
    // 20 and in front of 10, hence tooth 4. The distances show a limit between 5, which is
    // accepted, and 25, which is not.
    const Case cases[] = {
        {Point3(25, 1, 0), 5},  // positive side of the first plane, near its first point
        {Point3(15, 1, 0), 4},  // between the first and second planes
        {Point3(5, 1, 0), 3},   // between the second and last planes
        {Point3(-5, 1, 0), 4},  // behind the last plane, near it: last tooth + 1
        {Point3(-30, 1, 0), 0}, // behind the last plane, too far
        {Point3(15, 1, 30), 0}, // between planes but far from both first points
        {Point3(45, 1, 0), 0},  // positive side of the first plane, too far from it
    };
    for (const Case& c : cases)
        EXPECT_EQ(classifier.getToothNum(c.point), c.tooth) << c.point.x << "," << c.point.z;

    FeatureSegmentation single;
    // Only the plane at x = 0 remains. In front of it tooth 3 is still found, but behind it there
    // is no earlier segment from which the numbering direction could be taken.
    single.addSegment(segmentation.segments[2], 3);
    EXPECT_EQ(SegmentationClassifier(&single).getToothNum(Point3(-5, 1, 0)), 0)
        << "the last-segment rule needs a second segment";
    EXPECT_EQ(SegmentationClassifier(&single).getToothNum(Point3(5, 1, 0)), 3);

    FeatureSegmentation none;
    EXPECT_EQ(SegmentationClassifier(&none).getToothNum(Point3(5, 1, 0)), 0);

    FeatureSegmentation shortSegment = threeSegments();
    // The second segment keeps two points. x = 25 is decided at the first plane and never touches
    // it, while x = 15 has to test the second plane and throws.
    shortSegment.segments[1].points.pop_back();
    EXPECT_EQ(SegmentationClassifier(&shortSegment).getToothNum(Point3(25, 1, 0)), 5) << "not reached";
    try
    {
        SegmentationClassifier(&shortSegment).getToothNum(Point3(15, 1, 0));
        ADD_FAILURE() << "no exception";
    }
    catch (const std::runtime_error& e)
    {
        EXPECT_STREQ(e.what(), "Number of points in segmentation plane is less than 3 in method getToothNum");
    }
}

TEST_F(OcclusalEvaluatorTest, LoadOffGivesAFreshInvalidEvaluatorOnEveryCall)
{
    test::LogCapture log;
    // The result is a usable pointer even without a case, so callers must ask isValid() and not
    // test for null. The first pointer is not used again after the second call.
    OcclusalEvaluator* first = OcclusalEvaluator::instance(nullptr, true);
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(first->isValid());
    OcclusalEvaluator* second = OcclusalEvaluator::instance(nullptr, false);
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(second->isValid());
    std::size_t found = 0;
    // Message and level are compared exactly, and two hits are required, one for each call,
    // whatever the reload flag was.
    for (const auto& line : log.lines())
        found += line.message == "Reloading of occlusal evaluator disabled by configuration." &&
                 line.level == "DEBUG";
    EXPECT_EQ(found, 2u);
}

TEST_F(OcclusalEvaluatorTest, ReloadWithoutAnyCaseRootFailsAndLogs)
{
    OcclusalEvaluator e(nullptr);
    test::LogCapture log;
    // Set to valid beforehand, so that the check shows reload() clearing the flag and not just
    // leaving its initial value.
    e.setValid(true);
    e.reload(nullptr);
    EXPECT_FALSE(e.isValid());
    EXPECT_TRUE(
        log.contains("OcclusalEvaluator::reload() called with empty argument - reload failed.", "ERROR"));
}

TEST_F(OcclusalEvaluatorTest, DistancesContactsAndColourMapOfAFlatBite)
{
    OcclusalEvaluator e(nullptr);
    // Three probes touch and one is open by 2. The left side has both posterior regions and the
    // right side its molar region, which is enough to pass without an alternative rule.
    place(e, {{-40, 1, 3, kTouch}, {-30, 1, 2, kTouch}, {30, 2, 3, kTouch}, {40, 2, 2, kOpen}});
    OccEvalResult out;
    const OccEvalResult returned = e.evaluate(out, XForm(), true);
    EXPECT_EQ(returned.decision, 0);
    EXPECT_EQ(out.decision, 0);
    EXPECT_NEAR(out.minDistance, kTouch, 1e-9);
    EXPECT_EQ(out.numContactPoints, 3);
    EXPECT_EQ(out.numContactAreas, 3);
    EXPECT_EQ(out.contactRegions, "LB,LM,RM");
    EXPECT_NEAR(out.contactPoint.x, -40, 1e-12) << "the first probe with the smallest distance";

    // The contact area consists of the probe and eight points around it at radius 0.2. All nine
    // are within reach of the flat patch, so all nine count.
    const auto areas = e.findContactAreas(1, 3);
    ASSERT_EQ(areas.size(), 1u);
    EXPECT_EQ(areas[0].points.size(), 9u) << "the probe and its whole ring";
    EXPECT_DOUBLE_EQ(areas[0].radius, 0.2);
    for (const Point3& p : areas[0].points)
        EXPECT_NEAR(p.y, 0.0, 1e-9) << "ring feet lie on the evaluated arch";
    // The only probe of this region is open, and an area needs contact at enough points.
    EXPECT_TRUE(e.findContactAreas(2, 2).empty());

    const auto& probes = Access::probes(e);
    EXPECT_NEAR(probes[3].distance, kOpen, 1e-9);
    // A posterior probe without contact costs five times its distance, here 2.0 * 5 = 10.
    EXPECT_NEAR(probes[3].cost, kOpen * 5, 1e-9);
    EXPECT_NEAR(probes[0].cost, kTouch, 1e-9) << "a contact area costs its average distance";
    double cost = 0;
    for (const auto& p : probes)
        cost += p.cost * p.cost;
    // The total is the sum of squares: three contacts at 0.05 and one open probe at 10 give 3 *
    // 0.0025 + 100 = 100.0075, so one open molar outweighs all contacts.
    EXPECT_NEAR(out.cost, cost, 1e-12);

    const auto& map = e.getColorMap();
    const auto& nearest = Access::vertexProbe(e);
    ASSERT_EQ(map.size(), static_cast<std::size_t>(lowerPlane().points.size()));
    std::size_t far = 0;
    for (std::size_t v = 0; v < map.size(); ++v)
    {
        // A negative index means that no probe is near. Vertices are 1 apart and the limit is 0.5,
        // so a probe reaches only the vertex it sits on.
        if (nearest[v] < 0)
        {
            EXPECT_EQ(map[v], kFar);
            ++far;
        }
        else
            EXPECT_DOUBLE_EQ(map[v], probes[static_cast<std::size_t>(nearest[v])].distance);
    }
    EXPECT_EQ(far, map.size() - 4) << "only the vertices under the probes lie within 0.5";
}

TEST_F(OcclusalEvaluatorTest, CostsOfOpenAnteriorAndPenetratingProbes)
{
    OcclusalEvaluator e(nullptr);
    // The same opening of 2 is weighted by class: the molar costs 10, while the anterior and the
    // unclassified probe cost just the distance.
    place(e, {{-40, 1, 3, kOpen}, {-20, 1, 1, kOpen}, {0, 0, 0, kOpen}});
    OccEvalResult out;
    e.evaluate(out, XForm(), true);
    const auto& probes = Access::probes(e);
    EXPECT_NEAR(probes[0].cost, 10.0, 1e-9) << "molar, open by 2";
    EXPECT_NEAR(probes[1].cost, 2.0, 1e-9) << "anterior";
    EXPECT_NEAR(probes[2].cost, 2.0, 1e-9) << "unclassified";

    OcclusalEvaluator p(nullptr);
    place(p, {{-40, 1, 3, kOpen}, {-20, 1, 1, kOpen}, {20, 2, 3, -0.5}});
    p.evaluate(out, XForm(), true);
    // A penetration of 0.5 elsewhere in the bite raises the cost of the open probes by the factor
    // 1.51, from 10 to 15.1 and from 2 to 3.02. The larger cost works against closing the bite
    // further into a collision.
    EXPECT_NEAR(Access::probes(p)[0].cost, 10.0 * 1.51, 1e-9);
    EXPECT_NEAR(Access::probes(p)[1].cost, 2.0 * 1.51, 1e-9);
    EXPECT_NEAR(out.minDistance, -0.5, 1e-9);
    EXPECT_EQ(out.decision, 1);

    OcclusalEvaluator few(nullptr);
    // Ten points are required but probe and ring supply nine. The missing point is charged with
    // 1.5 times the distance: (10 - 9) * 1.5 * 0.05 = 0.075.
    place(few, {{-40, 1, 3, kTouch}}, 10);
    few.evaluate(out, XForm(), true);
    EXPECT_EQ(out.numContactAreas, 0) << "nine points are fewer than ten";
    EXPECT_NEAR(Access::probes(few)[0].cost, (10 - 9) * 1.5 * kTouch, 1e-9);
}

TEST_F(OcclusalEvaluatorTest, AdjustmentMovesTheOpposingArch)
{
    OcclusalEvaluator e(nullptr);
    place(e, {{-40, 1, 3, 0.5}});
    OccEvalResult out;
    e.evaluate(out, XForm(), true);
    EXPECT_NEAR(out.minDistance, 0.5, 1e-9);
    // Closing the bite by 0.45 along the ccs z axis.
    const XForm close(0.0, 0.0, 0.0, Triplet(0, 0, -0.45), Triplet(1, 1, 1));
    // The adjustment is given in ccs coordinates and applies to the opposing arch. Its z axis is
    // world +y, so the upper patch comes down from 0.5 to 0.05, which is below the contact
    // threshold of 0.1.
    e.evaluate(out, close, true);
    EXPECT_NEAR(out.minDistance, 0.05, 1e-9);
    EXPECT_EQ(out.numContactPoints, 1);
}

TEST_F(OcclusalEvaluatorTest, NoHitAnywhereThrowsAndKeepsTheResult)
{
    OcclusalEvaluator e(nullptr);
    place(e, {{-40, 1, 3, kTouch}});
    // The upper patch covers z from -3 to 3, so a line along y through z = 20 misses it. With one
    // probe in total, no probe hits anything.
    Access::probes(e)[0].point = Point3(-40, 0, 20); // outside the upper patch
    OccEvalResult out;
    // An arbitrary marker: evaluate() may write the caller's result only after the distances have
    // been computed, so the 7 must survive the exception.
    out.decision = 7;
    try
    {
        e.evaluate(out, XForm(), true);
        ADD_FAILURE() << "no exception";
    }
    catch (const std::runtime_error& error)
    {
        EXPECT_STREQ(error.what(), "No intersection found in OcclusalEvaluator::computeDist()");
    }
    EXPECT_EQ(out.decision, 7);
    EXPECT_DOUBLE_EQ(Access::probes(e)[0].distance, 3.0) << "a miss sets the maximum probe distance";
}

// One arrangement of patches with the rule choices it is evaluated under. The choices for full and
// half casts are separate, because a half cast is judged by its own rules.
struct DecisionCase
{
    const char* name;
    std::vector<Slot> slots;
    int choice, halfCastChoice;
    bool halfCast;
    int decision;
    const char* logLine; // expected INFO line, or null
};

TEST_F(OcclusalEvaluatorTest, PassRules)
{
    // The plain rule wants posterior contact on both sides and no penetration beyond 0.02. Choice
    // 1 accepts one fully supported side if the other was not scanned. Choice 2 accepts posterior
    // plus anterior contact, and choice 3 asks for both posterior regions plus the anterior one. A
    // half cast passes with both posterior regions of one side, or under half-cast choice 1 with
    // the molar and the anterior region.
    const DecisionCase cases[] = {
        {"L both, R molar",
         {{-40, 1, 3, kTouch}, {-30, 1, 2, kTouch}, {30, 2, 3, kTouch}},
         0,
         0,
         false,
         0,
         nullptr},
        {"L both, R open",
         {{-40, 1, 3, kTouch}, {-30, 1, 2, kTouch}, {30, 2, 3, kOpen}},
         0,
         0,
         false,
         1,
         nullptr},
        {"penetration -0.021",
         {{-40, 1, 3, -0.021}, {-30, 1, 2, kTouch}, {30, 2, 3, kTouch}},
         0,
         0,
         false,
         1,
         nullptr},
        {"penetration -0.02",
         {{-40, 1, 3, -0.02}, {-30, 1, 2, kTouch}, {30, 2, 3, kTouch}},
         0,
         0,
         false,
         0,
         nullptr},
        {"choice 1, L unscanned, R both",
         {{30, 2, 3, kTouch}, {40, 2, 2, kTouch}},
         1,
         0,
         false,
         0,
         "Passed based on alternative criteria choice 1."},
        {"choice 1, L scanned open, R both",
         {{-40, 1, 3, kOpen}, {30, 2, 3, kTouch}, {40, 2, 2, kTouch}},
         1,
         0,
         false,
         1,
         nullptr},
        {"choice 0, L unscanned, R both", {{30, 2, 3, kTouch}, {40, 2, 2, kTouch}}, 0, 0, false, 1, nullptr},
        {"choice 2, R posterior, no anterior", {{30, 2, 3, kTouch}}, 2, 0, false, 1, nullptr},
        {"choice 2, R posterior, anterior",
         {{30, 2, 3, kTouch}, {-10, 1, 1, kTouch}},
         2,
         0,
         false,
         0,
         "Passed based on alternative criteria choice 2."},
        {"choice 3, R molar only, anterior",
         {{30, 2, 3, kTouch}, {-10, 1, 1, kTouch}},
         3,
         0,
         false,
         1,
         nullptr},
        {"choice 3, R both, anterior",
         {{30, 2, 3, kTouch}, {40, 2, 2, kTouch}, {10, 2, 1, kTouch}},
         3,
         0,
         false,
         0,
         "Passed based on alternative criteria choice 3."},
        {"half cast, L both", {{-40, 1, 3, kTouch}, {-30, 1, 2, kTouch}}, 0, 0, true, 0, nullptr},
        {"half cast, L molar, choice 0", {{-40, 1, 3, kTouch}, {-10, 1, 1, kTouch}}, 0, 0, true, 1, nullptr},
        {"half cast, L molar, anterior, choice 1",
         {{-40, 1, 3, kTouch}, {-10, 1, 1, kTouch}},
         0,
         1,
         true,
         0,
         "Passed based on alternative half-cast criteria."},
        {"half cast, R molar, anterior, choice 1",
         {{40, 2, 3, kTouch}, {10, 2, 1, kTouch}},
         0,
         1,
         true,
         0,
         nullptr},
        {"half cast, R molar, no anterior, choice 1", {{40, 2, 3, kTouch}}, 0, 1, true, 1, nullptr},
    };
    for (const DecisionCase& c : cases)
    {
        // A new evaluator for each case, because probes and marked regions would otherwise pile up
        // from one case to the next.
        OcclusalEvaluator e(nullptr);
        place(e, c.slots, 3, c.choice, c.halfCastChoice, c.halfCast);
        test::LogCapture log;
        OccEvalResult out;
        e.evaluate(out, XForm(), true);
        EXPECT_EQ(out.decision, c.decision) << c.name;
        // A pass by the plain rule must not claim an alternative one, so the log is checked in
        // both directions. The half-cast case on the right side is expected to pass without such a
        // line.
        if (c.logLine)
            EXPECT_TRUE(log.contains(c.logLine, "INFO")) << c.name;
        else
            EXPECT_FALSE(log.contains("Passed based on")) << c.name;
    }
}

TEST_F(OcclusalEvaluatorTest, RegionTextsAreSortedAndProbeRegionsFollowTheTable)
{
    OcclusalEvaluator e(nullptr);
    // The slots are deliberately out of order and RM occurs twice; the text is sorted and names
    // each region once.
    place(e, {{30, 2, 3, kTouch}, {-40, 1, 2, kTouch}, {40, 2, 3, kTouch}, {-30, 1, 3, kTouch}});
    OccEvalResult out;
    e.evaluate(out, XForm(), true);
    EXPECT_EQ(e.contactRegionsText(), "LB,LM,RM");
    EXPECT_EQ(e.probeRegionsText(), "LB,LM,RM");

    OcclusalEvaluator u(nullptr);
    // The contact text leaves out the open LM probe, but the probe text lists it. The order UU, LM
    // comes from walking the region table by side and class, side 0 first, and is not
    // alphabetical.
    place(u, {{30, 0, 0, kTouch}, {-30, 1, 3, kOpen}});
    u.evaluate(out, XForm(), true);
    EXPECT_EQ(u.contactRegionsText(), "UU");
    EXPECT_EQ(u.probeRegionsText(), "UU,LM");
}

TEST_F(OcclusalEvaluatorTest, ExcludedTeethAreImplantsAndNeighbourKindsTwoToFour)
{
    OcclusalEvaluator e(nullptr);
    ImplantInfo implant;
    implant.tooth = 19;
    NeighborMap neighbours;
    // The kinds on either side of the range 2 to 4 are included, namely 1 and 5, and tooth 26 has
    // no entry at all. Tooth 19 is excluded by the implant list alone.
    for (const auto& [tooth, kind] :
         std::vector<std::pair<int, int>>{{20, 2}, {21, 3}, {22, 4}, {23, 1}, {24, 5}, {25, 100}})
        neighbours[tooth] = NeighborInfo{tooth, kind, XForm()};
    Access::setExclusions(e, {{implant}}, neighbours);
    for (const auto& [tooth, excluded] : std::vector<std::pair<int, bool>>{{19, true},
                                                                           {20, true},
                                                                           {21, true},
                                                                           {22, true},
                                                                           {23, false},
                                                                           {24, false},
                                                                           {25, false},
                                                                           {26, false}})
        EXPECT_EQ(e.isExcludedTooth(tooth), excluded) << tooth;
}

// Lower plane y = 1 over x in [-20, 20]; upper: far above (5) for x < 0, 5 behind (y = -4) for x > 0.
class ProbeDetectionTest : public OcclusalEvaluatorTest
{
protected:
    // The evaluation direction is +y. The patch at y = 6 is 5 away in front, beyond the reach of
    // 3, so vertices with x < 0 are rejected. The patch at y = -4 lies behind the lower arch and
    // is accepted although it is 5 away.
    void arrange(OcclusalEvaluator& e)
    {
        CObj3D lower;
        addPatch(lower, -20, 20, -4, 4, 1.0);
        CObj3D upper;
        // The half-unit shift keeps the lower vertices away from the edges and corners of the
        // upper triangles' grid columns, and it leaves x = 0 under neither patch.
        addPatch(upper, -20.5, -0.5, -12, 12, 6.0);
        addPatch(upper, 0.5, 20.5, -12, 12, -4.0);
        Access::setArches(e, lower, upper, occlusalCcs());
        Access::setSettings(e, 3, 0, 0, false);
    }
};

TEST_F(ProbeDetectionTest, SamplesAreRepeatableAndAcceptedWithinReachOrBehind)
{
    ASSERT_EQ(Config::overrideItem("OcclusalEvaluation", "ProbeSamplingRate", "0.5"), 0);
    FeatureSegmentation segmentation = threeSegments();
    segmentation.useRestoration = true;
    // Both evaluators see the same input and must draw the same vertices, so a case that is
    // reloaded gets the same probes and comparable results.
    OcclusalEvaluator a(nullptr), b(nullptr);
    arrange(a);
    arrange(b);
    a.detectProbePoints(&segmentation);
    b.detectProbePoints(&segmentation);
    // Put back before the assertions that could leave the test early, so that a failure does not
    // change the sampling of later tests.
    ASSERT_EQ(Config::overrideItem("OcclusalEvaluation", "ProbeSamplingRate", "0.05"), 0);
    const auto& pa = Access::probes(a);
    const auto& pb = Access::probes(b);
    ASSERT_FALSE(pa.empty());
    ASSERT_EQ(pa.size(), pb.size());
    for (std::size_t i = 0; i < pa.size(); ++i)
    {
        EXPECT_EQ(pa[i].point, pb[i].point);
        EXPECT_GT(pa[i].point.x, 0.0) << "only the vertices over the patch behind reach the opposing arch";
        // Detection stores only position and region. The distance starts at the maximum of 3.0 and
        // the cost at 0 until an evaluation fills them in.
        EXPECT_DOUBLE_EQ(pa[i].distance, 3.0);
        EXPECT_DOUBLE_EQ(pa[i].cost, 0.0);
        const int tooth = SegmentationClassifier(&segmentation).getToothNum(pa[i].point);
        EXPECT_EQ(pa[i].side, detail::occlusalSide(tooth));
        EXPECT_EQ(pa[i].toothClass, detail::occlusalClass(tooth));
    }
    // 180 of the 369 lower vertices have x > 0, so a rate of 0.5 should give about 90 probes; 60
    // leaves room for the random draw.
    EXPECT_GT(pa.size(), 60u) << "about half of the 369 draws land on the accepted half";
}

TEST_F(ProbeDetectionTest, UnresolvedTeethStayAndExcludedTeethGoUnlessRestorationsCount)
{
    ASSERT_EQ(Config::overrideItem("OcclusalEvaluation", "ProbeSamplingRate", "1.0"), 0);
    FeatureSegmentation segmentation = threeSegments();
    // With this flag off, teeth that carry a restoration are left out of the probes. Neighbour
    // kind 2 makes tooth 3 such a tooth.
    segmentation.useRestoration = false;
    NeighborMap neighbours;
    neighbours[3] = NeighborInfo{3, 2, XForm()}; // 0 < x < 10 is tooth 3
    OcclusalEvaluator e(nullptr);
    arrange(e);
    Access::setExclusions(e, {}, neighbours);
    e.detectProbePoints(&segmentation);
    std::size_t unresolved = 0;
    for (const auto& p : Access::probes(e))
    {
        EXPECT_FALSE(p.point.x > 0.5 && p.point.x < 10.0) << "tooth 3 excluded";
        // A vertex exactly on a segment plane is on neither strict side and gets no tooth. Without
        // a tooth it cannot be excluded, so it stays as an unclassified probe.
        if (p.toothClass == 0)
        {
            EXPECT_EQ(p.side, 0);
            EXPECT_TRUE(p.point.x == 10.0 || p.point.x == 20.0) << "on a plane: no strict side";
            ++unresolved;
        }
    }
    EXPECT_LT(unresolved, Access::probes(e).size());
    // Tooth 4 covers 10 < x < 20 and is the only classified tooth left: side 1 and class 2 give
    // LB.
    EXPECT_EQ(e.probeRegionsText(), "LB") << "tooth 4 only";

    // The neighbour map is unchanged, so the flag alone brings tooth 3 back, and with it the LM
    // region.
    segmentation.useRestoration = true;
    OcclusalEvaluator all(nullptr);
    arrange(all);
    Access::setExclusions(all, {}, neighbours);
    all.detectProbePoints(&segmentation);
    EXPECT_TRUE(std::any_of(Access::probes(all).begin(), Access::probes(all).end(),
                            [](const OccEvalProbePoint& p) { return p.point.x > 0.5 && p.point.x < 10.0; }));
    EXPECT_EQ(all.probeRegionsText(), "LB,LM");

    // Without segments no vertex has a tooth. Detection still succeeds, but the region table stays
    // empty, so the probes alone do not show which regions were scanned.
    FeatureSegmentation empty;
    empty.useRestoration = true;
    OcclusalEvaluator blind(nullptr);
    arrange(blind);
    blind.detectProbePoints(&empty);
    ASSERT_FALSE(Access::probes(blind).empty());
    for (const auto& p : Access::probes(blind))
        EXPECT_EQ(p.side + p.toothClass, 0) << "unresolved probes stay, unclassified";
    EXPECT_EQ(blind.probeRegionsText(), "") << "and mark no region";
    ASSERT_EQ(Config::overrideItem("OcclusalEvaluation", "ProbeSamplingRate", "0.05"), 0);
}

TEST_F(ProbeDetectionTest, NoReachableVertexThrows)
{
    OcclusalEvaluator e(nullptr);
    CObj3D lower, upper;
    addPatch(lower, -20, 20, -4, 4, 1.0);
    // The whole lower arch now faces a patch 5 away in front, out of reach, so every vertex is
    // rejected. No probes at all is an error and not an empty result.
    addPatch(upper, -21, 21, -12, 12, 6.0);
    Access::setArches(e, lower, upper, occlusalCcs());
    Access::setSettings(e, 3, 0, 0, false);
    FeatureSegmentation segmentation = threeSegments();
    try
    {
        e.detectProbePoints(&segmentation);
        ADD_FAILURE() << "no exception";
    }
    catch (const std::runtime_error& error)
    {
        EXPECT_STREQ(error.what(), "Failed to detect probe points.");
    }
}

// Octree cache files of case 4711 in a private data root and cache base.
class OctreeCacheTest : public OcclusalEvaluatorTest
{
protected:
    // The data folder is set before DataPaths::models() is asked for the case folder, which has to
    // end up inside the temporary directory. loadOctrees() takes no argument; it finds the case
    // through the static last case number.
    void SetUp() override
    {
        OcclusalEvaluatorTest::SetUp();
        setEnv("QUORVANE_DATA_DIR", m_data.path().string());
        setEnv("XDG_CACHE_HOME", (m_data.path() / "cache").string());
        OcclusalEvaluator::s_lastCaseNumber = 4711;
        m_caseFolder = std::filesystem::path(DataPaths::models("")) / "4711";
        std::filesystem::create_directories(m_caseFolder);
    }
    // The case number goes back to 0 so that a later test does not look as if case 4711 had just
    // been loaded.
    void TearDown() override
    {
        Config::overrideItem("OcclusalEvaluation", "UseLocalFileCaching", "yes");
        OcclusalEvaluator::s_lastCaseNumber = 0;
        OcclusalEvaluatorTest::TearDown();
    }
    // The height y marks the file: after loading, the first point tells which file ended up in
    // which octree.
    void writeOctree(const char* word, double y) const
    {
        CObj3D mesh;
        addPatch(mesh, 0, 4, 0, 4, y);
        ASSERT_TRUE(
            Octree(mesh).Save((m_caseFolder / (std::string("4711-") + word + "-octree.bin")).string()));
    }
    // The place for temporary copies below the private cache base. The tests expect nothing to
    // remain there after a load.
    std::filesystem::path localFolder() const
    {
        return m_data.path() / "cache" / "quorvane" / "models" / "4711";
    }

    test::TempFolder m_data{"occlusal-octrees"};
    std::filesystem::path m_caseFolder;
};

TEST_F(OctreeCacheTest, BothArchesLoadWithAndWithoutLocalCopies)
{
    writeOctree("upper", 2.0);
    writeOctree("lower", 0.0);
    for (const char* caching : {"yes", "no"})
    {
        // With caching the files are copied and read from the copy, without it they are read in
        // place. Both ways must give the same octrees.
        ASSERT_EQ(Config::overrideItem("OcclusalEvaluation", "UseLocalFileCaching", caching), 0);
        OcclusalEvaluator e(nullptr);
        test::LogCapture log;
        ASSERT_TRUE(e.loadOctrees()) << caching << "\n" << log.text();
        // 25 points are the 5 by 5 vertices of the small patch.
        EXPECT_EQ(Access::upper(e).getPointCount(), 25) << caching;
        EXPECT_DOUBLE_EQ(Access::upper(e).getPoint(0).y, 2.0) << "upper file into the upper octree";
        EXPECT_DOUBLE_EQ(Access::lower(e).getPoint(0).y, 0.0);
        EXPECT_FALSE(std::filesystem::exists(localFolder())) << caching << ": no copy left behind";
        EXPECT_EQ(log.contains("Not using local file caching.", "INFO"), std::string(caching) == "no");
    }
}

TEST_F(OctreeCacheTest, MissingOrDamagedFilesFail)
{
    // Only the upper file exists, so the load must fail as a whole even though one arch could be
    // read, and the log must name the lower file.
    writeOctree("upper", 2.0);
    for (const char* caching : {"yes", "no"})
    {
        ASSERT_EQ(Config::overrideItem("OcclusalEvaluation", "UseLocalFileCaching", caching), 0);
        OcclusalEvaluator e(nullptr);
        test::LogCapture log;
        EXPECT_FALSE(e.loadOctrees()) << caching;
        EXPECT_TRUE(log.contains("Octree file does not exist", "INFO")) << caching;
        EXPECT_TRUE(log.contains("4711-lower-octree.bin", "INFO")) << caching;
    }
    // The file now exists but cannot be parsed. That failure has its own message, and the
    // unreadable local copy must not stay in the cache, where it could be picked up again.
    test::TempFolder::write((m_caseFolder / "4711-lower-octree.bin").string(), "not an octree");
    for (const char* caching : {"yes", "no"})
    {
        ASSERT_EQ(Config::overrideItem("OcclusalEvaluation", "UseLocalFileCaching", caching), 0);
        OcclusalEvaluator e(nullptr);
        test::LogCapture log;
        EXPECT_FALSE(e.loadOctrees()) << caching;
        EXPECT_TRUE(log.contains("Cannot load octree ", "INFO")) << caching;
        EXPECT_FALSE(std::filesystem::exists(localFolder() / "4711-lower-octree.bin")) << caching;
    }
}

// Case 4711 with the lower arch's cast features and octree cache files: the detection arches above.
class CaseSetUpTest : public OctreeCacheTest
{
protected:
    // The arches go straight into cache files and computing octrees from the casts is switched
    // off, so a reload needs no cast components.
    void SetUp() override
    {
        OctreeCacheTest::SetUp();
        ASSERT_EQ(Config::overrideItem("OcclusalEvaluation", "ComputeOctreesOnTheFly", "no"), 0);
        ASSERT_EQ(Config::overrideItem("OcclusalEvaluation", "ProbeSamplingRate", "0.5"), 0);
        CObj3D lower, upper;
        addPatch(lower, -20, 20, -4, 4, 1.0);
        addPatch(upper, -20.5, -0.5, -12, 12, 6.0);
        addPatch(upper, 0.5, 20.5, -12, 12, -4.0);
        ASSERT_TRUE(Octree(lower).Save((m_caseFolder / "4711-lower-octree.bin").string()));
        ASSERT_TRUE(Octree(upper).Save((m_caseFolder / "4711-upper-octree.bin").string()));
    }
    // These entries belong to the whole process. They go back to the values the other tests expect
    // before the base fixture removes its own settings.
    void TearDown() override
    {
        Config::overrideItem("OcclusalEvaluation", "ComputeOctreesOnTheFly", "yes");
        Config::overrideItem("OcclusalEvaluation", "ProbeSamplingRate", "0.05");
        Config::overrideItem("OcclusalEvaluation", "AlternativeCriteriaChoice", "0");
        OctreeCacheTest::TearDown();
    }
    // Which of the lower cast's features the case carries.
    struct Carried
    {
        // Everything is present by default, so "{}" describes a complete case and a test turns off
        // just the feature it wants to miss.
        bool output = true, ccs = true, restoration = true, restorationRows = true, segmentation = true;
    };
    // Attaches the chosen features to the lower cast of the given root. The output component
    // refers to the root's own feature set, so the root must outlive any evaluator use of it.
    static void build(QuorvaneCaseComp& root, const Carried& c)
    {
        Dfd2Features& features = *root.getDfd2Features();
        if (c.ccs)
        {
            auto ccs = std::make_unique<FeatureXForm>("ccs:");
            ccs->xform = occlusalCcs();
            features.addCastFeature(1, std::move(ccs));
        }
        if (c.restoration)
        {
            auto restoration = std::make_unique<FeatureRestoration>();
            // The feature can be present but have no mesh rows, which is a different failure from
            // a missing feature and is reported with another message.
            if (c.restorationRows)
            {
                restoration->mesh = PointMatrix(2, 2);
                restoration->secondMesh = PointMatrix(2, 2);
            }
            features.addCastFeature(1, std::move(restoration));
        }
        if (c.segmentation)
        {
            auto segmentation = std::make_unique<FeatureSegmentation>(threeSegments());
            // The half-cast setting of the evaluator comes from this feature. useRestoration keeps
            // restored teeth among the probes.
            segmentation->useRestoration = true;
            segmentation->halfCast = true;
            features.addCastFeature(1, std::move(segmentation));
        }
        if (c.output)
        {
            auto* output = new Dfd2OutputComp("Dfd2Output", brandel::CaseId(4711), 0, &features, 0);
            // The arch code decides which arch is evaluated: 102 makes it the lower one, matching
            // the features added above.
            output->setArchCode(102);
            root.addChild(output);
        }
    }

    QuorvaneCaseComp m_root{brandel::CaseId(4711), 0};
};

TEST_F(CaseSetUpTest, ReloadReadsSettingsAndSamplesTheLowerArch)
{
    ASSERT_EQ(Config::overrideItem("OcclusalEvaluation", "AlternativeCriteriaChoice", "2"), 0);
    build(m_root, {});
    OcclusalEvaluator e(nullptr);
    test::LogCapture log;
    e.reload(&m_root);
    ASSERT_TRUE(e.isValid()) << log.text();
    EXPECT_EQ(OcclusalEvaluator::s_lastCaseNumber, 4711);
    EXPECT_EQ(Access::evaluatedJaw(e), 102);
    EXPECT_TRUE(Access::halfCast(e));
    EXPECT_TRUE(e.isColorMapDirty());
    EXPECT_DOUBLE_EQ(Access::contactThreshold(e), 0.1);
    // Full-cast choice 2 from the configuration and half-cast choice 0 appear as 20.
    EXPECT_EQ(Access::choices(e), 20);
    EXPECT_FALSE(Access::probes(e).empty());
    EXPECT_TRUE(log.contains("initializing occlusal evaluation on half cast...", "INFO"));
    EXPECT_TRUE(log.contains("Reloading occlusal evaluator with case 4711", "INFO"));
    // The accepted vertices with x > 0 belong to teeth 3 and 4, which give LM and LB. Tooth 5
    // begins beyond x = 20, where the arch ends.
    EXPECT_TRUE(log.contains("Probe exists in region: LB,LM", "INFO"));
}

TEST_F(CaseSetUpTest, MissingPrerequisitesLeaveTheEvaluatorInvalid)
{
    struct Case
    {
        Carried carried;
        const char* message;
    };
    Carried noOutput, noRestoration, noRows, noSegmentation;
    noOutput.output = false;
    noRestoration.restoration = false;
    noRows.restorationRows = false;
    noSegmentation.segmentation = false;
    // Each row lacks one prerequisite and has its own INFO message; the closing ERROR line is the
    // same one a null case root gives. The text of the first message is therefore what tells the
    // causes apart.
    const Case cases[] = {
        {noOutput, "dfd2 is not available for the initialization of occlusal evaluator"},
        {noRestoration,
         "feature cast restoration is not available for the initialization of occlusal evaluator"},
        {noRows,
         "invalid number of probe points has been detected during the initialization of occlusal evaluator"},
        {noSegmentation,
         "feature cast segmentation is not available for the initialization of occlusal evaluator"},
    };
    for (const Case& c : cases)
    {
        // A new case tree for each row, because build() adds features and would otherwise complete
        // the case of an earlier row.
        QuorvaneCaseComp root(brandel::CaseId(4711), 0);
        build(root, c.carried);
        OcclusalEvaluator e(nullptr);
        e.setValid(true);
        test::LogCapture log;
        e.reload(&root);
        EXPECT_FALSE(e.isValid()) << c.message;
        EXPECT_TRUE(log.contains(c.message, "INFO")) << log.text();
        EXPECT_TRUE(
            log.contains("OcclusalEvaluator::reload() called with empty argument - reload failed.", "ERROR"));
    }
}

TEST_F(CaseSetUpTest, MissingCacheFileFailsWithTheTwoBlankText)
{
    std::filesystem::remove(m_caseFolder / "4711-upper-octree.bin");
    build(m_root, {});
    OcclusalEvaluator e(nullptr);
    test::LogCapture log;
    e.reload(&m_root);
    EXPECT_FALSE(e.isValid());
    // The line breaks and the two leading blanks are part of the expected text, so the whole
    // string is compared and not just its words.
    EXPECT_TRUE(
        log.contains("\n  failed to load octrees for the initialization of occlusal evaluator\n", "INFO"))
        << log.text("INFO");
}

TEST_F(CaseSetUpTest, LoadOnReloadsForAnotherCaseOrOnRequestOnly)
{
    ASSERT_EQ(Config::overrideItem("OcclusalEvaluation", "Load", "yes"), 0);
    const std::filesystem::path upper = m_caseFolder / "4711-upper-octree.bin";
    // The upper file is hidden for the first load and put back later. The case is then complete,
    // and only the conditions for a retry decide whether the evaluator becomes valid.
    std::filesystem::rename(upper, m_caseFolder / "kept.bin");
    build(m_root, {});
    OcclusalEvaluator* first = OcclusalEvaluator::instance(&m_root, false);
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(first->isValid()) << "no upper octree file";
    EXPECT_EQ(OcclusalEvaluator::s_lastCaseNumber, 4711) << "stored before the reload failed";

    std::filesystem::rename(m_caseFolder / "kept.bin", upper);
    // The same pointer comes back in both calls: the singleton is reloaded in place and not
    // replaced, so pointers held by callers stay usable.
    EXPECT_EQ(OcclusalEvaluator::instance(&m_root, false), first);
    EXPECT_FALSE(first->isValid()) << "the same case number does not retry";
    EXPECT_EQ(OcclusalEvaluator::instance(&m_root, true), first);
    EXPECT_TRUE(first->isValid()) << "a reload request does";

    // The evaluator goes first, then loading is switched off again as the base fixture left it.
    OcclusalEvaluator::destroyInstance();
    ASSERT_EQ(Config::overrideItem("OcclusalEvaluation", "Load", "no"), 0);
}

// The same arches as cast components beside the case root, read from STL files.
TEST_F(CaseSetUpTest, OctreesFromTheCastComponents)
{
    ASSERT_EQ(Config::overrideItem("OcclusalEvaluation", "ComputeOctreesOnTheFly", "yes"), 0);
    CObj3D lower, upper, restoration;
    addPatch(lower, -20, 20, -4, 4, 1.0);
    addPatch(upper, -20.5, -0.5, -12, 12, 6.0);
    addPatch(upper, 0.5, 20.5, -12, 12, -4.0);
    // The restoration has 8 triangles against 1920 in the upper cast. A restoration this small
    // cannot stand in for the arch, so both meshes go into the upper octree.
    addPatch(restoration, 2.5, 4.5, -1, 1, -4.0); // far below 80 % of the upper cast
    const std::string folder = m_caseFolder.string();
    ASSERT_TRUE(lower.writeStl(folder + "/lower.stl", 1));
    ASSERT_TRUE(upper.writeStl(folder + "/upper.stl", 1));
    ASSERT_TRUE(restoration.writeStl(folder + "/restoration.stl", 1));

    QuorvaneCaseComp top(brandel::CaseId(4711), 0);
    // The casts are looked up beside the case root and not below it, so the root needs a parent
    // that holds them all.
    auto* root = new QuorvaneCaseComp(brandel::CaseId(4711), 0);
    top.addChild(root);
    build(*root, {});
    {
        // First without any cast. The upper cast is checked first and its absence ends the search,
        // so no warning about the lower cast appears.
        OcclusalEvaluator e(nullptr);
        test::LogCapture log;
        e.reload(root);
        EXPECT_FALSE(e.isValid());
        EXPECT_TRUE(log.contains("Upper cast does not exist...", "WARN")) << "also without a lower cast";
        EXPECT_FALSE(log.contains("Lower cast does not exist...", "WARN"));
        EXPECT_TRUE(
            log.contains("  failed to compute octrees for the initialization of occlusal evaluator", "INFO"));
    }
    const brandel::CaseId id(4711);
    // The components attach themselves through the parent passed to the constructor, which is why
    // the pointers are not kept here.
    new brandel::UpperCastComponent(&top, "UpperCast", id, folder + "/upper.stl", 0);
    new brandel::LowerCastComponent(&top, "LowerCast", id, folder + "/lower.stl", 0);
    new brandel::UpperRestorationComponent(&top, "UpperRestoration", id, folder + "/restoration.stl", 0);
    OcclusalEvaluator e(nullptr);
    test::LogCapture log;
    e.reload(root);
    ASSERT_TRUE(e.isValid()) << log.text();
    // STL stores three corners for each triangle. The count equals the 369 original vertices only
    // if equal corners are merged on reading.
    EXPECT_EQ(Access::lower(e).getPointCount(), static_cast<int>(lower.points.size()));
    EXPECT_EQ(Access::upper(e).getTriangleCount(),
              static_cast<int>(restoration.faces.size() + upper.faces.size()))
        << "the small restoration takes the whole cast in";
    const auto lines = log.lines();
    // One octree each for the lower cast, the upper cast and the restoration; the restoration is
    // built separately before it is combined.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const test::LogCapture::Line& l)
                            { return l.message == "Creating octree for a cast component..."; }),
              3);
    EXPECT_FALSE(Access::probes(e).empty());
}

// The case's stored evaluations in the SQL Server back end (on SQLite) of the default design pool.
class EvaluationStorageTest : public CaseSetUpTest
{
protected:
    // The tables are created with SQLite before the default pool is pointed at the file, so the
    // first access through the pool finds them. The driver presents itself as SQL Server, which
    // selects that back end.
    void SetUp() override
    {
        CaseSetUpTest::SetUp();
        m_database = (m_data.path() / "design.sqlite").string();
        test::DialectDriver::run(
            m_database,
            {"CREATE TABLE ozt_occ_evals (Uf_occ_id INTEGER PRIMARY KEY AUTOINCREMENT, Uf_co_num TEXT, "
             "Uf_scan_date TIMESTAMP, Uf_occ_min_dist REAL, Uf_num_contact_points INTEGER, "
             "Uf_num_contact_area "
             "INTEGER, Uf_contact_regions TEXT, Uf_roll REAL, Uf_pitch REAL, Uf_move_FB REAL, Uf_move_UD "
             "REAL, "
             "Uf_result TEXT, Uf_status TEXT, Uf_error_msg TEXT, Uf_scan_site TEXT, Uf_login TEXT, "
             "Uf_decision "
             "INTEGER DEFAULT 0, Uf_comments TEXT, Uf_override_reason TEXT, Uf_scanner_comments TEXT, "
             "Uf_move_amount REAL, Uf_dist_bt_after_move REAL, RecordDate TIMESTAMP DEFAULT "
             "CURRENT_TIMESTAMP)",
             "CREATE TABLE ozt_occ_override_reasons (Uf_override_reason TEXT, Uf_override_description TEXT)",
             "CREATE TABLE ccg_co_tooth_index (case_tooth_id INTEGER PRIMARY KEY AUTOINCREMENT, co_num TEXT, "
             "tooth_num INTEGER)",
             "CREATE TABLE ccg_co_options (case_tooth_id INTEGER, opt_code TEXT, opt_value TEXT)",
             "CREATE TABLE ozt_transformer (Uf_case_tooth_id INTEGER, Uf_seq INTEGER, Uf_version TEXT, "
             "Uf_operation TEXT, Uf_status TEXT, Uf_m00 REAL, Uf_m01 REAL, Uf_m02 REAL, Uf_m03 REAL, Uf_m10 "
             "REAL, "
             "Uf_m11 REAL, Uf_m12 REAL, Uf_m13 REAL, Uf_m20 REAL, Uf_m21 REAL, Uf_m22 REAL, Uf_m23 REAL, "
             "Uf_m30 "
             "REAL, Uf_m31 REAL, Uf_m32 REAL, Uf_m33 REAL, RecordDate TEXT)",
             "INSERT INTO ozt_occ_evals (Uf_co_num, Uf_scan_date, Uf_scan_site, Uf_roll, Uf_status, "
             "Uf_result, "
             "Uf_login) VALUES ('4711', '2026-12-01 08:30:05', 'SE', 0.5, 'As Scanned', 'Fail', 'ann'), "
             "('4711', '2026-12-02 09:00:00', 'SE', 1.0, 'Manually Adjusted', 'Pass', 'bob')"});
        DesignConnectionManager* manager = DesignConnectionManager::getInstance();
        // The name is kept because TearDown has to redirect the same pool again.
        m_defaultPool = manager->getDefaultPoolName();
        manager->addPools(m_defaultPool +
                          ".url=DRIVER={Dialect};PRODUCT=Microsoft SQL Server;FILE=" + m_database + "\n");
        DesignConnectionManager::releaseInstance();
    }
    void TearDown() override
    {
        // The pool goes back to the mock driver before the base fixture deletes the temporary
        // folder with the database in it.
        DesignConnectionManager::getInstance()->addPools(m_defaultPool + ".url=DRIVER={mock}\n");
        DesignConnectionManager::releaseInstance();
        CaseSetUpTest::TearDown();
    }
    // Reads through a new data access object, so the tests see what is in the database and not
    // what the evaluator holds. The newest record comes first.
    std::vector<OccEvalRecord> stored(int caseNumber) const
    {
        std::vector<OccEvalRecord> all;
        std::unique_ptr<OccEvalDAO> dao(OccEvalDAOFactory::getDAO(""));
        dao->readAll(caseNumber, all);
        return all;
    }

    test::DialectDriver m_driver;
    std::string m_database;
    std::string m_defaultPool;
};

TEST_F(EvaluationStorageTest, ReloadKeepsTheNewestStoredEvaluationAsWorkingCopy)
{
    build(m_root, {});
    OcclusalEvaluator e(nullptr);
    test::LogCapture log;
    e.reload(&m_root);
    ASSERT_TRUE(e.isValid()) << log.text();
    // Two rows are stored for the case; the one scanned on the later day, with roll 1.0, is the
    // newest and becomes both the latest record and the working copy.
    EXPECT_EQ(Access::latest(e).login, "bob");
    EXPECT_EQ(Access::latest(e).status, "Manually Adjusted");
    EXPECT_EQ(Access::current(e).login, "bob");
    EXPECT_DOUBLE_EQ(Access::current(e).roll, 1.0);

    // Case 4712 has no stored evaluation: the earlier case's newest stays.
    for (const char* word : {"upper", "lower"})
    {
        std::filesystem::create_directories(std::filesystem::path(DataPaths::models("")) / "4712");
        std::filesystem::copy_file(m_caseFolder / (std::string("4711-") + word + "-octree.bin"),
                                   std::filesystem::path(DataPaths::models("")) / "4712" /
                                       (std::string("4712-") + word + "-octree.bin"));
    }
    QuorvaneCaseComp other(brandel::CaseId(4712), 0);
    build(other, {});
    // Changes only the working copy. The reload must overwrite the 7.0 from the latest record,
    // which shows that the two are separate objects.
    Access::current(e).roll = 7.0;
    e.reload(&other);
    ASSERT_TRUE(e.isValid());
    EXPECT_EQ(Access::latest(e).login, "bob");
    EXPECT_DOUBLE_EQ(Access::current(e).roll, 1.0) << "a fresh copy of the latest";
}

TEST_F(EvaluationStorageTest, InsertedRecordCarriesTheEvaluationAndTheAdjustment)
{
    build(m_root, {});
    OcclusalEvaluator e(nullptr);
    e.reload(&m_root);
    ASSERT_TRUE(e.isValid());
    // The movement values come from the working copy and the status from the evaluator itself, so
    // they are set in two places.
    Access::current(e).roll = 1.0;
    Access::current(e).pitch = -0.5;
    Access::current(e).moveFB = 0.25;
    Access::setStatus(e, "Auto-Corrected");
    test::LogCapture log;
    e.insertEvaluationRecord();
    EXPECT_TRUE(log.contains("Inserting new occlusal evaluation records...", "INFO"));
    const auto all = stored(4711);
    ASSERT_EQ(all.size(), 3u);
    const OccEvalRecord& added = all[0];
    EXPECT_EQ(added.status, "Auto-Corrected");
    EXPECT_DOUBLE_EQ(added.roll, 1.0);
    EXPECT_DOUBLE_EQ(added.pitch, -0.5);
    EXPECT_DOUBLE_EQ(added.moveFB, 0.25);
    // The geometry decides which of the two it is; the point is that an evaluation ran and the
    // default "Invalid" was not stored.
    EXPECT_TRUE(added.result == "Pass" || added.result == "Fail") << added.result;
    EXPECT_EQ(added.scanSite, "SE") << "site and login come from the newest stored evaluation";
    EXPECT_EQ(added.login, "bob");
    // The same evaluation is repeated here without any adjustment, and its figures serve as the
    // expected values for the stored row.
    OccEvalResult check;
    e.evaluate(check, XForm(), true);
    // The back end reads the contact columns back only straight from the table.
    auto connection = odbc::DriverManager::getConnection("DRIVER={SQLite3};Database=" + m_database + ";");
    auto row =
        connection
            ->prepareStatement("SELECT Uf_num_contact_points, Uf_num_contact_area, Uf_contact_regions, "
                               "Uf_occ_min_dist FROM ozt_occ_evals ORDER BY Uf_occ_id DESC LIMIT 1")
            ->executeQuery();
    ASSERT_TRUE(row->next());
    EXPECT_EQ(row->getInt(1), check.numContactPoints);
    EXPECT_EQ(row->getInt(2), check.numContactAreas);
    EXPECT_EQ(row->getString(3), check.contactRegions);
    EXPECT_NEAR(row->getDouble(4), check.minDistance, 1e-9);
    // Guards the comparisons above: with no contact at all, zeros in the row would match by
    // accident.
    EXPECT_GT(check.numContactPoints, 0);
}

TEST_F(EvaluationStorageTest, ACaseWithoutStoredEvaluationsGetsItsOwnRecord)
{
    for (const char* word : {"upper", "lower"})
    {
        std::filesystem::create_directories(std::filesystem::path(DataPaths::models("")) / "4713");
        std::filesystem::copy_file(m_caseFolder / (std::string("4711-") + word + "-octree.bin"),
                                   std::filesystem::path(DataPaths::models("")) / "4713" /
                                       (std::string("4713-") + word + "-octree.bin"));
    }
    QuorvaneCaseComp fresh(brandel::CaseId(4713), 0);
    // Nothing is stored for this case, so there is no earlier record to take number, site or login
    // from. The number must come from the case itself, and the other two stay empty.
    build(fresh, {});
    OcclusalEvaluator e(nullptr);
    e.reload(&fresh);
    ASSERT_TRUE(e.isValid());
    e.insertEvaluationRecord();
    const auto all = stored(4713);
    ASSERT_EQ(all.size(), 1u) << "stored under the case's own number";
    EXPECT_EQ(all[0].coNum, 4713);
    EXPECT_EQ(all[0].scanSite, "");
    EXPECT_EQ(all[0].login, "");
    EXPECT_NE(all[0].result, "Invalid");
}

// The workflow reports of one test: (event code, comment, tooth, type, station, move-to).
struct ReportedEvent
{
    int code, toothId, type, station, moveTo;
    std::string comment;
};
// Global because the workflow object is created inside the factory, out of the tests' reach. It
// has to be cleared before each use.
std::vector<ReportedEvent> g_reported;

// Stands in for the order system and only records what it is told. Overriding these two calls is
// enough for the adjustment reports.
class RecordingWorkflow : public test::WorkflowStub
{
public:
    // Only the exact job text "4711" leads to order 90, so a wrongly formatted job number shows up
    // as a missing report.
    int systemGetOrderId(const std::string& job) override { return job == "4711" ? 90 : 0; }
    bool systemReportError(const std::string&, const int&, const int& orderId, const int& toothId, int code,
                           int type, const std::string& comment, const int& station,
                           const int& moveTo) override
    {
        // Reports for another order are dropped, so an entry in the list also proves that the
        // order lookup worked.
        if (orderId == 90)
            g_reported.push_back({code, toothId, type, station, moveTo, comment});
        return true;
    }
};

// Stored placements of case 4711: the upper cast and tooth 3; tooth 5 and the upper restoration
// have case-tooth entries but no placement.
class AdjustmentSaveTest : public EvaluationStorageTest
{
protected:
    // Each step builds on the one before: the database from the base fixture, then the timing
    // table, then the case-tooth entries, and then the placements that refer to them. The workflow
    // is registered before the configuration selects it.
    void SetUp() override
    {
        EvaluationStorageTest::SetUp();
        auto connection = odbc::DriverManager::getConnection("DRIVER={SQLite3};Database=" + m_database + ";");
        test::createProcessTimingTable(*connection);
        // An approved evaluation step after the last scan: the save opens no clock (the SQL
        // Server clock statements do not run on SQLite).
        connection
            ->prepareStatement(
                "INSERT INTO ozt_process_timing (Uf_transaction, Uf_job, Uf_operation, Uf_postdate) "
                "VALUES (1, '4711', 'OCCEVALUI', '2026-12-03 10:00:00')")
            ->executeUpdate();
        // Four entries but two placements: 101 and 103 stand for the upper cast and its
        // restoration, 3 and 5 are teeth. Entries without a placement show that saving adds no row
        // where nothing was stored.
        for (int kind : {101, 103, 3, 5})
            ASSERT_NE(MsSqlCaseToothIndexDAO(m_defaultPool).create(4711, kind), -1);
        std::unique_ptr<TransformerDAO> dao(TransformerDAOFactory::getDAO(""));
        ASSERT_NE(dao->create(4711, 101, shifted(0.0), "", ""), -1);
        // The shift of 2 in x makes tooth 3 distinguishable from the cast and shows later whether
        // its old placement is kept under the adjustment.
        ASSERT_NE(dao->create(4711, 3, shifted(2.0), "", ""), -1);
        Workflow::registerImplementation("TQD", [] { return std::make_unique<RecordingWorkflow>(); });
        ASSERT_EQ(Config::overrideItem("Workflow", "System", "TQD"), 0);
        g_reported.clear();
    }
    void TearDown() override
    {
        // The system is deselected before its implementation is removed, so the selected name
        // never points to nothing.
        Config::overrideItem("Workflow", "System", "NULL");
        Workflow::registerImplementation("TQD", nullptr);
        EvaluationStorageTest::TearDown();
    }
    // The 16 values are stored row by row: 0, 5, 10 and 15 form the diagonal, and 3 and 7 hold the
    // x and y shifts that the tests read.
    static Transformer shifted(double x)
    {
        Transformer t;
        for (int i = 0; i < 4; ++i)
            t.m[5 * i] = 1.0;
        t.m[3] = x;
        return t;
    }
    // All placements of one kind, the oldest first, so index 0 is the one from the fixture and
    // index 1 the one a save has added.
    static std::vector<TransformerRow> rows(int kind)
    {
        std::vector<TransformerRow> all;
        std::unique_ptr<TransformerDAO> dao(TransformerDAOFactory::getDAO(""));
        dao->readRows(4711, kind, nullptr, all, nullptr);
        return all;
    }
    // Closes the bite by 0.45 along the ccs z axis (world -y) and marks it a manual adjustment.
    static void adjust(OcclusalEvaluator& e)
    {
        // The transform and the four displayed values are set independently; they need not
        // describe the same motion. The transform moves the arch, while the values decide whether
        // anything changed and appear in the report.
        Access::setAdjustment(e, XForm(0.0, 0.0, 0.0, Triplet(0, 0, -0.45), Triplet(1, 1, 1)));
        Access::setStatus(e, "Manually Adjusted");
        Access::current(e).roll = 1.0;
        Access::current(e).pitch = -0.5;
        Access::current(e).moveFB = 0.25;
        Access::current(e).moveUD = 0.0;
    }
};

TEST_F(AdjustmentSaveTest, NothingIsStoredWhenInvalidOrUnchanged)
{
    build(m_root, {});
    OcclusalEvaluator e(nullptr);
    e.reload(&m_root);
    ASSERT_TRUE(e.isValid());
    // Straight after a reload the working copy equals the latest record, so a save writes neither
    // an evaluation nor a placement.
    e.saveAdjustment();
    EXPECT_EQ(stored(4711).size(), 2u) << "the four values equal the latest";
    EXPECT_EQ(rows(101).size(), 1u);

    adjust(e);
    // The adjustment has changed now, but an invalid evaluator must not write anything, not even
    // the report.
    e.setValid(false);
    e.saveAdjustment();
    EXPECT_EQ(stored(4711).size(), 2u) << "invalid";
    EXPECT_EQ(rows(101).size(), 1u);
    EXPECT_TRUE(g_reported.empty());

    e.setValid(true);
    // All four values are made equal first, so the NaN is the only difference left. NaN compares
    // unequal even to itself, so the save treats the record as changed.
    Access::current(e) = Access::latest(e);
    Access::current(e).moveUD = std::nan("");
    Access::latest(e).moveUD = std::nan("");
    e.saveAdjustment();
    EXPECT_EQ(stored(4711).size(), 3u) << "NaN never equals";
}

TEST_F(AdjustmentSaveTest, ChangedAdjustmentMovesTheOpposingArchEverywhere)
{
    build(m_root, {});
    OcclusalEvaluator e(nullptr);
    e.reload(&m_root);
    ASSERT_TRUE(e.isValid());
    // Read before the save, because the save ends with a reload that replaces the octree.
    const double upperBefore = Access::upper(e).getPoint(0).y;
    adjust(e);
    test::LogCapture log;
    e.saveAdjustment();

    const auto cast = rows(101);
    ASSERT_EQ(cast.size(), 2u);
    EXPECT_EQ(cast[1].operation, "ZPR6 Operation");
    EXPECT_EQ(cast[1].status, "Manually Adjusted");
    // The shift of -0.45 along the ccs z axis has become a y shift in case coordinates, index 7 of
    // the matrix.
    EXPECT_NEAR(cast[1].transform.m[7], -0.45, 1e-12) << "moved down in case coordinates";
    EXPECT_NEAR(cast[1].transform.m[3], 0.0, 1e-12);
    const auto tooth = rows(3);
    ASSERT_EQ(tooth.size(), 2u);
    // The adjustment is put in front of the existing placement: tooth 3 keeps its x shift of 2 and
    // gains the y shift of -0.45.
    EXPECT_NEAR(tooth[1].transform.m[3], 2.0, 1e-12);
    EXPECT_NEAR(tooth[1].transform.m[7], -0.45, 1e-12);
    EXPECT_TRUE(rows(5).empty()) << "no stored placement, no new row";
    EXPECT_TRUE(rows(103).empty());
    EXPECT_TRUE(log.contains("inserted new transformer for upper cast.", "INFO"));
    EXPECT_TRUE(log.contains("inserted new transformer for tooth 3.", "INFO"));
    EXPECT_FALSE(log.contains("inserted new transformer for tooth 5."));
    EXPECT_FALSE(log.contains("restoration cast."));
    EXPECT_TRUE(log.contains("Updating octree for opposing cast...", "INFO"));
    EXPECT_TRUE(log.contains("Updating dfd2 information...", "INFO"));

    EXPECT_EQ(stored(4711).size(), 3u) << "a new evaluation record";
    ASSERT_EQ(g_reported.size(), 1u);
    EXPECT_EQ(g_reported[0].code, 5);
    // Angles are written with one decimal and movements with two, which is why a MoveUD of zero
    // appears as 0.00.
    EXPECT_EQ(g_reported[0].comment, "Roll: 1.0, Pitch: -0.5, MoveFB: 0.25, MoveUD: 0.00");
    EXPECT_EQ(g_reported[0].toothId, -1);
    EXPECT_EQ(g_reported[0].type, 1);
    EXPECT_EQ(g_reported[0].station, 35);
    EXPECT_EQ(g_reported[0].moveTo, -1);

    // Octrees come from files here: the reload read the rewritten upper cache file.
    ASSERT_TRUE(e.isValid());
    EXPECT_NEAR(Access::upper(e).getPoint(0).y, upperBefore - 0.45, 1e-9);
    Octree file;
    // The file is read on its own to show that the shift was written to disk, not merely applied
    // in memory. It must appear once: a second application would give -0.9.
    ASSERT_TRUE(file.Load((m_caseFolder / "4711-upper-octree.bin").string()));
    EXPECT_NEAR(file.getPoint(0).y, upperBefore - 0.45, 1e-9);
}

TEST_F(AdjustmentSaveTest, StatusesReportTheirEventCodes)
{
    // The comparison is case-sensitive: "as scanned" is an unknown status and is not reported at
    // all. Code 0 stands for "no report" in this table only.
    const std::pair<const char*, int> cases[] = {
        {"As Scanned", 4}, {"Auto-Corrected", 3}, {"Manually Adjusted", 5}, {"as scanned", 0}, {"", 0}};
    build(m_root, {});
    OcclusalEvaluator e(nullptr);
    e.reload(&m_root);
    for (const auto& [status, code] : cases)
    {
        g_reported.clear();
        adjust(e);
        // Must follow adjust(), which sets a status of its own.
        Access::setStatus(e, status);
        e.reportAdjustment();
        if (code == 0)
        {
            EXPECT_TRUE(g_reported.empty()) << status;
            continue;
        }
        ASSERT_EQ(g_reported.size(), 1u) << status;
        EXPECT_EQ(g_reported[0].code, code);
        // Only the manual adjustment, code 5, carries the values as a comment.
        EXPECT_EQ(g_reported[0].comment.empty(), code != 5) << status;
    }
}

TEST_F(AdjustmentSaveTest, InMemoryOctreesAreMovedWithoutWritingAFile)
{
    build(m_root, {});
    OcclusalEvaluator e(nullptr);
    e.reload(&m_root);
    ASSERT_TRUE(e.isValid());
    const auto before = std::filesystem::last_write_time(m_caseFolder / "4711-upper-octree.bin");
    const double y = Access::upper(e).getPoint(0).y;
    // Switched after the reload, so the octrees came from files but the move runs in the mode that
    // keeps them in memory.
    ASSERT_EQ(Config::overrideItem("OcclusalEvaluation", "ComputeOctreesOnTheFly", "yes"), 0);
    adjust(e);
    e.insertTransformers(XForm(0.0, 0.0, 0.0, Triplet(0, 0, -0.45), Triplet(1, 1, 1)), "Auto-Corrected");
    EXPECT_NEAR(Access::upper(e).getPoint(0).y, y - 0.45, 1e-9);
    EXPECT_EQ(std::filesystem::last_write_time(m_caseFolder / "4711-upper-octree.bin"), before);
    // The write time alone could miss a change within the clock's resolution, so the content is
    // compared as well.
    Octree file;
    ASSERT_TRUE(file.Load((m_caseFolder / "4711-upper-octree.bin").string()));
    EXPECT_NEAR(file.getPoint(0).y, y, 1e-9);
}

TEST_F(AdjustmentSaveTest, AFailingSecondTransformerLeavesTheStoredDesignUnchanged)
{
    build(m_root, {});
    OcclusalEvaluator e(nullptr);
    e.reload(&m_root);
    ASSERT_TRUE(e.isValid());
    const double y = Access::upper(e).getPoint(0).y;
    auto connection = odbc::DriverManager::getConnection("DRIVER={SQLite3};Database=" + m_database + ";");
    // The trigger lets the cast's new row through and refuses the one for tooth 3. The failure
    // thus comes after a first successful insert, which is the case where a half-stored adjustment
    // could remain.
    connection
        ->prepareStatement(
            "CREATE TRIGGER refuse BEFORE INSERT ON ozt_transformer WHEN NEW.Uf_seq > 0 AND "
            "NEW.Uf_case_tooth_id = (SELECT case_tooth_id FROM ccg_co_tooth_index WHERE tooth_num = "
            "3) BEGIN SELECT RAISE(ABORT, 'refused'); END")
        ->executeUpdate();
    adjust(e);
    EXPECT_THROW(e.saveAdjustment(), std::exception);
    EXPECT_EQ(rows(101).size(), 1u) << "the cast's row went back with the tooth's";
    EXPECT_EQ(rows(3).size(), 1u);
    // The placements are written first. When they fail, the evaluation record, the report and the
    // octree move that would follow must not happen.
    EXPECT_EQ(stored(4711).size(), 2u);
    EXPECT_TRUE(g_reported.empty());
    EXPECT_NEAR(Access::upper(e).getPoint(0).y, y, 1e-9) << "the octree was not moved";
}

// Without an approved evaluation step the save opens and closes the evaluation screen's clock (case
// files as the default pool: the clock's file form).
TEST_F(OctreeCacheTest, AdjustmentTimingIsRecordedUntilAnEvaluationWasApproved)
{
    // The default pool is pointed at a folder of files, so timing records go through the file back
    // end and need no SQL Server clock.
    DesignConnectionManager* manager = DesignConnectionManager::getInstance();
    const std::string pool = manager->getDefaultPoolName();
    std::filesystem::create_directories(m_data.path() / "files");
    manager->addPools(pool + ".url=DRIVER={XML File};PATH=" + (m_data.path() / "files").string() + "\n");
    DesignConnectionManager::releaseInstance();

    ASSERT_EQ(Config::overrideItem("Workflow", "System", "NULL"), 0);
    OcclusalEvaluator e(nullptr);
    // Must run before the timing is recorded. With no evaluator reload here, the case comes from
    // the last case number that the fixture has set.
    e.loadStoredEvaluations();
    e.recordAdjustmentTiming();
    std::unique_ptr<ProcessTimingDAO> dao(ProcessTimingDAOFactory::getDAO(""));
    ASSERT_NE(dao, nullptr);
    // Job numbers are stored right-aligned in ten characters, so 4711 is looked up with six
    // leading blanks.
    std::vector<ProcessTiming> timings = dao->readByJob("      4711");
    ASSERT_EQ(timings.size(), 1u);
    EXPECT_EQ(timings[0].operation, "OCCEVALUI");
    EXPECT_FALSE(timings[0].closed);

    // Now approved: nothing further is written.
    e.recordAdjustmentTiming();
    // The count stays at one because the first call left an evaluation step for this job, which
    // ends the recording of adjustment time.
    EXPECT_EQ(dao->readByJob("      4711").size(), 1u);

    // Other tests use the default pool as well, so it must not keep pointing into the temporary
    // folder.
    DesignConnectionManager::getInstance()->addPools(pool + ".url=DRIVER={mock}\n");
    DesignConnectionManager::releaseInstance();
}

} // namespace
