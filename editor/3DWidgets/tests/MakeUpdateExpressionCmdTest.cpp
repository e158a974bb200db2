// The handle widgets' command builders: key, value, the tooth unit's snapshot, the drag points and
// the key flags, as the tooth unit's own builders make them.
#include "editor/3DWidgets/MakeUpdateExpressionCmd.h"
#include "components/commands/UpdateExpressionCmd.h"
#include "components/commands/update/UpdateExpressionCmdEx.h"
#include "components/crowns/AnteriorComp.h"
#include "components/outputs/QuorvaneCaseComp.h"
#include "components/teeth/MarginComp.h"
#include "components/teeth/ToothUnitComp.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{

// The smallest tree in which a snapshot can be recognised: a unit with a margin and a crown, where
// only the margin carries a marked value.
struct CommandUnitTree
{
    CommandUnitTree()
    {
        unit = new KTV::ToothUnitComp("ToothUnit", brandel::CaseId(4711), 8);
        root.addChild(unit);
        margin = new KTV::MarginComp("Margin", brandel::CaseId(4711), 8);
        unit->addChild(margin);
        crown = new KTV::AnteriorComp("Crown", brandel::CaseId(4711), 8);
        unit->addChild(crown);
        // 2.25 is the marker the tests look for in a command's parameters. It is exact in binary,
        // so it can be compared with EXPECT_EQ.
        margin->getParams().setHeightLeft(2.25);
    }
    KTV::QuorvaneCaseComp root{brandel::CaseId(4711), 0};
    KTV::ToothUnitComp* unit = nullptr;
    KTV::MarginComp* margin = nullptr;
    KTV::AnteriorComp* crown = nullptr;
};

} // namespace

TEST(MakeUpdateExpressionCmd, PlainCommandCarriesTheUnitSnapshotOfAnyPart)
{
    CommandUnitTree tree;
    // The casts give the list one element type, since the three parts have different classes. Unit
    // and crown hold no margin height of their own, so finding 2.25 for each shows that the
    // snapshot is taken from the unit, whichever part was passed.
    for (KTV::ToothPartComp* part :
         {static_cast<KTV::ToothPartComp*>(tree.unit), static_cast<KTV::ToothPartComp*>(tree.crown),
          static_cast<KTV::ToothPartComp*>(tree.margin)})
    {
        // The builder returns a raw pointer that the caller owns, hence the immediate wrap.
        std::unique_ptr<KTV::UpdateExpressionCmd> cmd(
            brandel::makeUpdateExpressionCmd(part, "crown.custom_morph_point", -0.75));
        EXPECT_TRUE(cmd->getTargets().empty());
        EXPECT_EQ(cmd->getExpression(), "crown.custom_morph_point");
        EXPECT_EQ(cmd->getValue(), -0.75);
        EXPECT_EQ(cmd->getParameters().marginParameters.getHeightLeft(), 2.25) << part->getName();
        // The plain builder must not return the drag variant, which would bring points and key
        // flags nobody supplied.
        EXPECT_EQ(dynamic_cast<KTV::UpdateExpressionCmdEx*>(cmd.get()), nullptr);
    }
}

TEST(MakeUpdateExpressionCmd, DragCommandMatchesTheUnitsOwnBuilder)
{
    CommandUnitTree tree;
    const KTV::Point3 handle(1.0, 2.0, 3.0), reference(-4.0, 5.0, 6.5);
    // Runs the four flag combinations, so swapped control and shift arguments would show up in the
    // two mixed cases.
    for (const bool control : {false, true})
        for (const bool shift : {false, true})
        {
            std::unique_ptr<KTV::UpdateExpressionCmdEx> ours(brandel::makeUpdateExpressionCmdEx(
                tree.unit, "crown.anatomical_shape", 1.5, handle, reference, control, shift));
            // The unit's own builder takes the flags as integers, so the booleans are converted to
            // 1 and 0 here.
            std::unique_ptr<KTV::UpdateExpressionCmdEx> unit(tree.unit->makeUpdateCommandEx(
                "crown.anatomical_shape", 1.5, handle, reference, control ? 1 : 0, shift ? 1 : 0));
            EXPECT_EQ(ours->getExpression(), unit->getExpression());
            EXPECT_EQ(ours->getValue(), unit->getValue());
            EXPECT_EQ(ours->getPoint1(), handle);
            EXPECT_EQ(ours->getPoint2(), reference);
            EXPECT_EQ(ours->isControl(), control);
            EXPECT_EQ(ours->isShift(), shift);
            EXPECT_EQ(ours->getParameters().marginParameters.getHeightLeft(),
                      unit->getParameters().marginParameters.getHeightLeft());
            EXPECT_TRUE(ours->getTargets().empty());
        }
}

TEST(MakeUpdateExpressionCmd, PartOutsideAUnitKeepsAnEmptySnapshot)
{
    // This margin has no parent unit. Its own 2.25 must not slip into the snapshot, which is
    // expected to equal a freshly constructed parameter set.
    KTV::MarginComp loose("Margin", brandel::CaseId(4711), 8);
    loose.getParams().setHeightLeft(2.25);
    std::unique_ptr<KTV::UpdateExpressionCmd> cmd(brandel::makeUpdateExpressionCmd(&loose, "width_fl", 4.5));
    EXPECT_EQ(cmd->getExpression(), "width_fl");
    EXPECT_EQ(cmd->getParameters().marginParameters.getHeightLeft(),
              KTV::ToothUnitParameters().marginParameters.getHeightLeft());
    // A null part is accepted as well: the command is still built and keeps its points and flags.
    std::unique_ptr<KTV::UpdateExpressionCmdEx> drag(brandel::makeUpdateExpressionCmdEx(
        nullptr, "lingual", 3.0, KTV::Point3(1.0, 0.0, 0.0), KTV::Point3(0.0, 2.0, 0.0), true, false));
    EXPECT_EQ(drag->getPoint2(), KTV::Point3(0.0, 2.0, 0.0));
    EXPECT_TRUE(drag->isControl());
}
