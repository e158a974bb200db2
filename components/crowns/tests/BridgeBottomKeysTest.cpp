/*
 * Tests how setBridgeBottomParameter() edits the bottom control points and extents in a cemented
 * crown's solid. The checks seed known lists, send a command and compare the outcome with an
 * expected copy, along with the modified and built marks. The fixture hangs a unit crown and a
 * cemented crown under one tooth unit, so a command sent to the unit crown can be seen to land in
 * the cemented crown's solid. A separate test without a cemented crown shows that the same kinds
 * of command then leave the checked state as it was.
 */
#include "components/commands/UpdateExpressionCmd.h"
#include "components/commands/update/UpdateExpressionCmdEx.h"
#include "components/crowns/CementedCrownComp.h"
#include "components/crowns/CrownComp.h"
#include "components/outputs/QuorvaneCaseComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "data/records/CrownBottomParameters.h"
#include "design/lsmcrown/LSMCrown.h"
#include "design/solids/CementedCrownSolid.h"
#include "tools/fixtures/LsmTemplates.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace
{

using KTV::CrownBottomParameters;
using KTV::Point3;
using Lists = std::vector<std::vector<Point3>>; // facial, lingual, left, right

// PointKey::list and seedLists() index by this same order, so the three must change together.
Lists listsOf(const CrownBottomParameters& b)
{
    return {b.getFacialControlPoints(), b.getLingualControlPoints(), b.getLeftControlPoints(),
            b.getRightControlPoints()};
}

// Three points per list, every coordinate distinct.
Lists seedLists()
{
    Lists lists;
    for (int l = 0; l < 4; ++l)
    {
        std::vector<Point3> points;
        // The tens digit tells the list, the units digit the point and the decimal the axis: list
        // 2, point 1 is (21.1, 21.2, 21.3). A value that lands in the wrong place can be traced
        // back from its digits.
        for (int i = 0; i < 3; ++i)
            points.emplace_back(10.0 * l + i + 0.1, 10.0 * l + i + 0.2, 10.0 * l + i + 0.3);
        lists.push_back(points);
    }
    return lists;
}

void expectLists(const Lists& actual, const Lists& expected)
{
    // The size checks are fatal because the loops index both sides. ASSERT_EQ leaves only this
    // helper; the calling test goes on.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t l = 0; l < expected.size(); ++l)
    {
        ASSERT_EQ(actual[l].size(), expected[l].size()) << "list " << l;
        for (std::size_t i = 0; i < expected[l].size(); ++i)
            for (int a = 0; a < 3; ++a)
                EXPECT_NEAR(actual[l][i][a], expected[l][i][a], 1e-12)
                    << "list " << l << " point " << i << " axis " << a;
    }
}

// A tooth unit below a case root with its own crown and a cemented crown; the tree owns them.
class BridgeBottomKeys : public ::testing::Test
{
protected:
    BridgeBottomKeys()
    {
        KTV::fixtures::writeArchTemplates(m_data.acm());
        auto* unit = new KTV::ToothUnitComp("ToothUnit", brandel::CaseId(7), 14);
        m_root.addChild(unit);
        m_unitCrown = new KTV::CrownComp("UnitCrown", brandel::CaseId(7), 14);
        unit->addChild(m_unitCrown);
        m_cemented = new KTV::CementedCrownComp("Crown", brandel::CaseId(7), 14, nullptr);
        unit->addChild(m_cemented);
    }

    // This is the crown inside the cemented crown's solid, not m_unitCrown. The pointers are
    // followed without a null test, so the fixture depends on the component having a solid with a
    // crown although it was built with a null model.
    KTV::LSMCrown& crown() { return *m_cemented->getSolid()->crown; }
    CrownBottomParameters& bottom() { return crown().bottomParameters; }

    // Seeds the lists and clears the marks an edit sets.
    void seed()
    {
        const Lists lists = seedLists();
        bottom().setFacialControlPoints(lists[0]);
        bottom().setLingualControlPoints(lists[1]);
        bottom().setLeftControlPoints(lists[2]);
        bottom().setRightControlPoints(lists[3]);
        // The extent test sends 0.55 again to show that an equal value counts as no change.
        bottom().setBridgeToothBottomExtentFacial(0.55);
        bottom().setBridgeToothBottomExtentLingual(0.55);
        // Cleared after the setters, so that a mark seen later comes from the command under test
        // and not from the seeding.
        bottom().setModified(false);
        crown().bottomBuilt = true;
    }

    // Declared before the tree, so the data folder is set up first and outlives the components.
    KTV::fixtures::DataRoot m_data{"bridge-bottom"};
    KTV::QuorvaneCaseComp m_root{brandel::CaseId(7), 0};
    KTV::CrownComp* m_unitCrown = nullptr;
    KTV::CementedCrownComp* m_cemented = nullptr;
};

// A key, the list and point it addresses and the coordinate it sets.
struct PointKey
{
    const char* key;
    int list; // index into Lists
    // Index into the three seeded points: 1 is the second to last, 2 the last.
    int point;
    // 0 is x, 1 is y and 2 is z.
    int axis;
};

const std::vector<PointKey>& pointKeys()
{
    // The table follows a pattern: height sets y, depth sets z, and width sets z on the facial and
    // lingual lists but x on the left and right ones. A name with "center" addresses the last
    // point, the others the second to last.
    static const std::vector<PointKey> keys{
        {"crown.bottom_height_facial", 0, 1, 1},        {"crown.bottom_height_lingual", 1, 1, 1},
        {"crown.bottom_height_left", 2, 1, 1},          {"crown.bottom_height_right", 3, 1, 1},
        {"crown.bottom_height_center_facial", 0, 2, 1}, {"crown.bottom_height_center_lingual", 1, 2, 1},
        {"crown.bottom_width_facial", 0, 1, 2},         {"crown.bottom_width_lingual", 1, 1, 2},
        {"crown.bottom_width_left", 2, 1, 0},           {"crown.bottom_width_right", 3, 1, 0},
        {"crown.bottom_width_center_facial", 0, 2, 2},  {"crown.bottom_width_center_lingual", 1, 2, 2},
        {"crown.bottom_depth_left", 2, 1, 2},           {"crown.bottom_depth_right", 3, 1, 2},
    };
    return keys;
}

} // namespace

TEST_F(BridgeBottomKeys, AbsoluteKeySetsOneCoordinateOfOnePointAndMarksTheCrown)
{
    // Sent to the unit's own crown and to the cemented crown itself: both edit the cemented solid's crown.
    for (KTV::CrownComp* receiver : {m_unitCrown, static_cast<KTV::CrownComp*>(m_cemented)})
        for (const PointKey& k : pointKeys())
        {
            SCOPED_TRACE(k.key);
            // Seeded again for each key, because the previous edit left -7.5 in a list and changed
            // the marks.
            seed();
            KTV::UpdateExpressionCmd command({}, k.key, -7.5);
            receiver->setBridgeBottomParameter(command);
            Lists expected = seedLists();
            // For "crown.bottom_width_left" this turns the x of list 2, point 1 from 21.1 into
            // -7.5. The seeded coordinates are all positive, so the new value cannot be mistaken
            // for one of them, and comparing all four lists also catches an edit that touched a
            // neighbour.
            expected[k.list][k.point][k.axis] = -7.5;
            expectLists(listsOf(bottom()), expected);
            EXPECT_TRUE(bottom().isModified());
            EXPECT_FALSE(crown().bottomBuilt);
            EXPECT_TRUE(crown().needsUpdate());
            EXPECT_TRUE(m_cemented->getSolid()->needsUpdate());
        }
}

// The command carries a target value, not a distance. The shift is that value minus the addressed
// coordinate, and it goes on the same axis of the last two points in all four lists, while the
// first points stay.
TEST_F(BridgeBottomKeys, RelativeKeyMovesTheLastTwoPointsOfEveryList)
{
    struct Case
    {
        const char* key;
        int axis; // the coordinate moved; -1: the relative form does not exist, the edit is absolute
        int list;
        int point;
    };
    const std::vector<Case> cases{
        {"crown.bottom_height_facial", 1, 0, 1}, {"crown.bottom_height_center_lingual", 1, 1, 2},
        {"crown.bottom_width_left", 0, 2, 1},    {"crown.bottom_width_center_facial", 2, 0, 2},
        {"crown.bottom_depth_right", -1, 3, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.key);
        seed();
        const Lists before = seedLists();
        // The -1 case still needs a coordinate to start from. The depth key addresses z, so 31.3
        // becomes 32.55 and nothing else moves.
        const int addressedAxis = c.axis < 0 ? 2 : c.axis;
        const double delta = 1.25;
        // For "crown.bottom_height_facial" the addressed y is 1.2, so 2.45 is sent. The y of
        // points 1 and 2 then rises by 1.25 in every list, for example from 21.2 to 22.45 on the
        // left.
        const double value = before[c.list][c.point][addressedAxis] + delta;
        // The last argument is flag B, set here to ask for the relative form.
        KTV::UpdateExpressionCmdEx command({}, c.key, value, Point3(), Point3(), 0, 1);
        m_unitCrown->setBridgeBottomParameter(command);
        Lists expected = before;
        if (c.axis < 0)
            expected[c.list][c.point][addressedAxis] = value;
        else
            for (auto& list : expected)
            {
                list[1][c.axis] += delta;
                list[2][c.axis] += delta;
            }
        expectLists(listsOf(bottom()), expected);
        EXPECT_TRUE(bottom().isModified());
        EXPECT_FALSE(crown().bottomBuilt);
    }

    // Without flag B a drag command edits absolutely.
    seed();
    // With the last two arguments swapped to 1 and 0, only the y of list 2, point 1 changes, from
    // 21.2 to 4.0.
    KTV::UpdateExpressionCmdEx command({}, "crown.bottom_height_left", 4.0, Point3(), Point3(), 1, 0);
    m_unitCrown->setBridgeBottomParameter(command);
    Lists expected = seedLists();
    expected[2][1].y = 4.0;
    expectLists(listsOf(bottom()), expected);
}

// Sending the value already stored must leave the modified mark clear and the built mark set, so
// that an edit without effect does not count as a change to the bottom.
TEST_F(BridgeBottomKeys, ExtentKeysMarkOnlyWhenTheValueDiffers)
{
    struct Case
    {
        const char* key;
        double value;
        bool changes;
    };
    for (const Case& c : std::vector<Case>{{"crown.bottom_extent_facial", 0.8, true},
                                           {"crown.bottom_extent_lingual", 0.9, true},
                                           {"crown.bottom_extent_facial", 0.55, false},
                                           {"crown.bottom_extent_lingual", 0.55, false}})
    {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.value));
        seed();
        KTV::UpdateExpressionCmd command({}, c.key, c.value);
        m_unitCrown->setBridgeBottomParameter(command);
        const bool facial = std::string(c.key) == "crown.bottom_extent_facial";
        // The extent not addressed has to keep 0.55, which shows that neither key writes the
        // other's field.
        EXPECT_DOUBLE_EQ(bottom().getBridgeToothBottomExtentFacial(), facial ? c.value : 0.55);
        EXPECT_DOUBLE_EQ(bottom().getBridgeToothBottomExtentLingual(), facial ? 0.55 : c.value);
        EXPECT_EQ(bottom().isModified(), c.changes);
        EXPECT_EQ(crown().bottomBuilt, !c.changes);
        expectLists(listsOf(bottom()), seedLists());
    }
}

TEST_F(BridgeBottomKeys, OtherKeysAndShortListsChangeNothing)
{
    seed();
    // "crown.height" is not a bottom key, so this method must ignore it without touching either
    // mark.
    KTV::UpdateExpressionCmd other({}, "crown.height", 3.0);
    m_unitCrown->setBridgeBottomParameter(other);
    EXPECT_FALSE(bottom().isModified());
    EXPECT_TRUE(crown().bottomBuilt);

    // A list with one point has no second-to-last point.
    seed();
    bottom().setLeftControlPoints({Point3(1.0, 2.0, 3.0)});
    // Cleared again after the extra setter, so that only the command could set it.
    bottom().setModified(false);
    KTV::UpdateExpressionCmd shortList({}, "crown.bottom_height_left", 9.0);
    m_unitCrown->setBridgeBottomParameter(shortList);
    EXPECT_EQ(bottom().getLeftControlPoints(), std::vector<Point3>{Point3(1.0, 2.0, 3.0)});
    EXPECT_FALSE(bottom().isModified());
    EXPECT_TRUE(crown().bottomBuilt);
}

// Without a cemented crown the keys have no bottom to edit: a crown's own statistical model keeps its
// bottom lists, extents and built mark, and the unit keeps its snapshot (crown record, transforms).
TEST(BridgeBottomKeysWithoutCementedCrown, UnitCrownAloneIsLeftAlone)
{
    KTV::QuorvaneCaseComp root(brandel::CaseId(7), 0);
    auto* unit = new KTV::ToothUnitComp("ToothUnit", brandel::CaseId(7), 14);
    root.addChild(unit);
    auto* crown = new KTV::CrownComp("UnitCrown", brandel::CaseId(7), 14);
    unit->addChild(crown);
    // This receiver stands outside the tree and has no unit at all, while the other one has a unit
    // without a cemented crown.
    KTV::CrownComp loose("Loose", brandel::CaseId(7), 14);

    for (KTV::CrownComp* receiver : {crown, &loose})
    {
        SCOPED_TRACE(receiver->getName());
        auto* model = new KTV::LSMCrown(14, 0, 0, true);
        receiver->setModel(model);
        receiver->setContactState(1); // known, so the snapshot measures nothing
        CrownBottomParameters& own = model->bottomParameters;
        const Lists lists = seedLists();
        own.setFacialControlPoints(lists[0]);
        own.setLingualControlPoints(lists[1]);
        own.setLeftControlPoints(lists[2]);
        own.setRightControlPoints(lists[3]);
        own.setBridgeToothBottomExtentFacial(0.55);
        own.setBridgeToothBottomExtentLingual(0.55);
        own.setModified(false);
        model->bottomBuilt = true;
        // Called once the model and contact state are in place, so that
        // parametersModifiedSinceLoading() below reflects only what the commands do.
        receiver->rememberLoadedParameters();
        // This is a copy, whereas own is a reference into the live model; the comparison after
        // each command needs both.
        const CrownBottomParameters ownBefore = own;
        const KTV::CrownParameters recordBefore = receiver->getAnatomicalCrownParameters();
        KTV::ToothUnitParameters unitBefore;
        unit->getToothUnitParameters(unitBefore);

        // Seventeen commands are collected: the fourteen point keys, one relative edit and the two
        // extents. Targets() is written out because make_unique cannot forward a bare {}.
        std::vector<std::unique_ptr<KTV::UpdateExpressionCmd>> commands;
        for (const PointKey& k : pointKeys())
            commands.push_back(
                std::make_unique<KTV::UpdateExpressionCmd>(KTV::UpdateExpressionCmd::Targets(), k.key, -7.5));
        commands.push_back(std::make_unique<KTV::UpdateExpressionCmdEx>(KTV::UpdateExpressionCmd::Targets(),
                                                                        "crown.bottom_height_facial", 4.0,
                                                                        Point3(), Point3(), 0, 1));
        commands.push_back(std::make_unique<KTV::UpdateExpressionCmd>(KTV::UpdateExpressionCmd::Targets(),
                                                                      "crown.bottom_extent_facial", 0.8));
        commands.push_back(std::make_unique<KTV::UpdateExpressionCmd>(KTV::UpdateExpressionCmd::Targets(),
                                                                      "crown.bottom_extent_lingual", 0.9));
        // Nothing is seeded again between commands, since none may change anything. A lasting
        // change first fails under the name of the command that made it.
        for (const auto& command : commands)
        {
            SCOPED_TRACE(command->getExpression());
            receiver->setBridgeBottomParameter(*command);
            expectLists(listsOf(own), lists);
            EXPECT_DOUBLE_EQ(own.getBridgeToothBottomExtentFacial(), 0.55);
            EXPECT_DOUBLE_EQ(own.getBridgeToothBottomExtentLingual(), 0.55);
            EXPECT_TRUE(own.equals(ownBefore));
            EXPECT_FALSE(own.isModified());
            EXPECT_TRUE(model->bottomBuilt);
            EXPECT_TRUE(receiver->getAnatomicalCrownParameters().equals(recordBefore));
            EXPECT_FALSE(receiver->parametersModifiedSinceLoading());
            KTV::ToothUnitParameters unitAfter;
            // The unit is also checked in the loose crown's round, where it has to stay untouched
            // as well.
            unit->getToothUnitParameters(unitAfter);
            EXPECT_TRUE(unitAfter.equals(unitBefore));
            EXPECT_FALSE(unit->needsResolve());
        }
    }
}
