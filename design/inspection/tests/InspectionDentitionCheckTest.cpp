// The check against the neighbouring dentition (items 41 to 45) on real crowns: contact surfaces are
// planes placed at known offsets along the crown's and the abutment's directions, so each item's
// value is the plane's offset, or the brute-force nearest point of the grid row it reads.
#include "components/crowns/AnteriorComp.h"
#include "components/crowns/MolarComp.h"
#include "components/teeth/OpposingTeethComp.h"
#include "data/inspection/InspectionResult.h"
#include "data/records/InterfaceParameters.h"
#include "data/records/Preference.h"
#include "design/crowninit/CrownSurfaceSampler.h"
#include "design/features/FeatureBox.h"
#include "design/models/AbutmentOcclusion.h"
#include "design/models/Crown.h"
#include "design/models/Margin.h"
#include "geometry/nurbs/NurbsSurf.h"
#include "geometry/octree/Octree.h"

#include "InspectionCheckFixture.h"
#include "data/tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace
{
using namespace KTV;
using KTV::test::CheckTree;

// Builds a tooth unit with a real crown and checks items 41 to 45 against planes whose offsets are
// chosen by the test. DentitionScene derives a reference point E and the directions dX, dY and dZ
// from the crown; placeSurfaces and placeCusps use them or the abutment's frame to position the
// neighbours, and run() hands everything to the check. Surfaces, cusps, options and the state of
// item 14 must therefore be set before run(), and values and limits read after it. Expected
// distances are either the chosen offset or a search repeated in the test.
const brandel::CaseId kDentitionCase(41);

// A square grid through the centre spanned by the unit directions u and v, 0.5 apart, 21 x 21.
PointMatrix dentitionPlane(const Point3& centre, const Vector3& u, const Vector3& v, double half = 5.0)
{
    // The odd count puts node (10, 10) exactly on the centre. Columns run along u and rows along
    // v, so row 0 is the edge at -half along v, the row that the margin and fallback distances are
    // measured to. The step is half / 10: 0.5 by default, 0.8 for a half width of 8.
    const unsigned n = 21;
    PointMatrix grid(n, n);
    for (unsigned r = 0; r < n; ++r)
        for (unsigned c = 0; c < n; ++c)
            grid.getPoint(r, c) = Point3(centre + u * (-half + 2.0 * half * c / (n - 1)) +
                                         v * (-half + 2.0 * half * r / (n - 1)));
    return grid;
}

// Mapping the origin and the given point and taking the vector between them removes the crown's
// translation, so a local direction becomes a unit direction in case coordinates.
Vector3 dentitionCrownAxis(CrownComp* crown, const Point3& along)
{
    const Point3 o = crown->localToWorldPoint(Point3(0, 0, 0), false);
    return normalize(Vector3(o, crown->localToWorldPoint(along, false)));
}

// Matches only at the start of a message, because the searched messages go on with a measured
// number that the tests do not want to format.
bool dentitionLogged(const KTV::test::LogCapture& log, const std::string& start)
{
    for (const auto& line : log.lines())
        if (line.message.rfind(start, 0) == 0)
            return true;
    return false;
}

// A tooth unit with its real crown, and the crown's reference point and directions in case
// coordinates.
struct DentitionScene
{
    explicit DentitionScene(int tooth) : tree(tooth, kDentitionCase)
    {
        // Molar teeth 19 and 3 get a molar crown and every other number an anterior one, so a test
        // with another posterior tooth would need this condition extended first.
        if (tooth == 19 || tooth == 3)
            crown = new MolarComp("Crown", kDentitionCase, tooth);
        else
            crown = new AnteriorComp("Crown", kDentitionCase, tooth);
        tree.unit->addChild(crown);
        // The crown model takes the unit's margin, as the unit builders link it.
        crown->getModel()->setMargin(tree.margin->getMarginModel());
        // E is the middle sample of the crown's surface 0. It is taken after the margin has been
        // linked, so it belongs to the crown in the state the check will see.
        PointMatrix points, normals;
        CrownSurfaceSampler(crown->getModel(), 0).sample(0, points, normals);
        E = crown->localToWorldPoint(points.getPoint(points.rows() / 2, points.cols() / 2), false);
        dY = dentitionCrownAxis(crown, Point3(0, -1, 0));
        dZ = dentitionCrownAxis(crown, Point3(0, 0, -1));
        // The cross product of the local -y and -z directions gives the third direction, so dX and
        // dY span a plane square to dZ.
        dX = normalize(cross(dY, dZ));
    }
    // Facial contact surface crossing the line from E along dZ at the offset; the lingual one 5
    // behind E; the occlusal one across dY at the gap beyond the occlusion points.
    void placeSurfaces(double facialOffset, double occlusalGap)
    {
        // The plane is square to dZ, so a ray from E along dZ meets it after exactly the offset,
        // wherever on the plane it lands. A negative offset puts the plane behind E.
        facial =
            std::make_unique<MeshSurfaceComp>("FacialContact", kDentitionCase, tree.unit->getToothNumber(),
                                              dentitionPlane(Point3(E + dZ * facialOffset), dX, dY));
        lingual =
            std::make_unique<MeshSurfaceComp>("LingualContact", kDentitionCase, tree.unit->getToothNumber(),
                                              dentitionPlane(Point3(E - dZ * 5.0), dX, dY));
        // The ray from each point along dY meets the plane at its signed distance: the smallest is
        // that of the point farthest along dY.
        double farthest = -1e300;
        for (const Point3& p : occlusionReferences())
            farthest = std::max(farthest, Vector3(p.x, p.y, p.z).dot(dY));
        // Any of the points could anchor the plane, since the shift corrects for its own position
        // along dY. With the farthest point at 10, the anchor at 9 and a gap of 2, the shift is 3,
        // the plane lies at 12 and the smallest ray length is 12 - 10 = 2.
        const Point3 anchor = occlusionReferences().front();
        const double shift = farthest + occlusalGap - Vector3(anchor.x, anchor.y, anchor.z).dot(dY);
        occlusal =
            std::make_unique<MeshSurfaceComp>("OcclusalContact", kDentitionCase, tree.unit->getToothNumber(),
                                              dentitionPlane(Point3(anchor + dY * shift), dX, dZ, 8.0));
    }
    // The occlusion points the abutment-height item reads, in case coordinates.
    std::vector<Point3> occlusionReferences()
    {
        AbutmentOcclusion* o = tree.abutment->getOcclusion();
        std::vector<Point3> local{o->getOcclusionPoint3(), o->getOcclusionPoint4()};
        // Posterior abutments have two more points to consider. Leaving them out could place the
        // plane too near, since the farthest point decides its position.
        if (tree.abutment->isPosterior())
        {
            local.push_back(o->getOcclusionPoint5());
            local.push_back(o->getOcclusionPoint6());
        }
        std::vector<Point3> out;
        for (const Point3& p : local)
            out.push_back(tree.abutment->localToWorldPoint(p, false));
        return out;
    }
    // Four cusp points whose midpoint of the first two lies at the axis-frame height.
    void placeCusps(double axisHeight)
    {
        // The reference edits the box's own list in place, and clearing it first keeps the count
        // at four if the method is called again. The first two points share one height, so their
        // midpoint has that height too.
        std::vector<Point3>& cusps = *box.pointList("cusp points");
        cusps.clear();
        for (double x : {-3.0, 3.0, -3.0, 3.0})
            cusps.push_back(tree.abutment->localToWorldPoint(Point3(x, axisHeight, 0.0), false));
    }
    // The scene keeps ownership of the surfaces and passes plain pointers. One that was not placed
    // goes in as null, which the check treats as an invalid contact surface.
    void run(OpposingTeethComp* opposing = nullptr)
    {
        tree.tool->inspectValidityAgainstDentition(crown, tree.abutment, tree.margin, &box, facial.get(),
                                                   lingual.get(), occlusal.get(), opposing);
    }
    double maximumOf(int item)
    {
        double ideal, minimum, maximum;
        result().getLimits(item, ideal, minimum, maximum);
        return maximum;
    }
    double minimumOf(int item)
    {
        double ideal, minimum, maximum;
        result().getLimits(item, ideal, minimum, maximum);
        return minimum;
    }
    InspectionResult& result() { return tree.tool->getResult(); }

    CheckTree tree;
    CrownComp* crown = nullptr;
    Point3 E;
    Vector3 dX, dY, dZ;
    FeatureBox box;
    std::unique_ptr<MeshSurfaceComp> facial, lingual, occlusal;
};

class DentitionCheckTest : public KTV::test::InspectionCheckTest
{
protected:
    void SetUp() override
    {
        InspectionCheckTest::SetUp();
        // One run writes limits for several items, so the full criteria set is loaded instead of
        // rows picked for each test.
        useCriteria(KTV::test::allCheckCriteria());
    }
};

TEST_F(DentitionCheckTest, CrownFacialOffsetIsTheRayToTheFacialContactSurface)
{
    // 1.5 sits on the maximum and must not warn, 1.6 lies just above it and must, and -0.7 shows
    // that a surface behind E is read as the positive distance 0.7.
    for (double offset : {1.5, 1.6, -0.7})
    {
        DentitionScene scene(8);
        scene.placeSurfaces(offset, 2.0);
        KTV::test::LogCapture log;
        scene.run();
        EXPECT_NEAR(scene.result().getValue(42), std::fabs(offset), 1e-9) << offset;
        EXPECT_EQ(scene.maximumOf(42), 1.5);
        EXPECT_EQ(dentitionLogged(log, "Crown is too far from facial contact surface: "),
                  std::fabs(offset) > 1.5)
            << offset;
    }
}

TEST_F(DentitionCheckTest, MissingSurfacesOrFacialGridEndTheCheckEarly)
{
    DentitionScene scene(8);
    scene.placeSurfaces(1.0, 2.0);
    KTV::test::LogCapture log;
    // Called directly instead of through run(), because the lingual surface has to be null while
    // the facial and occlusal ones are present. All five items must stay unmeasured, even those
    // whose own surface exists.
    scene.tree.tool->inspectValidityAgainstDentition(scene.crown, scene.tree.abutment, scene.tree.margin,
                                                     &scene.box, scene.facial.get(), nullptr,
                                                     scene.occlusal.get(), nullptr);
    EXPECT_TRUE(dentitionLogged(log, "at least one of the contact surfaces is invalid."));
    for (int item : {41, 42, 43, 44, 45})
        EXPECT_EQ(scene.result().getValue(item), -9999.0) << item;

    // A facial surface the ray misses, sampled away from E's line: the horizontal distance to its
    // first row stands in.
    DentitionScene aside(8);
    aside.placeSurfaces(1.0, 2.0);
    // The replacement plane reaches from 18 to 22 along dX, so the ray from E along dZ passes it
    // by and the fallback distance is used.
    aside.facial = std::make_unique<MeshSurfaceComp>(
        "FacialContact", kDentitionCase, 8,
        dentitionPlane(Point3(aside.E + aside.dX * 20.0), aside.dX, aside.dY, 2.0));
    aside.run();
    Point3 e;
    aside.tree.abutment->toLocalPoint(e, aside.E, false);
    // Dropping y in the abutment's frame leaves the distance across the axis only; E and each grid
    // point must both be flattened for it to be horizontal.
    e.y = 0.0;
    double expected = 1e300;
    const PointMatrix& grid = aside.facial->getGrid();
    for (unsigned c = 0; c < grid.cols(); ++c)
    {
        Point3 q;
        aside.tree.abutment->toLocalPoint(q, grid.getPoint(0, c), false);
        q.y = 0.0;
        expected = std::min(expected, e.distance(q));
    }
    EXPECT_NEAR(aside.result().getValue(42), expected, 1e-9);
}

TEST_F(DentitionCheckTest, CrownHeightOffsetAgainstTheNeighbouringCusps)
{
    // k.y against the midpoint of the first two cusp points, both in their frames.
    const struct
    {
        const char* name;
        int tooth;
        double cuspAbove; // k.y - m.y
        bool withOpposing;
        int cuspCount;
    } cases[] = {
        {"cusp 2.5 occlusal of the neighbours", 8, -2.5, false, 4},
        {"cusp 1.2 below, no opposing teeth", 19, 1.2, false, 4},
        {"cusp 1.2 below, opposing teeth near", 19, 1.2, true, 4},
        {"three cusp points", 8, 0.5, false, 3},
    };
    for (const auto& c : cases)
    {
        DentitionScene scene(c.tooth);
        scene.placeSurfaces(1.0, 2.0);
        const double ky = scene.crown->getModel()->getFacialCuspTip().y;
        // The cusps go in at k.y less the wanted difference: with k.y at -7 and a difference of
        // -2.5 they lie at -4.5, and the item reads 2.5. The two heights are compared without
        // converting one frame into the other.
        scene.placeCusps(ky - c.cuspAbove);
        if (c.cuspCount < 4)
            scene.box.pointList("cusp points")->pop_back();

        // Opposing teeth as a plane across dY through the crown's nearest second-surface sample
        // moved 0.4 occlusally; the expected distance is the brute-force one over the 5 x 5 grid.
        std::unique_ptr<OpposingTeethComp> opposing;
        double expectedDistance = 1e300;
        if (c.withOpposing)
        {
            PointMatrix samples;
            scene.crown->getModel()->getSurfaces().at(1).sampleGrid(5, 5, samples);
            Point3 top = scene.crown->localToWorldPoint(samples.getPoint(0, 0), false);
            for (unsigned r = 0; r < samples.rows(); ++r)
                for (unsigned k = 0; k < samples.cols(); ++k)
                {
                    const Point3 p = scene.crown->localToWorldPoint(samples.getPoint(r, k), false);
                    if (Vector3(p.x, p.y, p.z).dot(scene.dY) > Vector3(top.x, top.y, top.z).dot(scene.dY))
                        top = p;
                }
            // The plane's centre node lies 0.4 from the sample farthest along dY, so the smallest
            // distance between samples and grid nodes is at most 0.4.
            const PointMatrix grid = dentitionPlane(Point3(top + scene.dY * 0.4), scene.dX, scene.dZ, 10.0);
            opposing = std::make_unique<OpposingTeethComp>("OpposingTeeth", kDentitionCase, c.tooth, grid,
                                                           PointMatrix(grid.rows(), grid.cols()));
            // The distance runs between sample points and grid nodes, not to the continuous plane,
            // so the search covers every pair of the 25 samples and 441 nodes.
            for (unsigned r = 0; r < samples.rows(); ++r)
                for (unsigned k = 0; k < samples.cols(); ++k)
                {
                    const Point3 p = scene.crown->localToWorldPoint(samples.getPoint(r, k), false);
                    for (unsigned i = 0; i < grid.rows(); ++i)
                        for (unsigned j = 0; j < grid.cols(); ++j)
                            expectedDistance = std::min(expectedDistance, p.distance(grid.getPoint(i, j)));
                }
            // The row only proves something if the opposing teeth are nearer than the 1.2 cusp
            // difference; otherwise the two possible sources of the value could not be told apart.
            ASSERT_LT(expectedDistance, 1.2) << c.name;
            EXPECT_NEAR(detail::crownDistanceToSurface(scene.crown, opposing->getSurfaceOctree()),
                        expectedDistance, 1e-9)
                << c.name;
        }
        KTV::test::LogCapture log;
        scene.run(opposing.get());
        if (c.cuspCount < 4)
        {
            // Too few cusp points affect item 41 alone: it is marked unmeasurable and the check
            // goes on to the remaining items.
            EXPECT_EQ(scene.result().getItem(41).status, InspectionStatus::Unmeasurable) << c.name;
            EXPECT_TRUE(dentitionLogged(log, "Number of neighboring cusp points is less than 4.")) << c.name;
            EXPECT_NE(scene.result().getValue(42), -9999.0) << c.name << ": the other items are written";
            continue;
        }
        const double expected = c.withOpposing ? expectedDistance : std::fabs(c.cuspAbove);
        const double limit = c.withOpposing ? 1.0 : 2.0;
        EXPECT_NEAR(scene.result().getValue(41), expected, 1e-9) << c.name;
        EXPECT_EQ(scene.maximumOf(41), limit) << c.name;
        EXPECT_EQ(dentitionLogged(log, "Crown cusp is too far from neighboring cusp points: "),
                  expected > limit)
            << c.name;
        EXPECT_EQ(dentitionLogged(log, "Distance of crown to opposing teeth: "), c.withOpposing) << c.name;
    }
}

TEST_F(DentitionCheckTest, MarginOffsetsFollowTheTissueHandling)
{
    // The first two rows switch items 44 and 45 off. In the others the minimum starts at -3.0,
    // contouring the tissue lowers it by 0.5 on both sides, and a shallow facial margin lowers the
    // facial one by another 0.5.
    const struct
    {
        const char* name;
        int tissue;
        int placement;
        double leadInHeight;
        bool applies;
        double facialMinimum, lingualMinimum;
    } cases[] = {
        {"no tissue displacement", 3, 0, 0.0, false, 0, 0},
        {"close to the interface", 0, 3, 0.0, false, 0, 0},
        {"full anatomical", 0, 0, 0.0, true, -3.0, -3.0},
        {"contour soft tissue", 1, 0, 0.0, true, -3.5, -3.5},
        {"contour soft tissue, shallow facial margin", 1, 0, 0.5, true, -4.0, -3.5},
        {"anatomical support tissue", 4, 0, 0.0, true, -3.0, -3.0},
    };
    for (const auto& c : cases)
    {
        DentitionScene scene(8);
        Preference preference;
        preference.setMarginWidthOption(c.tissue);
        preference.setMarginHeightOption(c.placement);
        // Preference and interface are both handed to the abutment before run(), since the check
        // takes the tissue handling and the lead-in height from there.
        scene.tree.abutment->usePreference(preference);
        InterfaceParameters interface;
        interface.leadinHeight = c.leadInHeight;
        scene.tree.abutment->useInterface(interface);
        scene.placeSurfaces(1.0, 2.0);
        scene.run();
        for (int item : {44, 45})
            EXPECT_EQ(scene.result().isEnabled(item), c.applies) << c.name << " " << item;
        if (!c.applies)
            continue;
        Margin* model = scene.tree.margin->getMarginModel();
        // These two conditions make the lead-in height decisive: without it the facial margin is
        // at least 0.75 deep, and with 0.5 taken off it falls below 0.75. If the fixture's margin
        // changed, the contour rows could no longer show the difference.
        ASSERT_LT(-model->getFacialPoint().y - 0.5, 0.75) << "the facial margin is shallow for the lead-in";
        ASSERT_GE(-model->getFacialPoint().y, 0.75);
        const struct
        {
            int item;
            Point3 marginPoint;
            MeshSurfaceComp* surface;
            bool facial;
            double minimum;
        } sides[] = {{44, model->getFacialPoint(), scene.facial.get(), true, c.facialMinimum},
                     {45, model->getLingualPoint(), scene.lingual.get(), false, c.lingualMinimum}};
        for (const auto& side : sides)
        {
            Point3 p = side.marginPoint;
            p.y = 0.0;
            double best = 1e300;
            Point3 nearest;
            // Only row 0 of the contact grid is searched, with heights dropped on both sides. The
            // nearest point is kept along with its distance because its z decides the sign.
            const PointMatrix& grid = side.surface->getGrid();
            for (unsigned k = 0; k < grid.cols(); ++k)
            {
                Point3 q;
                scene.tree.abutment->toLocalPoint(q, grid.getPoint(0, k), false);
                q.y = 0.0;
                if (p.distance(q) < best)
                {
                    best = p.distance(q);
                    nearest = q;
                }
            }
            // A facial margin point at a larger z than the surface counts as inside and reads
            // negative; the lingual side faces the other way, so its comparison is reversed. An
            // inside distance of 2.0 reads -2.0, which is within -3.0 to 1.5.
            const bool inside = side.facial ? p.z > nearest.z : nearest.z > p.z;
            EXPECT_NEAR(scene.result().getValue(side.item), inside ? -best : best, 1e-9) << c.name;
            EXPECT_EQ(scene.minimumOf(side.item), side.minimum) << c.name << " " << side.item;
            EXPECT_EQ(scene.maximumOf(side.item), 1.5) << c.name;
        }
    }
}

TEST_F(DentitionCheckTest, AbutmentHeightOffsetIsTheOcclusalGapBoundedByTheClearance)
{
    // With item 14 enabled the smaller of gap and clearance counts: 2.5 against 1.1 gives 1.1, 0.6
    // against 3.0 gives 0.6. The allowed range is 0.7 to 4.0, so 0.6 and 4.5 warn from opposite
    // ends.
    const struct
    {
        const char* name;
        int tooth;
        double gap;
        bool clearanceEnabled;
        double clearance;
        double expected;
        bool warned;
    } cases[] = {
        {"anterior, item 14 disabled: the surface alone", 8, 2.5, false, 0.0, 2.5, false},
        {"posterior, clearance smaller", 19, 2.5, true, 1.1, 1.1, false},
        {"posterior, gap smaller", 19, 0.6, true, 3.0, 0.6, true},
        {"far surface above the maximum", 8, 4.5, false, 0.0, 4.5, true},
    };
    for (const auto& c : cases)
    {
        DentitionScene scene(c.tooth);
        scene.placeSurfaces(1.0, c.gap);
        // Item 14 is an input here: the check reads its state and value from the same result, so
        // both are written before run().
        scene.result().setEnabled(14, c.clearanceEnabled);
        scene.result().setValue(14, c.clearance);
        KTV::test::LogCapture log;
        scene.run();
        EXPECT_NEAR(scene.result().getValue(43), c.expected, 1e-9) << c.name;
        EXPECT_EQ(scene.minimumOf(43), 0.7) << c.name;
        EXPECT_EQ(scene.maximumOf(43), 4.0) << c.name;
        EXPECT_EQ(
            dentitionLogged(log, "Abutment occlusion is too close to or far from occlusal contact surface: "),
            c.warned)
            << c.name;
    }
}

TEST_F(DentitionCheckTest, MarginalRidgeOptionRaisesTheMinimumAndTakesTheIntersticeGap)
{
    for (bool withInterstice : {false, true})
    {
        DentitionScene scene(19);
        scene.tree.abutment->useAutomation(
            {KTV::test::automationOption("Keep abutment core under adjacent marginal ridges", "1")});
        ASSERT_TRUE(
            scene.tree.abutment->answersAutomation("Keep abutment core under adjacent marginal ridges"));
        scene.placeSurfaces(1.0, 3.0);
        // With the clearance switched off, the value can only come from the surface gap of 3.0 or
        // from the interstice points.
        scene.result().setEnabled(14, false);
        AbutmentOcclusion* o = scene.tree.abutment->getOcclusion();
        const Point3 p3 = o->getOcclusionPoint3(), p4 = o->getOcclusionPoint4();
        if (withInterstice)
        {
            // f2 and f3 0.9 and 1.4 beyond points 4 and 3 in height (axis frame).
            std::vector<Point3>& f = *scene.box.pointList("facial interstice points");
            // The amount is added to the absolute height and the sign put back, so the new point
            // lies farther from the origin on the same side: a height of -5.0 becomes -5.9.
            const double y2 = (std::fabs(p4.y) + 0.9) * (p4.y < 0 ? -1.0 : 1.0);
            const double y3 = (std::fabs(p3.y) + 1.4) * (p3.y < 0 ? -1.0 : 1.0);
            for (const Point3& axis :
                 {Point3(-4, y2, 1), Point3(4, y2, 1), Point3(-4, y2, 0), Point3(4, y3, 0)})
                f.push_back(scene.tree.abutment->localToWorldPoint(axis, false));
        }
        scene.run();
        // The option lifts the minimum from the usual 0.7 to 1.0 and marks the item as adjusted,
        // whether or not interstice points are present.
        EXPECT_EQ(scene.minimumOf(43), 1.0) << withInterstice;
        EXPECT_TRUE(scene.result().getItem(43).adjusted) << withInterstice;
        // The interstice gaps are 0.9 and 1.4; the smaller one wins and also undercuts the surface
        // gap of 3.0.
        EXPECT_NEAR(scene.result().getValue(43), withInterstice ? 0.9 : 3.0, 1e-9) << withInterstice;
    }
}

TEST(DentitionRoutines, OcclusionGapIsTheSmallerHeightDifference)
{
    const std::vector<Point3> f{{0, 0, 0}, {0, 0, 0}, {0, -5.0, 0}, {0, -4.0, 0}};
    // The last point of the list pairs with the first argument and the one before it with the
    // second: 4.0 - 3.5 = 0.5 and 5.0 - 3.0 = 2.0, so 0.5 is returned. The opposite pairing would
    // give 1.0.
    EXPECT_DOUBLE_EQ(detail::occlusionGap(f, Point3(0, -3.5, 0), Point3(0, -3.0, 0)), 0.5);
    // Here the other pair decides, 5.0 - 4.5 = 0.5, so both pairs have to be looked at.
    EXPECT_DOUBLE_EQ(detail::occlusionGap(f, Point3(0, 3.0, 0), Point3(0, -4.5, 0)), 0.5);
    // Without a crown and an octree the distance is 0.0, not the -9999 used for unmeasured items,
    // so a caller cannot tell this case from contact by the value alone.
    EXPECT_DOUBLE_EQ(detail::crownDistanceToSurface(nullptr, nullptr), 0.0);
}

} // namespace
