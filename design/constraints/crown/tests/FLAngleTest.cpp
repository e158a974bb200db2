// The facial-lingual tilt rule: its angle from the gap's points, the penalties and the validation
// turn that carries the contact surfaces along.
#include "design/constraints/crown/FLAngle.h"

#include "components/outputs/Dfd2OutputComp.h"
#include "components/outputs/MeshSurfaceComp.h"
#include "data/records/TransformParameters.h"
#include "design/constraints/crown/tests/CrownRuleFixture.h"
#include "design/features/Dfd2Features.h"
#include "design/features/FeatureAdjacentTeeth.h"
#include "design/features/FeatureBox.h"
#include "design/features/FeatureContralateralTeeth.h"
#include "design/features/FeatureOpposingTeeth.h"
#include "design/features/FeaturePreppedTeeth.h"
#include "design/features/FeatureRestoration.h"
#include "design/features/FeatureSoftTissue.h"
#include "geometry/tests/LogCapture.h"
#include "services/Conversions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace fl_angle_checks
{

using KTV::Point3;

const double kFlPi = 3.14159265358979323846;

// Gives the depth per unit of height for an angle, which lets a case place a point at a chosen
// tilt. At a height of 5, 10 degrees is a depth of about 0.88.
double tanDegrees(double degrees)
{
    return std::tan(degrees * kFlPi / 180.0);
}

// A crown (parametric or statistical) with the gap output of its tooth, built from the gap's
// features: adjacent teeth on the given sides, a facial contact surface in the crown frame and a
// box whose lists a case fills in the crown frame.
struct FlCase
{
    // The tree is built first, because world() needs the crown's frame to place the features. The
    // output is made once the features are complete. Point lists can still be filled afterwards:
    // the cases do so through boxFeature, and the rule sees the new points.
    FlCase(int tooth, bool statistical, std::vector<int> sides = {0, 1}) : tooth(tooth), features(10003206)
    {
        if (statistical)
        {
            lsm = std::make_unique<KTV::test::StatisticalCrownTooth>(tooth);
            tree = &lsm->tree;
        }
        else
        {
            parametric = std::make_unique<KTV::test::ParametricCrownTooth>(tooth);
            tree = &parametric->tree;
        }
        // Index of the arch in the features: 0 for an upper crown, 1 for a lower one.
        const int arch = tree->crown->isUpper() ? 0 : 1;
        features.addGapFeature(arch, 0, std::make_unique<KTV::FeatureSoftTissue>());
        features.addGapFeature(arch, 0, std::make_unique<KTV::FeatureOpposingTeeth>());
        // Two slots, one for each side. A side that is not listed keeps its slot without a mesh,
        // which is how a case takes a neighbour away.
        auto adjacent = std::make_unique<KTV::FeatureAdjacentTeeth>(2);
        for (int side : sides)
        {
            KTV::PointMatrix mesh(2, 2);
            // The index is split into row i / 2 and column i % 2. Side 0 stands at x = 6 and side
            // 1 at x = -6; point 3, for example, gets y = -4 and z = 2.
            for (unsigned i = 0; i < 4; ++i)
                mesh.getPoint(i / 2, i % 2) =
                    world(Point3(side == 0 ? 6.0 : -6.0, -2.0 - 2.0 * (i / 2), 2.0 * (i % 2)));
            adjacent->teeth[std::size_t(side)].mesh = mesh;
        }
        features.addGapFeature(arch, 0, std::move(adjacent));
        features.addGapFeature(arch, 0, std::make_unique<KTV::FeaturePreppedTeeth>());
        features.addGapFeature(arch, 0, std::make_unique<KTV::FeatureContralateralTeeth>());
        features.addGapFeature(arch, 0, std::make_unique<KTV::FeatureRestoration>());
        auto box = std::make_unique<KTV::FeatureBox>();
        // Taken before the box is moved into the features, which own it from then on. The pointer
        // stays usable while they live.
        boxFeature = box.get();
        KTV::PointMatrix facial(2, 2);
        for (int i = 0; i < 4; ++i)
            facial.getPoint(unsigned(i / 2), unsigned(i % 2)) = world(facialLocal[i]);
        *box->grid("facial contact surface") = facial;
        features.addGapFeature(arch, 0, std::move(box));
        // One gap that holds just this tooth.
        features.gapTeeth[arch] = {{tooth}};
        std::vector<KTV::Dfd2OutputComp*> outputs = KTV::createGapOutputs(tree->id, 0, &features);
        EXPECT_EQ(outputs.size(), 1u);
        output = outputs.front();
        // The rule is given only the crown, so the output has to hang in the same tree for the
        // gap's points to reach it.
        tree->root->addChild(output);
    }
    KTV::Crown* model() { return tree->crown->getModel(); }
    // The cases think in the crown frame while the features hold world points, so positions pass
    // through here first.
    Point3 world(const Point3& local) { return tree->crown->localToWorldPoint(local, false); }
    // Four cusp points whose pairwise midpoints (1, 3) and (2, 4) stand at the two depths.
    void setCusps(double z0, double z1)
    {
        *boxFeature->pointList("cusp points") = {
            world(Point3(-3.0, -6.0, z0 - 1.0)), world(Point3(3.0, -6.0, z1 - 1.0)),
            world(Point3(-3.0, -6.0, z0 + 1.0)), world(Point3(3.0, -6.0, z1 + 1.0))};
    }
    // Built with weights, the rule reports its findings as penalties. The default-constructed rule
    // of the validation test turns the crown instead and reports none.
    std::vector<double> solve()
    {
        const KTV::OptWeightConfig weights("Crown.Default", 1.0);
        KTV::FLAngle rule(1, &weights);
        rule.init(tree->crown, nullptr);
        rule.solve();
        EXPECT_FALSE(rule.allowDuplicate());
        return rule.penalties;
    }
    int tooth;
    // Exactly one of these two pointers is set, depending on the statistical flag, and tree points
    // into that one.
    std::unique_ptr<KTV::test::ParametricCrownTooth> parametric;
    std::unique_ptr<KTV::test::StatisticalCrownTooth> lsm;
    KTV::test::ToothTree* tree = nullptr;
    KTV::Dfd2Features features;
    KTV::FeatureBox* boxFeature = nullptr;
    KTV::Dfd2OutputComp* output = nullptr; // owned by the case
    // Stored row by row, two x positions for each y. The validation test walks the points with the
    // same index split, so the order must match the grid's.
    const Point3 facialLocal[4] = {Point3(-2, -4, -5), Point3(2, -4, -5), Point3(-2, -1, -5),
                                   Point3(2, -1, -5)};
};

// The midpoint of the parametric crown's facial and lingual cusp tips.
Point3 cuspMidpoint(KTV::Crown* model)
{
    // For the parametric crowns the first reference point is the facial cusp tip, which
    // ReferencePointsOfTheParametricCrowns checks.
    const Point3 f = model->getFirstReferencePoint();
    const Point3 l = model->getLingualCuspTip();
    return Point3((f.x + l.x) / 2.0, (f.y + l.y) / 2.0, (f.z + l.z) / 2.0);
}

TEST(FLAngle, PosteriorAngleFromTheNeighbourSidesCuspPoints)
{
    // The expected value is 0.7 times the mean of the sides that count: both give (10 + 20) / 2 =
    // 15 and so 10.5, the second alone 14, the first alone 7. Tooth 21 has both neighbours but
    // uses only the first. Without neighbours there is still one penalty, of zero.
    struct Row
    {
        const char* what;
        int tooth;
        std::vector<int> sides;
        double expected;
    };
    // Side 0 stands at 10 degrees, side 1 at 20 degrees from the crown's reference point.
    for (const Row& row :
         {Row{"both neighbours: the mean", 19, {0, 1}, 0.7 * 15.0},
          Row{"upper molar 3: the same sides", 3, {0, 1}, 0.7 * 15.0},
          Row{"only the second side", 19, {1}, 0.7 * 20.0}, Row{"only the first side", 19, {0}, 0.7 * 10.0},
          Row{"first bicuspid: the first side only", 21, {0, 1}, 0.7 * 10.0},
          Row{"upper molar 14 counts side 1 first", 14, {1}, 0.7 * 20.0}, Row{"no neighbours", 19, {}, 0.0}})
    {
        SCOPED_TRACE(row.what);
        FlCase c(row.tooth, false, row.sides);
        const Point3 ref = cuspMidpoint(c.model());
        // The height of the reference point is the adjacent side of the angle, so a depth offset
        // of h times the tangent gives exactly the wanted tilt.
        const double h = std::fabs(ref.y);
        // setCusps() puts each pair 1.0 in front of and behind its depth. The midpoints therefore
        // fall on these two values, and no single cusp point stands at the tested angle.
        c.setCusps(ref.z + h * tanDegrees(10.0), ref.z + h * tanDegrees(20.0));
        const std::vector<double> values = c.solve();
        // Stops this test before values[0] is read from an empty list.
        ASSERT_EQ(values.size(), 1u);
        EXPECT_NEAR(values[0], row.expected, 1e-6);
    }
}

TEST(FLAngle, AnteriorAngleFromTheIntersticeOrCuspPoints)
{
    {
        // Tooth 8 takes the fourth interstice point.
        FlCase c(8, false);
        const Point3 pc1 = c.model()->getFirstReferencePoint();
        const double h = std::fabs(pc1.y);
        // A filler far from the crown: if the rule took one of these slots, the angle would be far
        // off the expected one.
        const Point3 other(40.0, 40.0, 40.0);
        *c.boxFeature->pointList("facial interstice points") = {
            other, other, other, c.world(Point3(4.0, -3.0, pc1.z - h * tanDegrees(10.0)))};
        const std::vector<double> values = c.solve();
        ASSERT_EQ(values.size(), 1u);
        // 0.7 * 10 = 7. The point lies on the negative side of the reference depth, yet the
        // penalty is positive: it is a magnitude.
        EXPECT_NEAR(values[0], 7.0, 1e-6);
    }
    {
        // Tooth 9 takes the first cusp point, corrected for its distance beyond the contact width.
        FlCase c(9, false);
        const Point3 pc1 = c.model()->getFirstReferencePoint();
        const double h = std::fabs(pc1.y);
        // Half the contact width, measured from the crown's middle. The point below is placed 3.0
        // beyond it.
        const double w = c.tree->crown->getAnatomicalCrownParameters().getContactWidthMd() / 2.0;
        // The correction expected for that distance, tan 15 degrees or about 0.268. Adding it to
        // the point's depth cancels it, which leaves 20 degrees and a penalty of 0.7 * 20 = 14.
        const double k = 1.0 * tanDegrees(15.0);
        const Point3 other(40.0, 40.0, 40.0);
        *c.boxFeature->pointList("cusp points") = {
            c.world(Point3(-(w + 3.0), -3.0, pc1.z + k + h * tanDegrees(20.0))), other, other, other};
        const std::vector<double> values = c.solve();
        ASSERT_EQ(values.size(), 1u);
        EXPECT_NEAR(values[0], 14.0, 1e-6);
    }
}

TEST(FLAngle, StatisticalPosteriorAddsTheAxisTerm)
{
    FlCase c(19, true);
    auto* lsm = c.lsm->model;
    // The axis points are the facial and lingual cusp tips over their contact points.
    EXPECT_EQ(lsm->getAxisPoint1(), lsm->getFacialCuspTip());
    EXPECT_EQ(lsm->getAxisPoint2(), lsm->getFacialContactPoint());
    EXPECT_EQ(lsm->getAxisPoint3(), lsm->getLingualCuspTip());
    EXPECT_EQ(lsm->getAxisPoint4(), lsm->getLingualContactPoint());
    // The statistical crown's reference is its fossa point.
    const Point3 ref = lsm->getFossaPoint();
    const double h = std::fabs(ref.y);
    // Both sides get the same depth, so the mean is 10 degrees and the first penalty 7, whichever
    // sides count.
    c.setCusps(ref.z + h * tanDegrees(10.0), ref.z + h * tanDegrees(10.0));
    const std::vector<double> values = c.solve();
    // The first value is the angle term known from the parametric crowns, the second the axis
    // term.
    ASSERT_EQ(values.size(), 2u);
    EXPECT_NEAR(values[0], 7.0, 1e-6);
    // Drops the mesial-distal part, so that only the tilt in the facial-lingual plane is measured.
    auto flat = [](Point3 p)
    {
        p.x = 0.0;
        return p;
    };
    // Each axis is brought to unit length before the sum. The facial and lingual axes then weigh
    // the same however long they are, and the sum points midway between them.
    KTV::Vector3 v = KTV::Vector3(flat(lsm->getAxisPoint2()), flat(lsm->getAxisPoint1())).getNormalized() +
                     KTV::Vector3(flat(lsm->getAxisPoint4()), flat(lsm->getAxisPoint3())).getNormalized();
    EXPECT_NEAR(values[1], KTV::Vector3(0.0, -1.0, 0.0).angle(v), 1e-9);
}

TEST(FLAngle, ReferencePointsOfTheParametricCrowns)
{
    // cuspMidpoint() and the anterior cases build their expected angles on this equality, for one
    // front and one back tooth.
    for (int tooth : {8, 19})
    {
        SCOPED_TRACE(tooth);
        KTV::test::ParametricCrownTooth t(tooth);
        EXPECT_EQ(t.crownModel->getFirstReferencePoint(), t.crownModel->getFacialCuspTip());
    }
}

TEST(FLAngle, NothingBesideNeighbourCrownsOrWithoutPoints)
{
    {
        FlCase c(19, false);
        c.setCusps(1.0, 1.0);
        // The cusp points and both neighbour meshes are in place, so the crown on tooth 18 is what
        // silences the rule.
        KTV::test::addCrown(*c.tree, 18, nullptr);
        EXPECT_TRUE(c.solve().empty());
    }
    {
        FlCase c(19, false);
        *c.boxFeature->pointList("cusp points") = {Point3(0, 0, 0)};
        // Too few points give no penalty at all, unlike missing neighbours, which give a single
        // zero.
        EXPECT_TRUE(c.solve().empty());
    }
    {
        // A posterior crown with four interstice points but no four cusp points.
        FlCase c(19, false);
        *c.boxFeature->pointList("facial interstice points") = std::vector<Point3>(4, Point3(1, 1, 1));
        EXPECT_TRUE(c.solve().empty());
    }
}

TEST(FLAngle, ValidationTurnsTheCrownAndCarriesTheContactSurfaces)
{
    // The second round needs no turn, but the rule still runs through and writes both messages.
    for (const double turn : {10.0, 0.0})
    {
        SCOPED_TRACE(turn);
        FlCase c(19, false);
        const Point3 ref = cuspMidpoint(c.model());
        const double h = std::fabs(ref.y);
        c.setCusps(ref.z + h * tanDegrees(turn), ref.z + h * tanDegrees(turn));
        // The same surface is read again after solve(), so its grid must be moved in place.
        KTV::MeshSurfaceComp* surface = c.output->getFacialSurface();
        ASSERT_NE(surface, nullptr);
        const Point3* local = c.facialLocal;
        const double before = c.tree->crown->getTransformParameters()->getAngleFl();
        // Created before the rule runs, so that the messages of solve() are captured.
        KTV::test::LogCapture log("morvane.zpr.constraints.flangle");
        KTV::FLAngle rule;
        rule.init(c.tree->crown, nullptr);
        rule.solve();
        EXPECT_TRUE(rule.penalties.empty());
        const double after = c.tree->crown->getTransformParameters()->getAngleFl();
        // A gap at 10 degrees turns the crown by 7, the same 0.7 share that the penalties use.
        EXPECT_NEAR(after - before, 0.7 * turn, 1e-6);
        // The surface keeps its place in the crown frame.
        for (int i = 0; i < 4; ++i)
        {
            Point3 back;
            // The grid holds world points and the crown has turned by now. Read back through the
            // new frame, they match the old local points only if the surface turned along with the
            // crown.
            c.tree->crown->toLocalPoint(back, surface->getGrid().getPoint(unsigned(i / 2), unsigned(i % 2)),
                                        false);
            EXPECT_NEAR(back.x, local[i].x, 1e-9);
            EXPECT_NEAR(back.y, local[i].y, 1e-9);
            EXPECT_NEAR(back.z, local[i].z, 1e-9);
        }
        EXPECT_EQ(log.messagesAt("WARN"),
                  std::vector<std::string>{
                      "DFD contact surfaces were adjusted as well along with the FL angle adjustment"});
        EXPECT_EQ(log.messagesAt("INFO"),
                  std::vector<std::string>{"Adjusted parameter: name=FLAngle, old value=" +
                                           KTV::toString(before) + ", new value=" + KTV::toString(after)});
    }
}

} // namespace fl_angle_checks
