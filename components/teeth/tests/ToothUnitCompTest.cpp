/*
 * Exercises a tooth unit as the owner of its parts and of two transform sets, one for the abutment
 * and one for the crown. The first tests build a small tree in memory and check how the unit finds
 * its children, chooses the active margin and offset records, and takes and restores snapshots
 * that travel inside commands. ToothUnitStorage then runs the select and save commands against a
 * design pool, once for each storage back end. There the case-tooth id is the mark of a stored
 * set: it is -1 until a set is loaded or saved, and the new flag decides whether a save starts as
 * an insert or an update.
 */
#include "components/teeth/ToothUnitComp.h"
#include "components/abutments/TitaniumAbutmentComp.h"
#include "components/abutments/ToothRootSurfaceComp.h"
#include "components/commands/UpdateExpressionCmd.h"
#include "components/commands/update/SaveRecCmd.h"
#include "components/commands/update/SelectRecCmd.h"
#include "components/commands/update/UpdateExpressionCmdEx.h"
#include "components/crowns/AnteriorComp.h"
#include "components/crowns/CementedCrownComp.h"
#include "components/crowns/SRCrownComp.h"
#include "components/crowns/TempCrownComp.h"
#include "components/outputs/QuorvaneCaseComp.h"
#include "components/teeth/MarginComp.h"
#include "components/teeth/tests/DesignPoolTest.h"
#include "data/design/TransformParametersDAOFactory.h"
#include "data/design/TransformerDAOFactory.h"
#include "data/files/XmlCaseDAO.h"
#include "data/material/DetermineMaterial.h"
#include "design/lsmcrown/LSMCrown.h"
#include "design/models/Margin.h"
#include "design/solids/CementedCrownSolid.h"
#include "editor/bus/TypeIds.h"
#include "geometry/tests/LogCapture.h"
#include "services/DataPaths.h"
#include "tools/fixtures/LsmTemplates.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace
{

using KTV::ToothUnitComp;

const char* const kLogger = "morvane.zpr.components.toothunitcomp";
const brandel::CaseId kToothUnitCase(7);

using KTV::test::contains;

// A unit of tooth 8 under the case root with a margin and an anterior crown.
struct UnitTree
{
    UnitTree()
    {
        unit = new ToothUnitComp("ToothUnit", kToothUnitCase, 8);
        // Hanging the unit under the case root is what gives it a case item id; a unit without a
        // root reports -1.
        root.addChild(unit);
        margin = new KTV::MarginComp("Margin", kToothUnitCase, 8);
        unit->addChild(margin);
        crown = new KTV::AnteriorComp("Crown", kToothUnitCase, 8);
        unit->addChild(crown);
    }
    KTV::QuorvaneCaseComp root{kToothUnitCase, 0};
    ToothUnitComp* unit = nullptr;
    KTV::MarginComp* margin = nullptr;
    KTV::AnteriorComp* crown = nullptr;
};

} // namespace

// The lookups go by component type, and for a type that is absent they return null. The
// expectations on the bare tree come first, so each part added later shows which lookups it
// changes and which it leaves alone.
TEST(ToothUnitComp, ChildLookupsTestTypesOfDirectChildrenOnly)
{
    UnitTree tree;
    ToothUnitComp& unit = *tree.unit;
    EXPECT_EQ(unit.getCrown(), tree.crown);
    EXPECT_EQ(unit.getMarginComp(), tree.margin);
    EXPECT_EQ(unit.getSRCrown(), nullptr);
    EXPECT_EQ(unit.getCementedCrown(), nullptr);
    EXPECT_EQ(unit.getTempCrown(), nullptr);
    EXPECT_EQ(unit.getAbutment(), nullptr);
    EXPECT_EQ(unit.getEpsUi(), nullptr);

    auto* cemented = new KTV::CementedCrownComp("CementedCrown", kToothUnitCase, 8);
    auto* temporary = new KTV::TempCrownComp("TempCrown", kToothUnitCase, 8);
    // The temporary crown is added ahead of the cemented one on purpose for the check: if it
    // counted as cemented, the lookup would return it first.
    unit.addChild(temporary);
    unit.addChild(cemented);
    EXPECT_EQ(unit.getCementedCrown(), cemented) << "a temporary crown is no cemented crown";
    EXPECT_EQ(unit.getTempCrown(), temporary);
    EXPECT_EQ(unit.getSRCrown(), nullptr) << "a cemented crown is no screw-retained crown";
    EXPECT_EQ(unit.getCrown(), tree.crown) << "the first crown-class child";

    auto* abutment = new KTV::TitaniumAbutmentComp("Abutment", kToothUnitCase, 8, false);
    unit.addChild(abutment);
    EXPECT_EQ(unit.getAbutment(), abutment);
    // The unit hands out the abutment's own record and not a copy, so edits through this pointer
    // reach the abutment.
    EXPECT_EQ(unit.getAbutmentParametersOfUnit(), &abutment->getParams());

    // The numbers combine a part offset with the tooth: 200 + 8 is the crown and 400 + 8 the
    // margin. The nested margin of tooth 9 would be 409, but it sits one level too deep to be
    // found.
    EXPECT_EQ(unit.findByNumber(208), tree.crown);
    EXPECT_EQ(unit.findByNumber(408), tree.margin);
    auto* nested = new KTV::MarginComp("Nested", kToothUnitCase, 9);
    abutment->addChild(nested);
    EXPECT_EQ(unit.findByNumber(409), nullptr) << "a part under the abutment is not found through the unit";

    EXPECT_EQ(unit.getCaseItemId(), 7);
    ToothUnitComp alone("ToothUnit", kToothUnitCase, 3);
    EXPECT_EQ(alone.getCaseItemId(), -1);
    // A unit without its margin has no margin record or model to hand out.
    EXPECT_EQ(alone.getMarginParametersOfUnit(), nullptr);
    EXPECT_EQ(alone.getMarginModelOfUnit(), nullptr);
    EXPECT_EQ(unit.getMarginParametersOfUnit(), &tree.margin->getParams());
}

TEST(ToothUnitComp, ActiveMarginOfADovrenUnitWithARootSurfaceIsTheRootMargin)
{
    // Both conditions are needed for the root margin to be active; the second and third rows each
    // drop one of them and fall back to the unit's own margin.
    struct Case
    {
        const char* name;
        bool dovren;
        bool rootSurface;
        bool rootActive;
    };
    const std::vector<Case> cases{{"Dovren with a root surface", true, true, true},
                                  {"not Dovren", false, true, false},
                                  {"Dovren without a root surface", true, false, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        UnitTree tree;
        ToothUnitComp& unit = *tree.unit;
        KTV::ToothRootSurfaceComp* root = nullptr;
        if (c.rootSurface)
        {
            root = new KTV::ToothRootSurfaceComp("ToothRootSurface", kToothUnitCase, 8);
            unit.addChild(root);
        }
        // The answers are kept in static storage, so an earlier row or test could decide this one
        // unless they are cleared first.
        KTV::DetermineMaterial::clearAnswers();
        // The answer is stored under the unit's case item id, tooth and question, which is how the
        // unit can find it without asking a database.
        KTV::DetermineMaterial::storeAnswer(unit.getCaseItemId(), 8, KTV::DetermineMaterial::DovrenCrown,
                                            c.dovren);
        KTV::MarginParameters edited;
        edited.setHeightFacial(1.25);
        // The write has to land in exactly one of the two margins. The checks below look at the
        // chosen record and then make sure that the other one did not receive 1.25.
        unit.setActiveMarginParameters(edited);
        if (c.rootActive)
        {
            EXPECT_EQ(unit.getActiveMarginModel(), &root->getRootMargin());
            EXPECT_EQ(unit.getActiveMarginParameters(), &root->getRootMarginParameters());
            EXPECT_DOUBLE_EQ(root->getRootMarginParameters().getHeightFacial(), 1.25);
            EXPECT_NE(tree.margin->getParams().getHeightFacial(), 1.25);
        }
        else
        {
            EXPECT_EQ(unit.getActiveMarginModel(), tree.margin->getMarginModel());
            EXPECT_EQ(unit.getActiveMarginParameters(), &tree.margin->getParams());
            EXPECT_DOUBLE_EQ(tree.margin->getParams().getHeightFacial(), 1.25);
            // In the third row there is no root surface, and so no second record to compare.
            if (root)
            {
                EXPECT_NE(root->getRootMarginParameters().getHeightFacial(), 1.25);
            }
        }
    }
    // Leaves no stored answer behind for the tests that follow.
    KTV::DetermineMaterial::clearAnswers();
}

TEST(ToothUnitComp, OffsetRecordsComeFromTheScrewRetainedCrownFirst)
{
    // The cemented crowns' solids hold statistical crowns only where the shape data is found.
    KTV::fixtures::DataRoot data("unit-offsets");
    // The templates have to be written before any crown is made, because the solids take their
    // statistical crown when they are built.
    KTV::fixtures::writeArchTemplates(data.acm());
    UnitTree tree;
    ToothUnitComp& unit = *tree.unit;
    EXPECT_EQ(unit.getCrownOffsetParameters(), nullptr) << "the unit crown holds no offset record";
    EXPECT_EQ(unit.getTempCrownOffsetParameters(), nullptr);
    EXPECT_EQ(unit.getCementedCrownBottomParameters(), nullptr);

    auto* temporary = new KTV::TempCrownComp("TempCrown", kToothUnitCase, 8);
    unit.addChild(temporary);
    EXPECT_EQ(unit.getCrownOffsetParameters(), nullptr) << "a temporary crown is no cemented crown";
    // Pointers are compared throughout this test, since equal values would not show which crown a
    // record belongs to.
    EXPECT_EQ(unit.getTempCrownOffsetParameters(), &temporary->crownOffsetParameters());
    EXPECT_EQ(unit.getCementedCrownBottomParameters(), nullptr);

    auto* cemented = new KTV::CementedCrownComp("CementedCrown", kToothUnitCase, 8);
    unit.addChild(cemented);
    EXPECT_EQ(unit.getCrownOffsetParameters(), &cemented->crownOffsetParameters());
    EXPECT_EQ(unit.getTempCrownOffsetParameters(), &temporary->crownOffsetParameters());
    // The lines below reach through this pointer, so the test stops here if the solid has no
    // statistical crown.
    ASSERT_NE(cemented->getSolid()->crown, nullptr);
    EXPECT_EQ(unit.getCementedCrownBottomParameters(), &cemented->getSolid()->crown->bottomParameters);
    EXPECT_NE(unit.getCementedCrownBottomParameters(), &temporary->getSolid()->crown->bottomParameters);

    // Added last and still taken first: the type decides the choice, not the position among the
    // children. The bottom parameters keep coming from the cemented crown.
    auto* screwRetained = new KTV::SRCrownComp("SRCrown", kToothUnitCase, 8);
    unit.addChild(screwRetained);
    EXPECT_EQ(unit.getCrownOffsetParameters(), &screwRetained->crownOffsetParameters())
        << "the screw-retained crown is taken before an earlier cemented crown";
    EXPECT_EQ(unit.getCementedCrownBottomParameters(), &cemented->getSolid()->crown->bottomParameters);
}

TEST(ToothUnitComp, AllPartsValidUntilOnePartIsRedShifted)
{
    UnitTree tree;
    // A unit without parts counts as valid, since there is no part that could fail the check.
    ToothUnitComp empty("ToothUnit", kToothUnitCase, 9);
    EXPECT_TRUE(empty.allPartsValid());
    EXPECT_TRUE(tree.unit->allPartsValid());
    // Switching off the margin's shift flag is enough to make the whole unit invalid, although the
    // crown is untouched; switching it on again is enough to recover.
    tree.margin->setShiftActive(false);
    EXPECT_FALSE(tree.unit->allPartsValid());
    tree.margin->setShiftActive(true);
    EXPECT_TRUE(tree.unit->allPartsValid());
}

TEST(ToothUnitComp, NewUnitPassesTheFlagToItsParts)
{
    UnitTree tree;
    // Starts with false and then goes back to true, so both directions are seen to reach the
    // margin and the crown.
    tree.unit->setNew(false);
    EXPECT_FALSE(tree.unit->isNew());
    EXPECT_FALSE(tree.margin->isNew());
    EXPECT_FALSE(tree.crown->isNew());
    tree.unit->setNew(true);
    EXPECT_TRUE(tree.margin->isNew());
    EXPECT_TRUE(tree.crown->isNew());
}

TEST(ToothUnitComp, SnapshotRestoresTheUnitOnNullExpressionAndOnUndo)
{
    UnitTree tree;
    ToothUnitComp& unit = *tree.unit;
    tree.margin->getParams().setWidthFl(7.0);
    unit.getCrownTransformParameters().setCenterFl(0.3);
    unit.getAbutmentTransformParameters().setAngleMd(80.0);
    tree.crown->getAnatomicalCrownParameters().setFacialExtent(2.0);

    KTV::ToothUnitParameters snapshot;
    // Copies the values out of the parts. The edits made later must not change the snapshot, or
    // there would be nothing left to restore from.
    unit.getToothUnitParameters(snapshot);
    EXPECT_EQ(snapshot.marginParameters.getWidthFl(), 7.0);
    EXPECT_EQ(snapshot.crownTransform.getCenterFl(), 0.3);
    EXPECT_EQ(snapshot.abutmentTransform.getAngleMd(), 80.0);
    EXPECT_EQ(snapshot.crownParameters.getFacialExtent(), 2.0);
    // A margin has no transform set of its own in the snapshot; its entry repeats the abutment
    // angle of 80.
    EXPECT_EQ(snapshot.marginTransform.getAngleMd(), 80.0) << "the margin selects the abutment set";

    // Changes each of the four records that restored() looks at, so a restore that forgets one of
    // them is noticed.
    const auto edit = [&]
    {
        tree.margin->getParams().setWidthFl(5.0);
        unit.getCrownTransformParameters().setCenterFl(-1.0);
        unit.getAbutmentTransformParameters().setAngleMd(95.0);
        tree.crown->getAnatomicalCrownParameters().setFacialExtent(3.0);
    };
    // Exact comparison is fine here because the numbers are copied and never computed. The last
    // condition reads the margin model as well as the record, so a restore has to update both.
    const auto restored = [&]
    {
        return tree.margin->getParams().getWidthFl() == 7.0 &&
               unit.getCrownTransformParameters().getCenterFl() == 0.3 &&
               unit.getAbutmentTransformParameters().getAngleMd() == 80.0 &&
               tree.crown->getAnatomicalCrownParameters().getFacialExtent() == 2.0 &&
               tree.margin->getMarginModel()->parameters.getWidthFl() == 7.0;
    };

    edit();
    KTV::UpdateExpressionCmd other(KTV::Command::Targets(), "no_such_key", 1.0);
    other.setParameters(snapshot);
    // The command carries the snapshot too, but its expression is not "null", so the snapshot is
    // left unused.
    unit.handleEvent(other);
    EXPECT_FALSE(restored()) << "another expression only runs the normal handling";

    KTV::UpdateExpressionCmd restore(KTV::Command::Targets(), "null", 0.0);
    restore.setParameters(snapshot);
    // Marks the margin invalid beforehand, which makes the valid state after the restore a result
    // of the command and not a leftover.
    tree.margin->setShiftActive(false);
    unit.handleEvent(restore);
    EXPECT_TRUE(restored());
    EXPECT_TRUE(tree.margin->shiftValid());

    edit();
    // The same command that restored nothing when handled does restore when undone, because undo
    // does not look at the expression.
    unit.handleUndoEvent(other);
    EXPECT_TRUE(restored()) << "undoing any expression command restores";
    // Undo differs from the "null" command in this point: the values come back, but margin and
    // crown end up with their shift marked invalid.
    EXPECT_FALSE(tree.margin->shiftValid());
    EXPECT_FALSE(tree.crown->shiftValid());
}

TEST(ToothUnitComp, UpdateCommandsCarryTheSnapshot)
{
    UnitTree tree;
    tree.margin->getParams().setHeightLeft(2.25);
    // The caller owns the returned command. It holds the expression and value as given, names no
    // targets and takes its snapshot at this moment, with the left height at 2.25.
    std::unique_ptr<KTV::UpdateExpressionCmd> plain(tree.unit->makeUpdateCommand("width_fl", 4.5));
    EXPECT_TRUE(plain->getTargets().empty());
    EXPECT_EQ(plain->getExpression(), "width_fl");
    EXPECT_EQ(plain->getValue(), 4.5);
    KTV::ToothUnitParameters carried;
    EXPECT_EQ(ToothUnitComp::getCommandParameters(*plain, carried).marginParameters.getHeightLeft(), 2.25);

    // The last two arguments are the control and shift flags, in that order: 1 and 0 come back as
    // true and false.
    std::unique_ptr<KTV::UpdateExpressionCmdEx> drag(tree.unit->makeUpdateCommandEx(
        "lingual", 3.0, KTV::Point3(1.0, 0.0, 0.0), KTV::Point3(0.0, 2.0, 0.0), 1, 0));
    EXPECT_EQ(drag->getPoint2(), KTV::Point3(0.0, 2.0, 0.0));
    EXPECT_TRUE(drag->isControl());
    EXPECT_FALSE(drag->isShift());
    EXPECT_EQ(drag->getParameters().marginParameters.getHeightLeft(), 2.25);
}

TEST(ToothUnitComp, MarginHeightsGiveEightCommandsInOrder)
{
    UnitTree tree;
    tree.margin->getParams().setHeightFacial(1.25);
    tree.margin->getParams().setWidthMd(6.5);
    std::vector<KTV::UpdateExpressionCmd*> commands;
    // The call fills the vector with commands made on the heap, and they belong to the caller.
    tree.unit->computeMarginHeights(90.0, 90.0, commands);
    // The size has to be certain before the entries are read by index; otherwise commands[6] could
    // lie past the end.
    ASSERT_EQ(commands.size(), 8u);
    // Four heights, two centres and two widths. Index 0 is the facial height and index 6 the
    // mesio-distal width, the two values set at the top.
    const char* const keys[] = {"height_facial", "height_lingual", "height_left", "height_right",
                                "center_md",     "center_fl",      "width_md",    "width_fl"};
    for (std::size_t i = 0; i < commands.size(); ++i)
        EXPECT_EQ(commands[i]->getExpression(), keys[i]);
    // The upright placement keeps the margin where it is.
    EXPECT_NEAR(commands[0]->getValue(), 1.25, 1e-6);
    EXPECT_NEAR(commands[6]->getValue(), 6.5, 1e-6);
    // The vector holds raw pointers, so its own destruction would not free the commands.
    for (KTV::UpdateExpressionCmd* command : commands)
        delete command;
}

namespace
{

// The default design pool over the test's folder, XML or enciphered files.
class ToothUnitStorage : public KTV::test::DesignPoolTest
{
protected:
    void SetUp() override
    {
        // The base fixture prepares the folder and the pool, and has to run before the unit is
        // made.
        DesignPoolTest::SetUp();
        m_unit = new ToothUnitComp("ToothUnit", kToothUnitCase, 14);
        m_root.addChild(m_unit);
    }
    static KTV::Transformer shifted(double x)
    {
        KTV::Transformer t;
        // The 16 numbers are a 4 x 4 matrix stored by rows, so steps of 5 hit the diagonal at 0,
        // 5, 10 and 15. Index 3 is the end of the first row, the shift along x that the tests read
        // back as (0, 3).
        for (int i = 0; i < 4; ++i)
            t.m[5 * i] = 1.0;
        t.m[3] = x;
        return t;
    }
    // Stores a transformer and both transform sets of tooth 14 of case 7; the case-tooth entry
    // comes first, as the case open makes it.
    void store(double x, double crownCenterFl)
    {
        std::unique_ptr<KTV::TransformerDAO> transformers(KTV::TransformerDAOFactory::getDAO(""));
        ASSERT_TRUE(transformers);
        indexTooth(7, 14);
        // create reports failure with -1, and a test on missing data would prove nothing.
        ASSERT_NE(transformers->create(7, 14, shifted(x)), -1);
        std::unique_ptr<KTV::TransformParametersDAO> sets(KTV::TransformParametersDAOFactory::getDAO(""));
        KTV::TransformParameters abutment;
        abutment.setAngleFl(75.0);
        sets->create(7, 14, abutment);
        KTV::TransformParameters crown;
        crown.setCenterFl(crownCenterFl);
        // The abutment set is kept under the tooth number itself and the crown set under 200 more,
        // so tooth 14 uses 14 and 214.
        sets->create(7, 214, crown);
        // Drops what the writes left in memory, so that the following select has to read the
        // stored data.
        KTV::XmlCaseDAO::clearCache();
    }

    KTV::QuorvaneCaseComp m_root{kToothUnitCase, 0};
    ToothUnitComp* m_unit = nullptr;
};

INSTANTIATE_TEST_SUITE_P(BackEnds, ToothUnitStorage, KTV::test::designBackEnds(), KTV::test::backEndName);

} // namespace

TEST_P(ToothUnitStorage, SelectLoadsTheTransformerAndBothSetsStamped)
{
    store(2.5, 0.75);
    KTV::SelectRecCmd select;
    m_unit->dbselect(select);
    EXPECT_EQ(m_unit->getTransform()(0, 3), 2.5);
    EXPECT_EQ(m_unit->getAbutmentTransformParameters().getAngleFl(), 75.0);
    EXPECT_EQ(m_unit->getCrownTransformParameters().getCenterFl(), 0.75);
    // store() sets none of these stamps; the test expects them on both sets after the select,
    // together with a real case-tooth id.
    for (KTV::TransformParameters* set :
         {&m_unit->getAbutmentTransformParameters(), &m_unit->getCrownTransformParameters()})
    {
        EXPECT_EQ(set->getVersion(), "12.7.3-1");
        EXPECT_EQ(set->getOperation(), "ZPR6 Operation");
        EXPECT_EQ(set->getSite(), KTV::getComputerName());
        EXPECT_NE(set->getCaseToothId(), -1);
    }
    // The stamps are already on the sets here, and they must not count as a modification. The edit
    // in the next line has to.
    EXPECT_FALSE(m_unit->parametersModifiedSinceLoading());
    m_unit->getCrownTransformParameters().setCenterFl(1.0);
    EXPECT_TRUE(m_unit->parametersModifiedSinceLoading());
}

TEST_P(ToothUnitStorage, SelectionWithoutTheToothLoadsNothing)
{
    store(2.5, 0.75);
    // The selection names a transformer for tooth 3 alone, so the unit of tooth 14 has to skip its
    // load even though its records exist.
    auto selection = std::make_shared<KTV::RecordSelection>();
    selection->set(3, KTV::RecordSelection::Transformer, 1);
    KTV::SelectRecCmd select(KTV::Command::Targets(), selection);
    m_unit->dbselect(select);
    EXPECT_EQ(m_unit->getTransform()(0, 3), 0.0);
    // 90 degrees is the angle of an untouched set; the stored one has 75.
    EXPECT_EQ(m_unit->getAbutmentTransformParameters().getAngleFl(), 90.0);
    EXPECT_EQ(m_unit->getCrownTransformParameters().getCaseToothId(), -1);
}

TEST_P(ToothUnitStorage, AllZeroTransformerIsLoggedAndLeavesTheMatrix)
{
    // Nothing is stored in this test. The shift of 1.5 is there to show that a failed load does
    // not overwrite the matrix with zeros.
    m_unit->translateX(1.5);
    KTV::test::LogCapture log(kLogger);
    KTV::SelectRecCmd select;
    m_unit->dbselect(select);
    EXPECT_EQ(m_unit->getTransform()(0, 3), 1.5);
    // The whole list is compared, so a further error or a different order would fail as well.
    EXPECT_EQ(
        log.messagesAt("ERROR"),
        (std::vector<std::string>{"No transformer found: 7 14",
                                  "(ToothUnitComp::dbselect) ToothUnitComp::dbselect(), no transformer"}));
    EXPECT_EQ(m_unit->getAbutmentTransformParameters().getCaseToothId(), -1) << "nothing further loads";
}

TEST_P(ToothUnitStorage, SaveInsertsThenUpdatesBothSets)
{
    KTV::test::LogCapture log(kLogger);
    m_unit->getCrownTransformParameters().setCenterMd(0.5);
    KTV::SaveRecCmd first;
    // The unit is still new, so this save inserts both sets and clears the flag. The next one then
    // takes the update path.
    m_unit->handleEvent(first);
    EXPECT_FALSE(first.failed) << first.messages;
    EXPECT_FALSE(m_unit->isNew());
    // These are references to the unit's own sets, so they show the ids that the save has filled
    // in.
    const KTV::TransformParameters& abutment = m_unit->getAbutmentTransformParameters();
    const KTV::TransformParameters& crown = m_unit->getCrownTransformParameters();
    ASSERT_NE(abutment.getCaseToothId(), -1);
    // The messages contain ids assigned by the store, so the expected texts are put together from
    // the sets after the save.
    const std::string a = std::to_string(abutment.getCaseToothId());
    const std::string c = std::to_string(crown.getCaseToothId());
    const std::vector<std::string> created = log.messagesAt("INFO");
    EXPECT_TRUE(contains(created, "7-14 (" + a + ") : created abutment transform parameters, id is " + a +
                                      " " + std::to_string(abutment.getSeq())));
    EXPECT_TRUE(contains(created, "7-214 (" + c + ") : created crown transform parameters, id is " + c + " " +
                                      std::to_string(crown.getSeq())));
    EXPECT_EQ(abutment.getVersion(), "12.7.3-1");

    m_unit->getCrownTransformParameters().setCenterMd(-0.25);
    KTV::SaveRecCmd second;
    m_unit->handleEvent(second);
    EXPECT_FALSE(second.failed);
    // The id in the text was taken after the first save, so the update must have kept the same row
    // and not made another.
    EXPECT_TRUE(contains(log.messagesAt("INFO"), "7-214 (" + c +
                                                     ") : updated crown transform parameters, id is " + c +
                                                     " " + std::to_string(crown.getSeq())));
    // The value is read through a new DAO with the cache emptied, which shows that it reached the
    // store and not just the unit.
    KTV::XmlCaseDAO::clearCache();
    std::unique_ptr<KTV::TransformParametersDAO> sets(KTV::TransformParametersDAOFactory::getDAO(""));
    EXPECT_EQ(sets->read(7, 214).getCenterMd(), -0.25);
}

TEST_P(ToothUnitStorage, SaveWithoutAStoreFailsAndTheNextSaveInserts)
{
    // Points the pool at a plain database file in the test's folder, where the save is expected to
    // find no usable store.
    usePool("DRIVER={SQLite3};Database=" + file("plain.db"));
    KTV::test::LogCapture log(kLogger);
    KTV::SaveRecCmd first;
    m_unit->handleEvent(first);
    EXPECT_TRUE(first.failed);
    EXPECT_EQ(first.messages, "Can't access database.\n");
    // The flag has to survive the failure. If it were cleared, the retry would start as an update
    // of rows that were never written.
    EXPECT_TRUE(m_unit->isNew()) << "nothing was stored";
    EXPECT_TRUE(contains(log.messagesAt("ERROR"), "(ToothUnitComp::dbinsert) Can't access database."));

    // The back end's prefix and the folder together give the fixture's normal pool again.
    usePool(std::string(GetParam()) + folder());
    KTV::SaveRecCmd second;
    m_unit->handleEvent(second);
    EXPECT_FALSE(second.failed) << second.messages;
    EXPECT_FALSE(m_unit->isNew());
    EXPECT_NE(m_unit->getAbutmentTransformParameters().getCaseToothId(), -1);
}

TEST_P(ToothUnitStorage, UpdateWithoutAStoredRowInserts)
{
    KTV::test::LogCapture log(kLogger);
    // Claims that the unit is already stored although the pool holds nothing for it, which sends
    // the save down the update path.
    m_unit->setNew(false);
    KTV::SaveRecCmd save;
    m_unit->handleEvent(save);
    EXPECT_FALSE(save.failed) << save.messages;
    const KTV::TransformParameters& abutment = m_unit->getAbutmentTransformParameters();
    const KTV::TransformParameters& crown = m_unit->getCrownTransformParameters();
    ASSERT_NE(crown.getCaseToothId(), -1);
    const std::string a = std::to_string(abutment.getCaseToothId());
    const std::string c = std::to_string(crown.getCaseToothId());
    // The wording tells the two paths apart: an update that finds no row logs "inserted", while
    // the save of a new unit logs "created".
    EXPECT_TRUE(contains(log.messagesAt("INFO"), "7-14 (" + a +
                                                     ") : inserted abutment transform parameters, id is " +
                                                     a + " " + std::to_string(abutment.getSeq())));
    EXPECT_TRUE(contains(log.messagesAt("INFO"), "7-214 (" + c +
                                                     ") : inserted crown transform parameters, id is " + c +
                                                     " " + std::to_string(crown.getSeq())));
}
