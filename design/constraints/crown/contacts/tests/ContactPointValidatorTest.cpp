#include "design/constraints/crown/contacts/ContactPointValidator.h"
#include "components/outputs/Dfd2OutputComp.h"
#include "components/teeth/AdjacentToothComp.h"
#include "design/constraints/crown/tests/CrownRuleFixture.h"
#include "design/features/Dfd2Features.h"
#include "design/features/FeatureBox.h"
#include "geometry/tests/LogCapture.h"
#include "geometry/vocabulary/PointMatrix.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

using KTV::Point3;
using KTV::Vector3;

// A square of 40 mm through centre, spanned by the unit vectors a and b, as a 2 x 2 grid.
KTV::PointMatrix squareGrid(const Point3& centre, const Vector3& a, const Vector3& b)
{
    KTV::PointMatrix grid(2, 2);
    for (unsigned r = 0; r < 2; ++r)
        for (unsigned c = 0; c < 2; ++c)
        {
            const double s = r == 0 ? -20.0 : 20.0;
            const double t = c == 0 ? -20.0 : 20.0;
            grid.getPoint(r, c) = Point3(centre.x + a.x * s + b.x * t, centre.y + a.y * s + b.y * t,
                                         centre.z + a.z * s + b.z * t);
        }
    return grid;
}

// Crown 219 (parametric, on the ellipse margin) with a gap output of tooth 19 whose box and
// adjacent teeth a case sets.
struct ContactCase
{
    ContactCase() : tooth(19), features(10003206)
    {
        KTV::CrownComp& crown = *tooth.tree.crown;
        crown.getModel()->update();
        left = crown.localToWorldPoint(crown.getModel()->getLeftContactPoint(), false);
        right = crown.localToWorldPoint(crown.getModel()->getRightContactPoint(), false);
        dirL = Vector3(right, left);
        dirL.normalize();
        // Two unit vectors across dirL.
        across1 = dirL.cross(std::fabs(dirL.y) < 0.9 ? Vector3(0.0, 1.0, 0.0) : Vector3(1.0, 0.0, 0.0));
        across1.normalize();
        across2 = dirL.cross(across1);
        across2.normalize();
        auto box = std::make_unique<KTV::FeatureBox>();
        boxFeature = box.get();
        features.addGapFeature(1, 0, std::move(box));
        features.gapTeeth[1] = {{19}};
        output = new KTV::Dfd2OutputComp("Dfd2Output", tooth.tree.id, 0, &features, 1);
        output->setTeeth({19});
        tooth.tree.root->addChild(output);
    }

    // An adjacent tooth facing the left contact across the plane at distance d along dirL.
    void addLeftTooth(double d)
    {
        const Point3 centre(left.x + dirL.x * d, left.y + dirL.y * d, left.z + dirL.z * d);
        auto* adjacent = new KTV::AdjacentToothComp("AdjacentTeeth", tooth.tree.id, 0,
                                                    squareGrid(centre, across1, across2));
        adjacent->setSide(1);
        output->addChild(adjacent);
    }

    std::vector<double> solve(bool ignoreNeighbourCrowns)
    {
        KTV::OptWeightConfig weights("Crown.Default", 1.0);
        KTV::ContactPointValidator rule(1, &weights, ignoreNeighbourCrowns);
        rule.init(tooth.tree.crown, tooth.tree.crown);
        rule.solve();
        return rule.penalties;
    }

    KTV::test::ParametricCrownTooth tooth;
    KTV::Dfd2Features features;
    KTV::FeatureBox* boxFeature = nullptr;
    KTV::Dfd2OutputComp* output = nullptr; // owned by the case
    Point3 left;
    Point3 right;
    Vector3 dirL;
    Vector3 across1;
    Vector3 across2;
};

TEST(ContactPointValidator, AdjacentToothGapOverlapAndMiss)
{
    // The contact point is the crown's widest point towards the left: it decides both measures.
    struct Row
    {
        const char* name;
        double distance; // of the adjacent tooth's face along dirL from the contact point
        double left;     // expected first penalty
    };
    const std::vector<Row> rows = {
        {"gap of 0.5 weighted 2.2", 0.5, 0.5 * 2.2 * 2.4},
        {"contact point 0.3 inside weighted 10", -0.3, 0.3 * 10.0 * 2.4},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        ContactCase c;
        c.addLeftTooth(row.distance);
        KTV::test::LogCapture log("morvane.zpr.constraints.contactpointvalidator");
        const std::vector<double> values = c.solve(true);
        ASSERT_EQ(values.size(), 4u);
        EXPECT_NEAR(values[0], row.left, 1e-6);
        EXPECT_EQ(values[1], 0.0); // no right neighbour of any kind
        const std::vector<std::string> debug = log.messagesAt("DEBUG");
        ASSERT_FALSE(debug.empty());
        EXPECT_EQ(debug[0].rfind("^^^^^^ [219] Left Contact Dist (Adjacent): ", 0), 0u);
    }
    {
        SCOPED_TRACE("an adjacent tooth no ray reaches and no plane: -2.4");
        ContactCase c;
        auto* adjacent = new KTV::AdjacentToothComp("AdjacentTeeth", c.tooth.tree.id, 0,
                                                    squareGrid(Point3(0.0, -100.0, 0.0), c.dirL, c.across1));
        adjacent->setSide(1);
        c.output->addChild(adjacent);
        EXPECT_NEAR(c.solve(true)[0], -2.4, 1e-12);
    }
}

TEST(ContactPointValidator, ContactPlanesStandInForMissingOrMissedTeeth)
{
    ContactCase c;
    // Left plane 0.4 beyond the left contact across dirL; the right plane through the right
    // contact point.
    const Point3 p0(c.left.x + c.dirL.x * 0.4, c.left.y + c.dirL.y * 0.4, c.left.z + c.dirL.z * 0.4);
    auto plus = [](const Point3& p, const Vector3& v) { return Point3(p.x + v.x, p.y + v.y, p.z + v.z); };
    *c.boxFeature->pointList("left contact plane") = {p0, plus(p0, c.across1), plus(p0, c.across2)};
    *c.boxFeature->pointList("right contact plane") = {c.right, plus(c.right, c.across2),
                                                       plus(c.right, c.across1)};
    KTV::test::LogCapture log("morvane.zpr.constraints.contactpointvalidator");
    std::vector<double> values = c.solve(true);
    ASSERT_EQ(values.size(), 4u);
    EXPECT_NEAR(values[0], 0.4 * 2.2 * 2.4, 1e-9);
    EXPECT_NEAR(values[1], 0.0, 1e-9);
    EXPECT_EQ(log.messagesAt("DEBUG")[0].rfind("^^^^^^ [219] Left Contact Dist (Plane): ", 0), 0u);

    // A tooth the rays miss gives -1, and then the plane is used.
    auto* adjacent = new KTV::AdjacentToothComp("AdjacentTeeth", c.tooth.tree.id, 0,
                                                squareGrid(Point3(0.0, -100.0, 0.0), c.dirL, c.across1));
    adjacent->setSide(1);
    c.output->addChild(adjacent);
    values = c.solve(true);
    EXPECT_NEAR(values[0], 0.4 * 2.2 * 2.4, 1e-9);
    // A tooth that is hit wins over the plane.
    c.addLeftTooth(1.0);
    c.output->removeChild(adjacent);
    delete adjacent;
    EXPECT_NEAR(c.solve(true)[0], 1.0 * 2.2 * 2.4, 1e-6);
}

TEST(ContactPointValidator, NeighbourCrownsAndTheArchBoundary)
{
    struct Row
    {
        const char* name;
        int tooth;
        std::vector<int> neighbours;
        double leftCrown;  // expected left crown contact, before 2.4
        double rightCrown; // expected right crown contact
    };
    // Crowns stand at the same place: the facing contact points lie one contact width apart.
    const std::vector<Row> rows = {
        {"both neighbours", 19, {18, 20}, -1.0, -1.0},
        {"crown 216 does not see 217", 16, {15, 17}, 0.0, -1.0},
        {"crown 217 does not see 216", 17, {16, 18}, -1.0, 0.0},
        {"none", 19, {}, 0.0, 0.0},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        KTV::test::ParametricCrownTooth tooth(row.tooth);
        for (int t : row.neighbours)
            KTV::test::addCrown(tooth.tree, t, new KTV::test::EllipsePosterior());
        KTV::OptWeightConfig weights("Crown.Default", 1.0);
        KTV::ContactPointValidator rule(1, &weights, false);
        EXPECT_FALSE(rule.allowDuplicate());
        rule.init(tooth.tree.crown, tooth.tree.crown);
        rule.solve();
        ASSERT_EQ(rule.penalties.size(), 6u);
        const double width = tooth.crownModel->parameters.getContactWidthMd();
        auto expected = [width](double v) { return v < 0.0 ? width * 2.4 : 0.0; };
        EXPECT_NEAR(rule.penalties[0], 0.0, 1e-12);
        EXPECT_NEAR(rule.penalties[1], expected(row.leftCrown), 1e-9);
        EXPECT_NEAR(rule.penalties[2], 0.0, 1e-12);
        EXPECT_NEAR(rule.penalties[3], expected(row.rightCrown), 1e-9);
        // Crowns at one height: the ridge terms are 0.
        EXPECT_NEAR(rule.penalties[4], 0.0, 1e-9);
        EXPECT_NEAR(rule.penalties[5], 0.0, 1e-9);
    }
}

TEST(ContactPointValidator, StatisticalCrownWithoutItsRegionThrows)
{
    KTV::test::StatisticalCrownTooth tooth(19);
    tooth.model->getRegions().erase("left");
    KTV::Dfd2Features features(10003206);
    auto* output = new KTV::Dfd2OutputComp("Dfd2Output", tooth.tree.id, 0, &features, 1);
    output->setTeeth({19});
    tooth.tree.root->addChild(output);
    auto* adjacent = new KTV::AdjacentToothComp(
        "AdjacentTeeth", tooth.tree.id, 0,
        squareGrid(Point3(-10.0, 0.0, 0.0), Vector3(0.0, 1.0, 0.0), Vector3(0.0, 0.0, 1.0)));
    adjacent->setSide(1);
    output->addChild(adjacent);
    KTV::OptWeightConfig weights("Crown.Default", 1.0);
    KTV::ContactPointValidator rule(1, &weights, true);
    rule.init(tooth.tree.crown, tooth.tree.crown);
    EXPECT_THROW(rule.solve(), std::out_of_range);
}

} // namespace
