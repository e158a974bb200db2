/*
 * Checks when the rule computes a crown's distance map, using the crown's valid flag as the
 * visible result. A solve does work only while the global heat map flag is on, and it needs a gap
 * output in the tree to measure against. After that it computes again only if the crown model has
 * changed. A cemented crown sharing the model is marked along with the crown; without one, a
 * setting decides whether the crown is mapped.
 */
#include "design/constraints/CrownDistanceMap.h"

#include "components/crowns/CementedCrownComp.h"
#include "components/outputs/Dfd2OutputComp.h"
#include "components/teeth/AdjacentToothComp.h"
#include "design/constraints/crown/tests/CrownRuleFixture.h"
#include "design/features/Dfd2Features.h"
#include "editor/bus/DesignFlags.h"
#include "geometry/tests/LogCapture.h"
#include "geometry/vocabulary/PointMatrix.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace distance_map_checks
{

using KTV::Point3;

// Tooth 19's statistical crown with a gap output holding one adjacent tooth (side 1) and, when
// asked, the unit's cement-retained crown sharing the model.
struct MapTooth
{
    explicit MapTooth(bool withOutput, bool withCemented = false) : tooth(19), features(10003206)
    {
        if (withOutput)
        {
            // The output keeps company with the features member of this struct, passed by address,
            // and must sit under the root for the rule to find it.
            output = new KTV::Dfd2OutputComp("Dfd2Output", tooth.tree.id, 0, &features, 1);
            output->setTeeth({19});
            tooth.tree.root->addChild(output);
            // A flat square patch at x = 5, reaching from -20 to 20 in y and z, stands in for the
            // neighbour's surface.
            KTV::PointMatrix grid(2, 2);
            grid.getPoint(0, 0) = Point3(5.0, -20.0, -20.0);
            grid.getPoint(0, 1) = Point3(5.0, -20.0, 20.0);
            grid.getPoint(1, 0) = Point3(5.0, 20.0, -20.0);
            grid.getPoint(1, 1) = Point3(5.0, 20.0, 20.0);
            auto* adjacent = new KTV::AdjacentToothComp("AdjacentTeeth", tooth.tree.id, 0, grid);
            adjacent->setSide(1);
            output->addChild(adjacent);
        }
        if (withCemented)
        {
            cemented = new KTV::CementedCrownComp("CementedCrown", tooth.tree.id, 19, tooth.model);
            tooth.tree.unit->addChild(cemented);
        }
    }
    // The flag is global, so a test that leaves it on would change what later rules do.
    ~MapTooth() { KTV::crownHeatMapShown = false; }

    KTV::test::StatisticalCrownTooth tooth;
    KTV::Dfd2Features features;
    KTV::Dfd2OutputComp* output = nullptr;
    KTV::CementedCrownComp* cemented = nullptr;
};

TEST(CrownDistanceMap, NamedByIndexAndSolvedOnlyWhileTheHeatMapShows)
{
    const char* names[3] = {"CrownDistanceMap", "CementedCrownDistanceMap", "TempCrownDistanceMap"};
    for (int i = 0; i < 3; ++i)
    {
        KTV::CrownDistanceMap rule(i);
        EXPECT_EQ(rule.name, names[i]);
        EXPECT_FALSE(rule.allowDuplicate());
        // The flag is switched after the rule was built, which shows that needsSolve reads it on
        // each call. It has to be cleared here because the previous round left it on.
        KTV::crownHeatMapShown = false;
        EXPECT_FALSE(rule.needsSolve());
        KTV::crownHeatMapShown = true;
        EXPECT_TRUE(rule.needsSolve());
    }
    KTV::crownHeatMapShown = false;
}

TEST(CrownDistanceMap, WithoutAFeatureOutputThePreparationFailsWithAWarning)
{
    MapTooth map(false);
    KTV::crownHeatMapShown = true;
    // Capturing starts before the rule exists, so the warning is caught whether init or solve
    // sends it.
    KTV::test::LogCapture log("morvane.zpr.constraints.crowndistancemap");
    KTV::CrownDistanceMap rule(0);
    rule.init(map.tooth.tree.crown, map.tooth.tree.crown);
    rule.solve();
    const std::vector<std::string> warnings = log.messagesAt("WARN");
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0], "Fail to initialize CrownDistanceMap constraint");
    EXPECT_FALSE(map.tooth.tree.crown->isDistanceMapValid());
}

TEST(CrownDistanceMap, CrownMapIsComputedWhenTheModelChangedAndMarksTheCementedCrown)
{
    MapTooth map(true, true);
    KTV::CrownComp* crown = map.tooth.tree.crown;
    KTV::CrownDistanceMap rule(0);
    rule.init(crown, crown);
    // Heat map off: nothing.
    rule.solve();
    EXPECT_FALSE(crown->isDistanceMapValid());
    // On: one side has an adjacent tooth, the other side and the opposing teeth are missing.
    KTV::crownHeatMapShown = true;
    rule.solve();
    EXPECT_TRUE(crown->isDistanceMapValid());
    // The rule was bound to the crown alone, yet the cemented crown is marked valid too.
    EXPECT_TRUE(map.cemented->isDistanceMapValid());
    EXPECT_FALSE(crown->getDistanceMapCopy().empty());
    // Unchanged model: not computed again.
    crown->setDistanceMapValid(false);
    // The flag was cleared by hand, so a new computation would set it again. That it stays false
    // shows that the model decides, not the flag.
    rule.solve();
    EXPECT_FALSE(crown->isDistanceMapValid());
    // A changed model is.
    KTV::test::scaleAlongX(*map.tooth.model, 1.1);
    rule.solve();
    EXPECT_TRUE(crown->isDistanceMapValid());
}

TEST(CrownDistanceMap, CrownWithoutCementedCrownMapsOnlyWhenAskedForTheVirtualCrown)
{
    for (const char* virtualCrown : {"no", "yes"})
    {
        KTV::test::addSetting("CrownUi", "EnableHeatMapOnVirtualCrownOnFullContourDovren", virtualCrown);
        // Built anew in each round, so no valid map is carried over from the round before.
        MapTooth map(true, false);
        KTV::crownHeatMapShown = true;
        KTV::CrownDistanceMap rule(0);
        rule.init(map.tooth.tree.crown, map.tooth.tree.crown);
        rule.solve();
        EXPECT_EQ(map.tooth.tree.crown->isDistanceMapValid(), std::string(virtualCrown) == "yes");
    }
    // The setting outlives the loop, whose last round left it at "yes".
    KTV::test::addSetting("CrownUi", "EnableHeatMapOnVirtualCrownOnFullContourDovren", "no");
}

} // namespace distance_map_checks
