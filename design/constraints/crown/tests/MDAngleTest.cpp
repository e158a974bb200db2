// The mesial-distal tilt rule's weights and its opposing occlusal plane term.
#include "design/constraints/crown/MDAngle.h"
#include "components/outputs/Dfd2OutputComp.h"
#include "components/teeth/AdjacentToothComp.h"
#include "design/constraints/OptWeightConfig.h"
#include "design/constraints/crown/tests/CrownRuleFixture.h"
#include "design/constraints/tests/AbutmentTooth.h"
#include "design/features/Dfd2Features.h"
#include "design/features/FeatureArch.h"
#include "design/features/FeatureOpposingOcclusalPlane.h"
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
