/*
 * Checks the penalties for a crown contour that sits too high, too low or off centre over its
 * margin. ContouredTooth puts a crown with a test-supplied contour over a flat round margin; the
 * tests derive that contour from the margin's own points, so the offset at each point is known.
 * The result holds one height penalty for every fifth contour point, followed by the
 * facial-lingual and the mesial-distal centring term. The y axis points down, so adding to y
 * lowers a point.
 */
#include "design/constraints/crown/margin/CrownMarginValidator.h"
#include "design/constraints/crown/tests/CrownRuleFixture.h"
#include "design/models/Margin.h"
#include "geometry/tests/LogCapture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{

using KTV::Point3;

// A statistical crown whose cervical contour is given by the test (the contour of the shape data
// is another part's business) over a round margin of radius 4 with 40 points: a regular 40-gon
// from the facial point over the right side (right point at 10, lingual 20, left 30).
class ContouredCrown : public KTV::LSMCrown
{
public:
    explicit ContouredCrown(int tooth) : LSMCrown(tooth, 2, 0, false) {}
    void getBoundaryPointsFromAnchor(std::vector<Point3>& out) override { out = contour; }
    bool isMirrored() override { return mirroredContour; }
    std::vector<Point3> contour;
    bool mirroredContour = false;
};

struct ContouredTooth
{
    // Widths of 8 both ways give the radius of 4, and four zero heights make the margin flat, so a
    // height difference comes from the contour alone. The margin keeps the address of
    // marginPlacement, which is declared before it and so destroyed after it.
    ContouredTooth() : tree(10003206, 19, false), round(40)
    {
        KTV::test::crownShapeData();
        crown = new ContouredCrown(19);
        tree.crown->setModel(crown);
        round.elliptic = true;
        KTV::MarginParameters p = round.parameters;
        p.setWidthFl(8.0);
        p.setWidthMd(8.0);
        p.setHeightFacial(0.0);
        p.setHeightLingual(0.0);
        p.setHeightLeft(0.0);
        p.setHeightRight(0.0);
        round.parameters = p;
        round.setTransformParameters(&marginPlacement);
        crown->margin = &round;
    }
    // The tree is declared first and destroyed last, so the crown in it outlives the margin
    // member. Unlinking here keeps the crown from holding a pointer to a destroyed margin.
    ~ContouredTooth() { crown->margin = nullptr; }

    // The margin's own points (the rule's list A without remapping).
    std::vector<Point3> marginPoints()
    {
        std::vector<Point3> a;
        round.getMarginPoints(a, crown->getMarginFrame());
        KTV::Margin::resamplePoints(a, 1.0);
        return a;
    }

    // The rule is built anew on each call, so penalties of an earlier call cannot mix with the
    // returned ones.
    std::vector<double> solve(bool heightFloor)
    {
        KTV::OptWeightConfig weights("Crown.Default", 1.0);
        KTV::CrownMarginValidator rule(1, &weights, heightFloor);
        rule.init(tree.crown, tree.crown);
        rule.solve();
        return rule.penalties;
    }

    KTV::test::ToothTree tree;
    KTV::TransformParameters marginPlacement;
    KTV::Margin round;
    ContouredCrown* crown = nullptr; // owned by the crown component
};

std::vector<Point3> mapped(const std::vector<Point3>& points, const std::function<Point3(const Point3&)>& f)
{
    std::vector<Point3> out;
    for (const Point3& p : points)
        out.push_back(f(p));
    return out;
}

TEST(CrownMarginValidator, HeightTablesOfBothKinds)
{
    struct Row
    {
        double dy;
        bool heightFloor;
        double value;
    };
    // With the floor, the rows below 1 follow 10 * (1 - dy): -0.5 gives 15 and 0.5 gives 5. Above
    // 1 the cost grows slowly at first, 0.5 at 1.5, then faster, 7 at 4. Without the floor, small
    // offsets either way are free and -2 costs the same as 2.
    const std::vector<Row> rows = {
        {-0.5, true, 15.0}, {0.5, true, 5.0},   {1.0, true, 0.0},   {1.5, true, 0.5},
        {2.5, true, 2.0},   {4.0, true, 7.0},   {-0.4, false, 0.0}, {0.4, false, 0.0},
        {1.0, false, 0.5},  {-2.0, false, 2.0}, {2.0, false, 2.0},  {3.0, false, 5.0},
    };
    for (const Row& row : rows)
        EXPECT_NEAR(KTV::detail::marginHeightPenalty(row.dy, row.heightFloor), row.value, 1e-12)
            << row.dy << (row.heightFloor ? " floor" : "");

    // End to end: a contour 0.5 below the margin everywhere (dy = -0.5) at every fifth point.
    ContouredTooth tooth;
    const std::vector<Point3> a = tooth.marginPoints();
    ASSERT_EQ(a.size(), 40u);
    // Adding 0.5 to y lowers the contour, so dy is -0.5 at every point and the floor table gives
    // 10 * 1.5 = 15.
    tooth.crown->contour = mapped(a, [](const Point3& p) { return Point3(p.x, p.y + 0.5, p.z); });
    const std::vector<double> floor = tooth.solve(true);
    // Of 40 points, every fifth gives a height penalty, 40 / 5 = 8; the two centring terms come
    // last, at indices 8 and 9.
    ASSERT_EQ(floor.size(), 8u + 2u);
    for (std::size_t i = 0; i < 8; ++i)
        EXPECT_NEAR(floor[i], 15.0, 1e-9) << i;
    EXPECT_NEAR(floor[8], 0.0, 1e-9);
    EXPECT_NEAR(floor[9], 0.0, 1e-9);
    const std::vector<double> plain = tooth.solve(false);
    for (std::size_t i = 0; i < 8; ++i)
        EXPECT_NEAR(plain[i], 0.0, 1e-9) << i;
}

TEST(CrownMarginValidator, CentringSeesShiftedAndWidenedCrowns)
{
    struct Row
    {
        const char* name;
        std::function<Point3(const Point3&)> contour;
        bool mirrored;
        double facialLingual;
        double mesialDistal;
    };
    // A shift of 0.3 costs 6 in both terms, whichever axis it runs along. Scaling by 4.3 / 4 moves
    // facing points outward by the same 0.3, which is still centred and costs 0. Facial is towards
    // negative z and left towards negative x.
    const std::vector<Row> rows = {
        {"on the margin", [](const Point3& p) { return p; }, false, 0.0, 0.0},
        {"shifted 0.3 facially", [](const Point3& p) { return Point3(p.x, p.y, p.z - 0.3); }, false, 6.0,
         6.0},
        {"0.3 wider on every side",
         [](const Point3& p) { return Point3(p.x * 4.3 / 4.0, p.y, p.z * 4.3 / 4.0); }, false, 0.0, 0.0},
        {"shifted 0.3 to the left", [](const Point3& p) { return Point3(p.x - 0.3, p.y, p.z); }, false, 6.0,
         6.0},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        ContouredTooth tooth;
        tooth.crown->contour = mapped(tooth.marginPoints(), row.contour);
        const std::vector<double> values = tooth.solve(false);
        ASSERT_EQ(values.size(), 10u);
        EXPECT_NEAR(values[8], row.facialLingual, 1e-9);
        EXPECT_NEAR(values[9], row.mesialDistal, 1e-9);
    }

    // A remapped crown's contour runs the other way; the rule reverses the margin list from its
    // first point, so a crown shifted facially still meets its margin side by side.
    ContouredTooth mirrored;
    const std::vector<Point3> a = mirrored.marginPoints();
    std::vector<Point3> reversed{a[0]};
    // Stopping at rend() - 1 leaves out a[0], which is already in front: 1 + 39 = 40 points. The
    // order becomes a[0], a[39], ... a[1], so facial and lingual keep indices 0 and 20 while index
    // 10 now holds a[30], the left point.
    reversed.insert(reversed.end(), a.rbegin(), a.rend() - 1);
    mirrored.crown->contour =
        mapped(reversed, [](const Point3& p) { return Point3(p.x, p.y + 0.5, p.z - 0.3); });
    mirrored.crown->mirroredContour = true;
    const std::vector<double> paired = mirrored.solve(true);
    ASSERT_EQ(paired.size(), 10u);
    for (std::size_t i = 0; i < 8; ++i)
        EXPECT_NEAR(paired[i], 15.0, 1e-9) << i;
    EXPECT_NEAR(paired[8], 6.0, 1e-9);
    EXPECT_NEAR(paired[9], 6.0, 1e-9);
    // Without the flag left and right are paired crosswise and the shift is lost across them.
    mirrored.crown->mirroredContour = false;
    // Index 9 is the mesial-distal term. Facial and lingual would still pair correctly without the
    // flag, so this is the term that shows the wrong pairing.
    EXPECT_NEAR(mirrored.solve(true)[9], 0.0, 1e-9);
}

TEST(CrownMarginValidator, CountsAndUnmeasurableCrowns)
{
    {
        SCOPED_TRACE("a contour of 12 points: three height penalties and two centring ones");
        ContouredTooth tooth;
        for (int i = 0; i < 12; ++i)
        {
            const double t = 2.0 * 3.14159265358979323846 * i / 12.0;
            // The points start facially at (0, 0, -4) and reach the right point (4, 0, 0) at i =
            // 3, the same direction as the margin's own points.
            tooth.crown->contour.emplace_back(4.0 * std::sin(t), 0.0, -4.0 * std::cos(t));
        }
        // Heights are taken at indices 0, 5 and 10, so a count that is not a multiple of five
        // rounds up: 3 + 2 = 5.
        EXPECT_EQ(tooth.solve(false).size(), 5u);
    }
    {
        SCOPED_TRACE("an empty contour: only the two centring terms, 0, and one DEBUG line");
        ContouredTooth tooth;
        KTV::test::LogCapture log("morvane.zpr.constraints.crownmarginvalidator");
        EXPECT_EQ(tooth.solve(true), (std::vector<double>{0.0, 0.0}));
        EXPECT_EQ(log.messagesAt("DEBUG").size(), 1u);
    }
    {
        SCOPED_TRACE("no margin points");
        ContouredTooth tooth;
        // The contour has points here, so the zeros come from the missing margin and not from an
        // empty contour as in the block above.
        tooth.crown->contour = {Point3(0.0, 0.0, -4.0), Point3(4.0, 0.0, 0.0), Point3(0.0, 0.0, 4.0)};
        tooth.crown->margin = nullptr;
        EXPECT_EQ(tooth.solve(true), (std::vector<double>{0.0, 0.0}));
    }
    {
        SCOPED_TRACE("a parametric crown: nothing added, penalties kept");
        KTV::test::ParametricCrownTooth tooth(19);
        KTV::OptWeightConfig weights("Crown.Default", 1.0);
        KTV::CrownMarginValidator rule(1, &weights, true);
        rule.init(tooth.tree.crown, tooth.tree.crown);
        // The preset value tells leaving the list alone apart from clearing it, which would give
        // an empty list, and from appending, which would give a longer one.
        rule.penalties = {4.0};
        rule.solve();
        EXPECT_EQ(rule.penalties, std::vector<double>{4.0});
        EXPECT_FALSE(rule.allowDuplicate());
    }
}

} // namespace
