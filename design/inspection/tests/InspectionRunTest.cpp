// The inspection run over a real case tree: a case root with its report component and cast-feature
// outputs, a tooth unit with abutment, crown and margin, the inspection tool below the abutment.
// The fixture has no cast features and a default preference (subgingival margin, full anatomical
// dimensions: no blanching rays, no automation options for the margin width items): the margin depth
// items are Unmeasurable, the margin heights disabled, the margin clearances disabled (no neighbour
// teeth, no neighbour records), the lateral clearances likewise, the cusp angle and shoulder widths disabled
// (no rules in the solver), the core and shape items measured from the abutment, every other enabled item
// unmeasured.
#include "components/abutments/AbutmentComp.h"
#include "components/abutments/ConusAbutmentComp.h"
#include "components/abutments/TitaniumAbutmentComp.h"
#include "components/crowns/AnteriorComp.h"
#include "components/outputs/Dfd2OutputComp.h"
#include "components/outputs/InspectionReportComp.h"
#include "components/outputs/QuorvaneCaseComp.h"
#include "components/teeth/AdjacentToothComp.h"
#include "components/teeth/MarginComp.h"
#include "components/teeth/SoftTissueComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "data/inspection/InspectionResult.h"
#include "data/inspection/InspectionTool.h"
#include "data/records/Preference.h"
#include "design/inspection/InspectionToolComp.h"

#include "InspectionCheckFixture.h"
#include "data/tests/support/OrderFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{
using namespace KTV;

const brandel::CaseId kCase(31);

// The case tree of one tooth; the parts a test leaves out are not made.
struct CaseTree
{
    CaseTree(int tooth, bool conus, bool withCrown, bool withOutputs)
    {
        unit = new ToothUnitComp("ToothUnit", kCase, tooth);
        root.addChild(unit);
        abutment = conus ? static_cast<AbutmentComp*>(new ConusAbutmentComp("Abutment", kCase, tooth))
                         : new TitaniumAbutmentComp("Abutment", kCase, tooth, false);
        unit->addChild(abutment);
        tool = new InspectionToolComp("InspectionTool", kCase, tooth);
        abutment->addChild(tool);
        unit->addChild(new MarginComp("Margin", kCase, tooth));
        if (withCrown)
            unit->addChild(new AnteriorComp("Crown", kCase, tooth));
        root.addChild(new InspectionReportComp("Inspection Report", kCase, 0));
        if (!withOutputs)
            return;
        auto* cast = new Dfd2OutputComp("Dfd2Output", kCase, 0, nullptr, 0);
        cast->setArchCode(tooth <= 16 ? 101 : 102);
        root.addChild(cast);
        auto* gap = new Dfd2OutputComp("Dfd2Output", kCase, 0, nullptr, 1);
        gap->setTeeth({tooth});
        root.addChild(gap);
    }
    QuorvaneCaseComp root{kCase, 0};
    ToothUnitComp* unit = nullptr;
    AbutmentComp* abutment = nullptr;
    InspectionToolComp* tool = nullptr;
};

std::set<int> enabledItems(const InspectionResult& result)
{
    std::set<int> ids;
    for (const auto& entry : result)
        if (entry.second.enabled)
            ids.insert(entry.first);
    return ids;
}

std::set<int> allItemsBut(std::set<int> left)
{
    std::set<int> ids;
    for (int id = 0; id < 50; ++id)
        if (!left.count(id))
            ids.insert(id);
    return ids;
}

class InspectionRunTest : public KTV::test::InspectionCheckTest
{
protected:
    void SetUp() override
    {
        InspectionCheckTest::SetUp();
        useCriteria(KTV::test::allCheckCriteria());
    }
    void TearDown() override
    {
        InspectionToolComp::s_inspectionMode = 2;
        InspectionCheckTest::TearDown();
    }
};

TEST_F(InspectionRunTest, EarlyExitsReportTheirWordsAndChangeNoItem)
{
    const struct
    {
        bool withCrown, withOutputs;
        const char* message;
    } cases[] = {
        {false, true, "Margin, crown or abutment is invalid."},
        {true, false, "DFD2 information is not available. Could not proceed inspection."},
    };
    for (const auto& c : cases)
    {
        CaseTree tree(8, false, c.withCrown, c.withOutputs);
        InspectionResult& own = tree.tool->getResult();
        own.setValue(23, 4.5);
        own.setEnabled(3, false);
        own.setStatus(5, InspectionStatus::Unachievable);
        InspectionResult* result = tree.tool->inspect();
        ASSERT_EQ(result, &own);
        EXPECT_EQ(result->message, c.message);
        EXPECT_EQ(result->getValue(23), 4.5);
        EXPECT_FALSE(result->isEnabled(3));
        EXPECT_EQ(result->getItem(5).status, InspectionStatus::Unachievable);
    }
}

TEST_F(InspectionRunTest, ToothKindDecidesTheDisabledItems)
{
    const struct
    {
        int tooth;
        bool conus;
        std::set<int> enabled;
    } cases[] = {
        {3, false, allItemsBut({4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 16, 17,
                                20, 21, 33, 36, 37, 38, 39, 46, 47, 48, 49})}, // posterior
        {19, false, allItemsBut({4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 16, 17,
                                 20, 21, 33, 36, 37, 38, 39, 46, 47, 48, 49})}, // posterior, lower arch
        {8, false, allItemsBut({4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15,
                                20, 21, 33, 36, 37, 38, 39, 46, 47, 48, 49})}, // anterior
        {8, true, {15, 18, 19, 46, 47, 48, 49}},
    };
    for (const auto& c : cases)
    {
        CaseTree tree(c.tooth, c.conus, true, true);
        InspectionResult* result = tree.tool->inspect();
        EXPECT_EQ(result->message, "") << c.tooth;
        EXPECT_EQ(enabledItems(*result), c.enabled) << c.tooth << " conus " << c.conus;
        // The core and shape items are measured from the abutment alone.
        const std::set<int> fromAbutment =
            c.conus ? std::set<int>{} : std::set<int>{22, 23, 24, 25, 26, 28, 34, 35, 40};
        for (const auto& entry : *result)
        {
            EXPECT_EQ(entry.second.value == -9999.0, !fromAbutment.count(entry.first)) << entry.first;
            if (c.conus && !entry.second.enabled)
            {
                EXPECT_EQ(entry.second.status, InspectionStatus::Inapplicable) << entry.first;
            }
        }
        EXPECT_EQ(result->getItem(15).computeStatus(), InspectionStatus::Unmeasurable);
    }
}

// A run resets the values alone: what earlier runs' checks left (a disabled flag, a stored
// Unmeasurable or Unachievable status with its comment, an acceptance) stays and still decides.
TEST_F(InspectionRunTest, LaterRunsResetOnlyTheValues)
{
    CaseTree tree(3, false, true, true);
    InspectionResult& own = tree.tool->getResult();
    tree.tool->inspect();
    // What an earlier run's checks could have left behind on items this run's checks leave alone.
    own.setStatus(27, InspectionStatus::Unachievable);
    own.setComment(27, "Screw head exposure limited by the implant");
    own.setStatus(25, InspectionStatus::Unmeasurable);
    own.setStatus(2, InspectionStatus::Accepted);
    own.setComment(2, "accepted by the designer");
    own.setValue(20, 2.5);
    own.setEnabled(22, false);
    InspectionResult* result = tree.tool->inspect();
    EXPECT_FALSE(result->isEnabled(22)) << "a disabled item stays disabled";
    EXPECT_FALSE(result->isEnabled(16));
    EXPECT_EQ(result->getItem(27).status, InspectionStatus::Unachievable);
    EXPECT_EQ(result->getItem(27).comment, "Screw head exposure limited by the implant");
    EXPECT_NE(result->getValue(25), -9999.0) << "the check wrote its value";
    EXPECT_EQ(result->getStatus(25), InspectionStatus::Unmeasurable) << "the stored status decides";
    EXPECT_EQ(result->getItem(2).status, InspectionStatus::Accepted);
    EXPECT_EQ(result->getItem(2).comment, "accepted by the designer");
    EXPECT_EQ(result->getValue(20), -9999.0);
}

TEST_F(InspectionRunTest, TwoRunsInARowGiveIdenticalResults)
{
    CaseTree tree(8, false, true, true);
    const InspectionResult first = *tree.tool->inspect();
    const InspectionResult& second = *tree.tool->inspect();
    ASSERT_EQ(first.items.size(), second.items.size());
    for (const auto& entry : first.items)
    {
        const InspectionItem& again = second.items.at(entry.first);
        EXPECT_EQ(entry.second.value, again.value) << entry.first;
        EXPECT_EQ(entry.second.enabled, again.enabled) << entry.first;
        EXPECT_EQ(entry.second.status, again.status) << entry.first;
        EXPECT_EQ(entry.second.comment, again.comment) << entry.first;
    }
    EXPECT_EQ(first.message, second.message);
}

// The crown and the cast-feature outputs a run needs beside the check fixture's tooth unit: the
// lower arch's output and a gap output of the teeth; the gap output is returned.
Dfd2OutputComp* addRunParts(KTV::test::CheckTree& tree, const std::vector<int>& gapTeeth)
{
    const int tooth = tree.abutment->getToothNumber();
    tree.unit->addChild(new AnteriorComp("Crown", brandel::CaseId(41), tooth));
    auto* cast = new Dfd2OutputComp("Dfd2Output", brandel::CaseId(41), 0, nullptr, 0);
    cast->setArchCode(tooth <= 16 ? 101 : 102);
    tree.root.addChild(cast);
    auto* gap = new Dfd2OutputComp("Dfd2Output", brandel::CaseId(41), 0, nullptr, 1);
    gap->setTeeth(gapTeeth);
    tree.root.addChild(gap);
    return gap;
}

// The check of a run marks what it finds on the case of that run; later runs keep the mark even
// when their case no longer gives the cause: items 0 to 3 marked Unmeasurable for want of soft
// tissue keep reporting it once the tissue is there, and an item a check disabled stays disabled
// when the reason goes away.
TEST_F(InspectionRunTest, StatusesAndDisabledFlagsOfAnEarlierRunOutliveTheirCause)
{
    KTV::test::CheckTree tree(19);
    Dfd2OutputComp* gap = addRunParts(tree, {19});
    Preference preference;
    preference.setMarginHeightOption(0); // "use_subgingival_depth": the depths, not the heights
    preference.setMarginWidthOption(0);
    tree.abutment->usePreference(preference);

    InspectionResult* result = tree.tool->inspect();
    ASSERT_EQ(result->message, "");
    for (int id = 0; id < 4; ++id)
    {
        EXPECT_EQ(result->getItem(id).status, InspectionStatus::Unmeasurable)
            << "no soft tissue, item " << id;
        EXPECT_FALSE(result->isEnabled(4 + id)) << "no heights for this placement, item " << 4 + id;
    }

    gap->addChild(new SoftTissueComp("SoftTissue", brandel::CaseId(41), 0, KTV::test::flatGrid(-1.0, 10.0)));
    result = tree.tool->inspect();
    for (int id = 0; id < 4; ++id)
    {
        EXPECT_NE(result->getValue(id), -9999.0) << "the depth is written, item " << id;
        EXPECT_EQ(result->getStatus(id), InspectionStatus::Unmeasurable)
            << "and the stored status decides, item " << id;
    }

    preference.setMarginHeightOption(2); // "as_close_to_interface_as_possible": the heights, not the depths
    tree.abutment->usePreference(preference);
    result = tree.tool->inspect();
    for (int id = 0; id < 4; ++id)
    {
        EXPECT_FALSE(result->isEnabled(id)) << "item " << id;
        EXPECT_NE(result->getValue(4 + id), -9999.0) << "the height is written, item " << 4 + id;
        EXPECT_FALSE(result->isEnabled(4 + id)) << "but the item stays disabled, item " << 4 + id;
    }

    preference.setMarginHeightOption(0);
    tree.abutment->usePreference(preference);
    result = tree.tool->inspect();
    for (int id = 0; id < 4; ++id)
        EXPECT_FALSE(result->isEnabled(id)) << "no check enables the depths again, item " << id;
}

// A wall of 21 by 21 points, 1 apart, across the direction at the distance from the case origin
// (the fixture's implant axis is the case's y axis).
PointMatrix wallAcross(const Vector3& direction, double distance)
{
    const Vector3 up(0.0, 1.0, 0.0);
    const Vector3 side = normalize(direction.cross(up));
    PointMatrix grid(21, 21);
    for (unsigned r = 0; r < 21; ++r)
        for (unsigned c = 0; c < 21; ++c)
            grid.getPoint(r, c) =
                Point3(direction * distance + up * (double(r) - 10.0) + side * (double(c) - 10.0));
    return grid;
}

// The gap's adjacent teeth bound the gap, not each of its teeth: only the first tooth of the gap
// measures towards adjacent tooth 0 (its lower-number side), only the last towards adjacent tooth 1.
TEST_F(InspectionRunTest, LateralClearanceReachesOnlyTheNeighboursAtTheEndsOfTheGap)
{
    const struct
    {
        int tooth;
        std::vector<int> gap;
        bool lowerSide, higherSide; // measured towards adjacent tooth 0, adjacent tooth 1
    } cases[] = {
        {19, {19, 20, 21}, true, false},
        {20, {19, 20, 21}, false, false},
        {21, {19, 20, 21}, false, true},
        {19, {19}, true, true},
    };
    for (const auto& c : cases)
    {
        const std::string row =
            "tooth " + std::to_string(c.tooth) + " of a gap of " + std::to_string(c.gap.size());
        KTV::test::CheckTree tree(c.tooth);
        Dfd2OutputComp* gap = addRunParts(tree, c.gap);
        // Adjacent tooth 0 on the abutment's lower-number side 5 away, adjacent tooth 1 on its
        // higher-number side 7 away.
        const Vector3 lower = normalize(tree.abutment->localToWorldDirection(Vector3(1.0, 0.0, 0.0), false));
        const double distances[2] = {5.0, 7.0};
        const Vector3 directions[2] = {lower, -lower};
        for (int k = 0; k < 2; ++k)
        {
            auto* adjacent = new AdjacentToothComp("AdjacentTooth", brandel::CaseId(41),
                                                   k == 0 ? c.gap.front() - 1 : c.gap.back() + 1,
                                                   wallAcross(directions[k], distances[k]));
            adjacent->setSide(k);
            gap->addChild(adjacent);
        }

        InspectionResult* result = tree.tool->inspect();
        ASSERT_EQ(result->message, "") << row;
        // Third quadrant: the lower-number side is distal (21), the higher-number side mesial (20).
        const int items[2] = {21, 20};
        const bool measured[2] = {c.lowerSide, c.higherSide};
        for (int k = 0; k < 2; ++k)
        {
            const int item = items[k];
            EXPECT_EQ(result->isEnabled(item), measured[k]) << row << ", item " << item;
            if (!measured[k])
            {
                EXPECT_EQ(result->getValue(item), -9999.0) << row << ", item " << item;
                continue;
            }
            // The unit frame is the case frame here: each shown sample's gap along the side to its wall.
            const auto& points = tree.tool->getTool()->getPoints();
            ASSERT_EQ(points.count(item), 1u) << row << ", item " << item;
            double expected = 1e300;
            for (const Point3& p : points.at(item))
                expected = std::min(expected, distances[k] - directions[k].dot(p));
            EXPECT_NEAR(result->getValue(item), expected, 1e-6) << row << ", item " << item;
        }
    }
}

TEST_F(InspectionRunTest, AnUndefinedModeReachesTheCaller)
{
    CaseTree tree(8, false, true, true);
    InspectionToolComp::s_inspectionMode = 3;
    try
    {
        tree.tool->inspect();
        ADD_FAILURE() << "no exception";
    }
    catch (const std::runtime_error& e)
    {
        EXPECT_STREQ(e.what(), "Undefined inspection mode");
    }
    EXPECT_FALSE(tree.tool->getResult().isEnabled(46)) << "the items before the mode test are written";
    EXPECT_TRUE(tree.tool->getResult().isEnabled(14)) << "nothing after it";
}

} // namespace
