// The case's inspection report component: its records, the stored report and tolerance on select,
// the pre-inspection run.
#include "components/outputs/InspectionReportComp.h"
#include "components/abutments/NullAbutmentComp.h"
#include "components/abutments/TitaniumAbutmentComp.h"
#include "components/crowns/AnteriorComp.h"
#include "components/outputs/Dfd2OutputComp.h"
#include "components/outputs/QuorvaneCaseComp.h"
#include "components/teeth/MarginComp.h"
#include "components/teeth/RestorationComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "data/access/ConnectionManager.h"
#include "data/inspection/InspectionItem.h"
#include "data/inspection/InspectionReport.h"
#include "data/inspection/InspectionResult.h"
#include "design/crowninit/NeighborLoader.h"
#include "design/inspection/InspectionToolComp.h"
#include "editor/bus/Command.h"
#include "services/Config.h"

#include "data/tests/support/OrderFixtures.h"
#include "design/features/tests/DataRoot.h"

#include <gtest/gtest.h>

namespace
{
using namespace KTV;

// Fixture on a temporary order folder. The tests change global state, namely the tolerance
// setting, its copy in InspectionItem and the connection pools, so new tests that touch the
// tolerance should rely on the reset in TearDown.
class InspectionReportCompTest : public KTV::test::OrderFolderTest
{
protected:
    // Collecting a result measures the core completion, which reads the prefixed wall thickness.
    void SetUp() override
    {
        OrderFolderTest::SetUp();
        useMaterialWallThicknesses();
    }
    void TearDown() override
    {
        // Selecting a report copies the setting into the static member, so both have to go back to
        // 0.07. Resetting one of them would let a tolerance leak into later tests.
        Config::overrideItem("Constants", "InspectionTolerance", "0.07");
        InspectionItem::s_inspectionTolerance = 0.07;
        OrderFolderTest::TearDown();
    }
    void useFolderAsDefaultPool()
    {
        ConnectionManager* manager = DesignConnectionManager::getInstance();
        // Points the default pool at the test folder through a line of the form name.url=...,
        // ended by a line break. The manager is released only afterwards, because the pointer is
        // used up to here.
        manager->addPools(manager->getDefaultPoolName() + ".url=DRIVER={XML File};PATH=" + folder() + "\n");
        DesignConnectionManager::releaseInstance();
    }
};

// A case root with its report component and one restoration; units hold a titanium abutment with its
// inspection tool, a margin and, unless left out, a crown, or a null abutment.
struct ReportCase
{
    static constexpr int kCaseItem = 12345;
    // The components are created with new and attached to the root, which owns them. The members
    // report and restoration are plain pointers into that tree and must not be deleted.
    ReportCase()
    {
        report = new InspectionReportComp("Inspection Report", brandel::CaseId(kCaseItem), 0);
        root.addChild(report);
        restoration = new RestorationComp("Restoration", brandel::CaseId(kCaseItem), 0, 1);
        root.addChild(restoration);
    }
    // Returns the tool because it holds the tooth's inspection result, which the tests compare
    // with what the report refers to. Leaving out the crown is the way to make a run fail.
    InspectionToolComp* addUnit(int tooth, bool withCrown)
    {
        const brandel::CaseId id(kCaseItem);
        auto* unit = new ToothUnitComp("ToothUnit", id, tooth);
        restoration->addChild(unit);
        auto* abutment = new TitaniumAbutmentComp("Abutment", id, tooth, false);
        unit->addChild(abutment);
        auto* tool = new InspectionToolComp("InspectionTool", id, tooth);
        abutment->addChild(tool);
        unit->addChild(new MarginComp("Margin", id, tooth));
        if (withCrown)
            unit->addChild(new AnteriorComp("Crown", id, tooth));
        return tool;
    }
    void addNullAbutment(int tooth)
    {
        auto* unit = new ToothUnitComp("ToothUnit", brandel::CaseId(kCaseItem), tooth);
        restoration->addChild(unit);
        unit->addChild(new NullAbutmentComp("Abutment", brandel::CaseId(kCaseItem), tooth));
    }
    // Cast and gap outputs (without features) for the teeth, so that their runs reach the checks.
    void addOutputs(const std::vector<int>& teeth)
    {
        auto* cast = new Dfd2OutputComp("Dfd2Output", brandel::CaseId(kCaseItem), 0, nullptr, 0);
        cast->setArchCode(101);
        root.addChild(cast);
        auto* gap = new Dfd2OutputComp("Dfd2Output", brandel::CaseId(kCaseItem), 0, nullptr, 1);
        gap->setTeeth(teeth);
        root.addChild(gap);
    }
    // Counted by walking the iterators, so it gives the number of teeth entered in the report and
    // not the number of units in the case.
    int entries() const
    {
        int count = 0;
        for (auto it = report->getReport()->begin(); it != report->getReport()->end(); ++it)
            ++count;
        return count;
    }
    // Declared first and therefore constructed before the constructor body attaches children to
    // it.
    QuorvaneCaseComp root{brandel::CaseId(kCaseItem), 0};
    InspectionReportComp* report = nullptr;
    RestorationComp* restoration = nullptr;
};

TEST_F(InspectionReportCompTest, StartsWithAnEmptyReportAndNeighbourMap)
{
    InspectionReportComp comp("Inspection Report", brandel::CaseId(12345), 0);
    EXPECT_TRUE(comp.isA(9248));
    EXPECT_FALSE(comp.isA(9247));
    ASSERT_NE(comp.getReport(), nullptr);
    EXPECT_EQ(comp.getReport()->begin(), comp.getReport()->end());
    ASSERT_NE(comp.getNeighbors(), nullptr);
    EXPECT_TRUE(comp.getNeighbors()->empty());
}

// The pass without a pool has to come first, since a registered pool stays for the next pass. The
// tolerances 0.09 and 0.05 differ from each other and from the usual 0.07, so a value left over
// from before can't satisfy the check.
TEST_F(InspectionReportCompTest, SelectReadsTheToleranceEvenWithoutAStoredReport)
{
    for (bool withPool : {false, true})
    {
        if (withPool)
            useFolderAsDefaultPool();
        ASSERT_EQ(Config::overrideItem("Constants", "InspectionTolerance", withPool ? "0.05" : "0.09"), 0);
        QuorvaneCaseComp root(brandel::CaseId(12345), 0);
        auto* comp = new InspectionReportComp("Inspection Report", brandel::CaseId(12345), 0);
        root.addChild(comp); // the root owns it
        Command command;
        comp->dbselect(command);
        EXPECT_EQ(InspectionItem::s_inspectionTolerance, withPool ? 0.05 : 0.09);
        EXPECT_EQ(comp->getReport()->begin(), comp->getReport()->end()) << "nothing stored, nothing entered";
    }
}

// The component isn't attached to the root here; the root is handed to the run as an argument. The
// file is found by the case item, which appears in both its folder and its name.
TEST_F(InspectionReportCompTest, PreInspectionRunsForTheCaseRootsCaseItem)
{
    KTV::test::DataRoot data;
    data.folder.write(
        "models/4321/4321-pre-inspection-2.10.txt",
        "tooth 9 f0 1 f1 0 f2 0 f3 1 f4 0 f5 0 f6 0 f7 0 f8 0 f9 0 f10 0 f11 0 v1 0.25 f13 1 v2 1.5 "
        "v3 -2\n");
    QuorvaneCaseComp root(brandel::CaseId(4321), 0);
    InspectionReportComp comp("Inspection Report", brandel::CaseId(4321), 0);
    comp.runPreInspection(&root);
    EXPECT_EQ(comp.getPreInspector().caseNumber, 4321);
    // Three fields of the line are 1, namely f0, f3 and f13, yet the count is 2, so not every flag
    // in the line is a side flag.
    EXPECT_EQ(comp.getPreInspector().countSideFlags(9), 2);
    EXPECT_EQ(comp.getPreInspector().getEntry(9).value1, 0.25);
}

// Collecting all results skips null abutments and still succeeds, even if nothing is left to
// inspect. Asking for one particular tooth that doesn't exist fails, and neither case adds an
// entry.
TEST_F(InspectionReportCompTest, CollectingSkipsNullAbutmentsAndMissingTeeth)
{
    useFolderAsDefaultPoolWithCriteria();
    ReportCase only;
    only.addNullAbutment(9);
    only.addNullAbutment(24);
    EXPECT_TRUE(only.report->collectAllResults()) << "null abutments are never inspected";
    EXPECT_EQ(only.entries(), 0);
    EXPECT_FALSE(only.report->collectResult(5)) << "no component numbered 5";
    EXPECT_EQ(only.entries(), 0);

    ReportCase both;
    both.addNullAbutment(9);
    InspectionToolComp* tool = both.addUnit(8, true);
    both.addOutputs({8});
    EXPECT_TRUE(both.report->collectAllResults());
    EXPECT_EQ(both.entries(), 1);
    // The report refers to the tool's own result and doesn't hold a copy, so later changes by the
    // tool show in the report, and the tool has to outlive the entry.
    EXPECT_EQ(both.report->getReport()->getResult(8), &tool->getResult());
    EXPECT_NE(tool->getResult().getValue(23), -9999.0) << "the run measured the abutment's own items";
    EXPECT_EQ(tool->getResult().message, "");
    EXPECT_EQ(both.report->getReport()->getResult(9), nullptr);
    EXPECT_TRUE(both.report->collectResult(8));
}

// A failed tooth ends the run but still gets its entry, with the reason in the message. Teeth
// after it stay untouched until they are collected one by one.
TEST_F(InspectionReportCompTest, CollectingStopsAtTheFirstFailedTooth)
{
    useFolderAsDefaultPoolWithCriteria();
    ReportCase c;
    c.addUnit(3, false); // no crown: its run fails
    InspectionToolComp* later = c.addUnit(5, true);
    c.addOutputs({3, 4, 5});
    // A marker that a run would overwrite; finding it unchanged shows that tooth 5 was not
    // inspected.
    later->getResult().message = "untouched";
    EXPECT_FALSE(c.report->collectAllResults());
    ASSERT_NE(c.report->getReport()->getResult(3), nullptr);
    EXPECT_EQ(c.report->getReport()->getResult(3)->message, "Margin, crown or abutment is invalid.");
    EXPECT_EQ(c.report->getReport()->getResult(5), nullptr) << "teeth after the failed one are not run";
    EXPECT_EQ(later->getResult().message, "untouched");
    EXPECT_FALSE(c.report->collectResult(3));
    // Collecting a single tooth doesn't depend on the earlier failure. Tooth 3 was entered before
    // and isn't doubled, so the count ends at 2.
    EXPECT_TRUE(c.report->collectResult(5));
    EXPECT_EQ(c.entries(), 2);
}

// Stored values are copied into the result the tool already owns, and the report then refers to
// that one. Teeth without a tool to receive them are dropped.
TEST_F(InspectionReportCompTest, StoredResultsMergeIntoTheTeethsOwnResults)
{
    useFolderAsDefaultPoolWithCriteria();
    ReportCase c;
    InspectionToolComp* tool = c.addUnit(8, true);
    c.addNullAbutment(9);
    InspectionReport stored;
    for (int tooth : {8, 9, 10})
    {
        auto* result = new InspectionResult();
        // Gives each tooth its own number, 48 for tooth 8, so a result merged into the wrong tooth
        // would be noticed.
        result->abutmentSeq = 40 + tooth;
        result->setStatus(2, InspectionStatus::Accepted);
        result->message = "stored";
        stored.setResult(tooth, result);
    }
    c.report->mergeStoredResults(stored);
    EXPECT_EQ(c.entries(), 1) << "the null abutment and the missing tooth are skipped";
    EXPECT_EQ(c.report->getReport()->getResult(8), &tool->getResult());
    EXPECT_EQ(tool->getResult().abutmentSeq, 48);
    EXPECT_EQ(tool->getResult().getItem(2).status, InspectionStatus::Accepted);
    EXPECT_EQ(tool->getResult().message, "stored");
    EXPECT_EQ(stored.getResult(8)->abutmentSeq, 48) << "the stored report keeps its own results";
    // The merge copied the values, so the results made with new above still belong to the stored
    // report and are freed here.
    stored.deleteResults();
}

TEST_F(InspectionReportCompTest, SnapshotStampsTheResultsOnce)
{
    useFolderAsDefaultPoolWithCriteria();
    ReportCase c;
    InspectionToolComp* tool = c.addUnit(8, true);
    // Entered by hand, so the snapshot has a result to stamp without an inspection run.
    c.report->getReport()->setResult(8, &tool->getResult());
    // Cleared so that the flag seen after the snapshot comes from the snapshot itself.
    tool->getResult().setModified(false);
    ASSERT_TRUE(c.report->snapshotModelParameters());
    const InspectionResult& result = tool->getResult();
    EXPECT_EQ(result.version, "12.7.3-1");
    EXPECT_EQ(result.operation, "ZPR6 Operation");
    EXPECT_EQ(result.marginUseAbutmentTransform, 1) << "the margin uses the abutment's transform set";
    EXPECT_TRUE(result.isModified());
    // A copy, whereas result above is a reference that follows the tool. The second snapshot is
    // compared with this state.
    InspectionResult before = result;
    tool->getResult().setModified(false);
    // Repeating the snapshot with the same parameters must leave the modified flag off, so an
    // unchanged case isn't marked as changed.
    ASSERT_TRUE(c.report->snapshotModelParameters());
    EXPECT_FALSE(result.isModified()) << "nothing changed, nothing marked";
    EXPECT_TRUE(result.sameDesign(before));
}

TEST_F(InspectionReportCompTest, NeighboursAreReplacedByTheCasesOptions)
{
    useFolderAsDefaultPool();
    ReportCase c;
    (*c.report->getNeighbors())[30] = NeighborInfo{30, 4, XForm()};
    // The map starts with an entry for tooth 30. Loading has to clear it first; merging into the
    // old map would leave a stale neighbour behind.
    c.report->loadNeighbors(&c.root);
    EXPECT_TRUE(c.report->getNeighbors()->empty()) << "a case without options has no neighbours";
}

} // namespace
