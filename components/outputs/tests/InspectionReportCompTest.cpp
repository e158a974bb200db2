// The case's inspection report component: its records, the stored report and tolerance on select,
// the pre-inspection run.
#include "components/outputs/InspectionReportComp.h"
#include "components/outputs/QuorvaneCaseComp.h"
#include "data/access/ConnectionManager.h"
#include "data/inspection/InspectionItem.h"
#include "data/inspection/InspectionReport.h"
#include "design/crowninit/NeighborLoader.h"
#include "editor/Command.h"
#include "services/Config.h"

#include "data/tests/support/OrderFixtures.h"
#include "design/features/tests/DataRoot.h"

#include <gtest/gtest.h>

namespace
{
using namespace KTV;

class InspectionReportCompTest : public KTV::test::OrderFolderTest
{
protected:
    void TearDown() override
    {
        Config::overrideItem("Constants", "InspectionTolerance", "0.07");
        InspectionItem::s_inspectionTolerance = 0.07;
        OrderFolderTest::TearDown();
    }
    void useFolderAsDefaultPool()
    {
        ConnectionManager* manager = DesignConnectionManager::getInstance();
        manager->addPools(manager->getDefaultPoolName() + ".url=DRIVER={XML File};PATH=" + folder() + "\n");
        DesignConnectionManager::releaseInstance();
    }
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
    EXPECT_EQ(comp.getPreInspector().countSideFlags(9), 2);
    EXPECT_EQ(comp.getPreInspector().getEntry(9).value1, 0.25);
}

} // namespace
