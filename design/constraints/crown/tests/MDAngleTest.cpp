// The mesial-distal tilt rule's weights and its opposing occlusal plane term.
#include "design/constraints/crown/MDAngle.h"
#include "components/outputs/Dfd2OutputComp.h"
#include "components/teeth/AdjacentToothComp.h"
#include "components/teeth/MarginComp.h"
#include "design/constraints/OptWeightConfig.h"
#include "design/constraints/crown/tests/CrownRuleFixture.h"
#include "design/constraints/tests/AbutmentTooth.h"
#include "design/features/Dfd2Features.h"
#include "design/features/FeatureArch.h"
#include "design/features/FeatureBox.h"
#include "design/features/FeatureOpposingOcclusalPlane.h"
#include "design/models/Margin.h"
#include "geometry/vocabulary/PointMatrix.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace
{

const double kMdPi = 3.14159265358979323846;

// Tooth n's abutment tilted mesial-distally, the gap output of the tooth with its neighbours and
// the arch output of its jaw: an arch along x through the tooth and a horizontal opposing plane.
struct OpposingPlaneCase
{
    OpposingPlaneCase(int tooth, double tilt, int neighbours)
        : settings({}), tree(10003206, tooth), features(10003206)
    {
        KTV::TransformParameters& t = tree.unit->getAbutmentTransformParameters();
        t.setCenterFl(0.0);
        t.setCenterMd(0.0);
        t.setAngleFl(90.0);
        t.setAngleMd(90.0 + tilt);
        t.setHexRotation(0.0); // the tilt stays in the mesial-distal (x-y) plane
        tree.abutment->setModelTransformParameters();
        const int cast = tooth <= 16 ? 0 : 1;
        std::vector<KTV::Point3> archPoints;
        for (int i = 0; i <= 20; ++i)
        {
            const double x = -20.0 + 2.0 * i;
            archPoints.emplace_back(x, 0.0, 0.01 * x * x);
        }
        features.addCastFeature(
            cast, std::make_unique<KTV::FeatureArch>(KTV::FeatureArch::fromFilePoints(archPoints)));
        auto plane = std::make_unique<KTV::FeatureOpposingOcclusalPlane>();
        plane->points = {{-1.0, -5.0, -1.0}, {1.0, -5.0, -1.0}, {1.0, -5.0, 1.0}, {-1.0, -5.0, 1.0}};
        features.addCastFeature(cast, std::move(plane));
        auto* archOutput = new KTV::Dfd2OutputComp("Dfd2Output", tree.id, 0, &features, 0);
        archOutput->setArchCode(cast == 0 ? 101 : 102);
        tree.root->addChild(archOutput);
        auto* own = new KTV::Dfd2OutputComp("Dfd2Output", tree.id, tooth, nullptr, 1);
        own->setTeeth({tooth});
        tree.root->addChild(own);
        KTV::PointMatrix grid(2, 2);
        for (int side = 0; side < neighbours; ++side)
        {
            auto* neighbour = new KTV::AdjacentToothComp("AdjacentTooth", tree.id, tooth, grid);
            neighbour->setSide(side);
            own->addChild(neighbour);
        }
    }
    double solve(const char* set = "Crown.Default")
    {
        const KTV::OptWeightConfig weights(set, 1.0);
        KTV::MDAngle rule(1, &weights, false, 0.0);
        rule.init(tree.crown, nullptr);
        rule.addOpposingPlanePenalty();
        EXPECT_EQ(rule.penalties.size(), 1u);
        return rule.penalties.empty() ? -1.0 : rule.penalties[0];
    }
    KTV::test::AbutmentSettings settings;
    KTV::test::ToothTree tree;
    KTV::Dfd2Features features;
};

double degrees(double radians)
{
    return radians * 180.0 / kMdPi;
}

// The plane turned by the arch curve c about the arch direction: a tilt a shows as
// atan(tan a / cos c).
double expectedTilt(double tilt, double curve)
{
    return degrees(std::atan(std::tan(tilt * kMdPi / 180.0) / std::cos(curve * kMdPi / 180.0)));
}

TEST(MDAngle, OpposingPlaneTermByToothAndNeighbours)
{
    struct Row
    {
        const char* what;
        int tooth;
        int neighbours;
        double tilt;
        double expected;
    };
    for (const Row& row :
         {Row{"central 8: no curve", 8, 2, 10.0, 10.0}, Row{"lower central 24: no curve", 24, 2, 10.0, 10.0},
          Row{"upright molar", 19, 2, 0.0, 0.0},
          Row{"lower molar: 8 degrees", 19, 2, 10.0, expectedTilt(10.0, 8.0)},
          Row{"lower first bicuspid: 6", 21, 2, 10.0, expectedTilt(10.0, 6.0)},
          Row{"upper canine: 5", 6, 2, 10.0, expectedTilt(10.0, 5.0)},
          Row{"upper lateral: 4", 7, 2, 10.0, expectedTilt(10.0, 4.0)},
          Row{"single-sided upper molar: 4 and weight 4", 3, 1, 10.0, 4.0 * expectedTilt(10.0, 4.0)},
          Row{"single-sided lower molar: 8 and weight 4", 19, 1, 10.0, 4.0 * expectedTilt(10.0, 8.0)}})
    {
        SCOPED_TRACE(row.what);
        OpposingPlaneCase c(row.tooth, row.tilt, row.neighbours);
        // The arch's tangent comes from its fitted curve: within a hundredth of a degree.
        EXPECT_NEAR(c.solve(), row.expected, 0.01);
    }
}

TEST(MDAngle, WeightsFromTheSetAndWithoutOutputsNothing)
{
    OpposingPlaneCase c(8, 10.0, 2);
    KTV::test::addSetting("OptimizationWeights", "MDAngle.Crown.MDTest.WeightOcclusalPlane", "2.5");
    EXPECT_NEAR(c.solve("Crown.MDTest"), 25.0, 0.01);
    // Without the jaw's arch output: nothing.
    const KTV::OptWeightConfig weights("Crown.Default", 1.0);
    KTV::MDAngle rule(1, &weights, true, 3.0);
    EXPECT_TRUE(rule.parallelSafe);
    EXPECT_FALSE(rule.allowDuplicate());
    rule.init(c.tree.crown, nullptr);
    c.tree.root->removeChild(c.tree.root->getDfd2Output(101));
    rule.addOpposingPlanePenalty();
    EXPECT_TRUE(rule.penalties.empty());
}

} // namespace

namespace
{

using KTV::Point3;

// Implant tooth n (upright margin of the fixture) with the gap output of the tooth: its box lists
// contact points 0.9 mm (plus shift) beside the margin's side points and contact planes tilted by
// a given angle, and its two neighbours as one-point meshes 2 mm beside the margin's side points.
struct CentringCase
{
    explicit CentringCase(int tooth = 19) : tooth(tooth), features(10003206)
    {
        auto box = std::make_unique<KTV::FeatureBox>();
        boxFeature = box.get();
        features.addGapFeature(1, 0, std::move(box));
        features.gapTeeth[1] = {{tooth}};
        output = new KTV::Dfd2OutputComp("Dfd2Output", t.tree.id, 0, &features, 1);
        output->setTeeth({tooth});
        t.tree.root->addChild(output);
        KTV::Margin* model = t.margin->getMarginModel();
        mL = model->getLeftPoint();
        mR = model->getRightPoint();
        for (int side = 0; side < 2; ++side)
        {
            const Point3& m = side == 1 ? mL : mR;
            KTV::PointMatrix grid(1, 1);
            grid.getPoint(0, 0) = world(Point3(m.x + (side == 1 ? -2.0 : 2.0), m.y, m.z));
            neighbours[side] = new KTV::AdjacentToothComp("AdjacentTooth", t.tree.id, tooth, grid);
            neighbours[side]->setSide(side);
            output->addChild(neighbours[side]);
        }
        setContacts(0.0, 0.0, 0.0);
        setPlanes(0.0);
    }
    Point3 world(const Point3& local) { return t.tree.abutment->localToWorldPoint(local, false); }
    // Contact point 1 on the right, 2 on the left, both shifted along x, at depths z.
    void setContacts(double shift, double leftDepth, double rightDepth)
    {
        *boxFeature->pointList("contact points") = {world(Point3(mR.x + 0.9 + shift, mR.y, rightDepth)),
                                                    world(Point3(mL.x - 0.9 + shift, mL.y, leftDepth))};
    }
    // Both contact planes through the tooth axis direction turned by tilt (degrees) about z.
    void setPlanes(double tilt)
    {
        const double r = tilt * kMdPi / 180.0;
        for (const char* name : {"left contact plane", "right contact plane"})
        {
            const double x = std::string(name) == "left contact plane" ? mL.x - 1.0 : mR.x + 1.0;
            *boxFeature->pointList(name) = {world(Point3(x, 0.0, 0.0)),
                                            world(Point3(x + std::sin(r), -std::cos(r), 0.0)),
                                            world(Point3(x, 0.0, 1.0))};
        }
    }
    std::vector<double> solve(KTV::ToothPartComp* part)
    {
        const KTV::OptWeightConfig weights("Crown.Default", 1.0);
        KTV::MDAngle rule(1, &weights, false, 0.0);
        rule.init(part, nullptr);
        rule.solve();
        return rule.penalties;
    }
    int tooth;
    KTV::test::AbutmentTooth t{tooth};
    KTV::Dfd2Features features;
    KTV::FeatureBox* boxFeature = nullptr;
    KTV::Dfd2OutputComp* output = nullptr; // owned by the case
    KTV::AdjacentToothComp* neighbours[2]{};
    Point3 mL;
    Point3 mR;
};

TEST(MDAngle, CentresTheMarginBetweenContactsAndRootsAndAlignsWithTheNeighbours)
{
    const double tan5 = std::tan(5.0 * kMdPi / 180.0);
    struct Row
    {
        const char* what;
        double shift;
        double leftDepth;
        double rightDepth;
        double tilt;
        std::vector<double> expected;
    };
    for (const Row& row : {
             Row{"centred and aligned", 0.0, 0.0, 0.0, 0.0, {0.0, 0.0, 0.0}},
             // dL = 0.6, dR = 1.2: contacts differ by 0.6, the roots by 0.
             Row{"contacts shifted 0.3 right", 0.3, 0.0, 0.0, 0.0, {6.0, 6.0, 0.0}},
             // Only depths towards +z compensate.
             Row{"left contact 2 mm lingual",
                 0.0,
                 2.0,
                 -3.0,
                 0.0,
                 {10.0 * 2.0 * tan5, 10.0 * 2.0 * tan5, 0.0}},
             Row{"neighbour planes tilted 7 degrees", 0.0, 0.0, 0.0, 7.0, {0.0, 0.0, 7.0}},
         })
    {
        SCOPED_TRACE(row.what);
        CentringCase c;
        c.setContacts(row.shift, row.leftDepth, row.rightDepth);
        c.setPlanes(row.tilt);
        for (KTV::ToothPartComp* part :
             {static_cast<KTV::ToothPartComp*>(c.t.tree.crown), static_cast<KTV::ToothPartComp*>(c.t.margin)})
        {
            const std::vector<double> values = c.solve(part);
            ASSERT_EQ(values.size(), row.expected.size());
            for (std::size_t i = 0; i < values.size(); ++i)
                EXPECT_NEAR(values[i], row.expected[i], 1e-6) << i;
        }
    }
}

TEST(MDAngle, RootsAndNeighbourCrownsAndMissingInputs)
{
    {
        // The left root 0.5 mm nearer: the roots differ by -0.5, the contacts by 0.
        CentringCase c;
        KTV::PointMatrix grid(1, 1);
        grid.getPoint(0, 0) = c.world(Point3(c.mL.x - 1.5, c.mL.y, c.mL.z));
        c.neighbours[1]->setGrid(grid);
        const std::vector<double> values = c.solve(c.t.tree.crown);
        ASSERT_EQ(values.size(), 3u);
        EXPECT_NEAR(values[0], 0.0, 1e-9);
        EXPECT_NEAR(values[1], 5.0, 1e-6);
    }
    {
        CentringCase c;
        *c.boxFeature->pointList("contact points") = {c.world(Point3(0, 0, 0))};
        EXPECT_TRUE(c.solve(c.t.tree.crown).empty());
    }
    {
        CentringCase c;
        c.output->removeChild(c.neighbours[0]);
        delete c.neighbours[0];
        EXPECT_TRUE(c.solve(c.t.tree.crown).empty());
    }
    {
        // A crown on the next tooth: the gap is no single-tooth gap.
        CentringCase c;
        KTV::test::addCrown(c.t.tree, 20, nullptr);
        EXPECT_TRUE(c.solve(c.t.tree.crown).empty());
        EXPECT_TRUE(c.solve(c.t.margin).empty());
    }
}

} // namespace
