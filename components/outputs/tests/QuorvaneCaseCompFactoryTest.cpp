// Grouping of a case's items into restorations and units by the case factory.
#include "components/outputs/QuorvaneCaseCompFactory.h"
#include "components/crowns/CementedCrownComp.h"
#include "components/outputs/InspectionReportComp.h"
#include "components/outputs/QuorvaneCaseComp.h"
#include "components/teeth/RestorationComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "components/teeth/tests/ImplantCaseTest.h"
#include "data/material/DetermineMaterial.h"
#include "data/records/CrownOffsetParameters.h"
#include "design/solids/CementedCrownSolid.h"
#include "editor/bus/DesignFlags.h"
#include "editor/bus/TypeIds.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

namespace Ids = KTV::TypeIds;
// Checks how a flat list of case items becomes a tree of restorations and tooth units. Small Item
// records are turned into CaseItem objects, the factory builds a root from them, and the tree is
// reduced to nested lists of type ids that compare directly with the expected grouping. Further
// tests cover the choice of the active unit, the error for a case without teeth, and a bridge case
// in which stored material answers override the kinds of the items. That last case depends on the
// answers being stored before the factory runs.
const brandel::CaseId kFactoryCase(41);

// The kinds exclude one another, so an item made here has at most one of its flags set. None sets
// no flag and no implant ids.
enum class Kind
{
    Implant,
    Pontic,
    Prepped,
    CoreFile,
    None
};

struct Item
{
    int tooth;
    Kind kind;
    // The number of neighbouring implants joined in one restoration, counting this one; read for
    // implants only.
    int splinted = 1;
};

// Every item is given the number of kFactoryCase, so a test for another case has to overwrite it.
KTV::CaseItem caseItem(const Item& item)
{
    KTV::CaseItem result;
    result.setCoNum(std::to_string(kFactoryCase.id));
    result.setToothNumber(item.tooth);
    if (item.kind == Kind::Implant)
    {
        result.setImplantId(57);
        result.setInterfaceId(57);
        // Each member of a run carries the length of the whole run, so three joined implants all
        // say 3.
        result.setNumber2(item.splinted);
    }
    result.setNeighborKind2(item.kind == Kind::Pontic);
    result.setNeighborKind3(item.kind == Kind::Prepped);
    result.setCoreFileOut(item.kind == Kind::CoreFile);
    return result;
}

std::vector<KTV::CaseItem> caseItems(const std::vector<Item>& items)
{
    std::vector<KTV::CaseItem> result;
    for (const Item& item : items)
        result.push_back(caseItem(item));
    return result;
}

// Each restoration as the type ids of its units, in order.
using Grouping = std::vector<std::vector<int>>;

// Children of the root that are not restorations, such as the inspection report, are passed over.
// A restoration without units would still show, as an empty list.
Grouping groupingOf(KTV::QuorvaneCaseComp& root)
{
    Grouping grouping;
    for (brandel::Component* child : root.getChildren())
    {
        auto* restoration = dynamic_cast<KTV::RestorationComp*>(child);
        if (!restoration)
            continue;
        grouping.emplace_back();
        for (brandel::Component* unit : restoration->getChildren())
            if (auto* toothUnit = dynamic_cast<KTV::ToothUnitComp*>(unit))
                grouping.back().push_back(toothUnit->getTypeId());
    }
    return grouping;
}

// Implant units load the inspection criteria of the default design pool.
using CaseFactory = KTV::test::ImplantCaseTest;

} // namespace

// Items are taken in order, and each one either joins the open restoration or starts the next.
// Four implants that all carry a run length of 2 therefore split after the second into 3-4 and
// 5-6. Pontics 8 and 9 share the upper arch, while 24 is in the lower one and starts anew. An item
// without flags leaves no unit behind.
TEST_F(CaseFactory, ItemsAreGroupedIntoRestorations)
{
    const int implant = Ids::ToothUnitComp;
    const int pontic = Ids::PonticUnitComp;
    const int prepped = Ids::PreppedUnitComp;
    const int coreFile = Ids::CoreFileUnitComp;
    struct Case
    {
        const char* name;
        std::vector<Item> items;
        Grouping expected;
    };
    const Case cases[] = {
        {"single implants",
         {{3, Kind::Implant}, {4, Kind::Implant}, {5, Kind::Implant}},
         {{implant}, {implant}, {implant}}},
        {"one splinted run",
         {{3, Kind::Implant, 3}, {4, Kind::Implant, 3}, {5, Kind::Implant, 3}},
         {{implant, implant, implant}}},
        {"two runs of two",
         {{3, Kind::Implant, 2}, {4, Kind::Implant, 2}, {5, Kind::Implant, 2}, {6, Kind::Implant, 2}},
         {{implant, implant}, {implant, implant}}},
        {"pontics change arch",
         {{8, Kind::Pontic}, {9, Kind::Pontic}, {24, Kind::Pontic}},
         {{pontic, pontic}, {pontic}}},
        {"implant after an opening pontic joins it",
         {{8, Kind::Pontic}, {9, Kind::Implant}},
         {{pontic, implant}}},
        {"prepped and core file join the open restoration",
         {{12, Kind::Prepped}, {13, Kind::CoreFile}, {14, Kind::Pontic}},
         {{prepped, coreFile, pontic}}},
        {"flagless items create nothing", {{7, Kind::None}, {8, Kind::Pontic}, {10, Kind::None}}, {{pontic}}},
    };
    for (const Case& c : cases)
    {
        std::unique_ptr<KTV::QuorvaneCaseComp> root(
            KTV::QuorvaneCaseCompFactory::create(kFactoryCase, caseItems(c.items)));
        ASSERT_TRUE(root) << c.name;
        EXPECT_EQ(groupingOf(*root), c.expected) << c.name;
        // Restorations are numbered by their running index and named as such.
        int index = 0;
        for (brandel::Component* child : root->getChildren())
            if (auto* restoration = dynamic_cast<KTV::RestorationComp*>(child))
            {
                // The index is raised before it is used, so the first restoration is 301 and index
                // ends as their count.
                EXPECT_EQ(restoration->getNumber(), 300 + ++index) << c.name;
                EXPECT_EQ(restoration->getName(), "Restoration") << c.name;
            }
        EXPECT_EQ(root->getLastRestorationIndex(), index) << c.name;
    }
}

// Pontic 7 comes first in the list but is passed over, both as the active unit and among the tooth
// numbers. The factory also publishes the active tooth in the global activeToothNumber, which has
// to agree with the root.
TEST_F(CaseFactory, ActiveUnitIsTheFirstImplantUnitAndTheReportComesLast)
{
    std::unique_ptr<KTV::QuorvaneCaseComp> root(KTV::QuorvaneCaseCompFactory::create(
        kFactoryCase, caseItems({{7, Kind::Pontic}, {8, Kind::Implant}, {9, Kind::Implant}})));
    ASSERT_TRUE(root);
    ASSERT_NE(root->getActiveToothUnit(), nullptr);
    EXPECT_EQ(root->getActiveToothUnit()->getNumber(), 8);
    EXPECT_EQ(KTV::activeToothNumber.load(), 8);
    ASSERT_FALSE(root->getChildren().empty());
    EXPECT_EQ(root->getChildren().back(), root->getInspectionReport());
    EXPECT_EQ(root->getInspectionReport()->getName(), "Inspection Report");
    std::vector<int> teeth;
    root->getToothNumbers(teeth);
    EXPECT_EQ(teeth, (std::vector<int>{8, 9}));
}

TEST_F(CaseFactory, CaseWithoutRestorationsThrows)
{
    // An empty list and a list of items without flags must fail alike, as neither produces a
    // restoration.
    for (const std::vector<Item>& items :
         {std::vector<Item>{}, std::vector<Item>{{5, Kind::None}, {6, Kind::None}}})
    {
        try
        {
            // Should the factory return instead of throwing, the tree is freed before the failure
            // is recorded.
            delete KTV::QuorvaneCaseCompFactory::create(kFactoryCase, caseItems(items));
            ADD_FAILURE() << "a case without teeth was built";
        }
        catch (const std::runtime_error& e)
        {
            EXPECT_STREQ(e.what(),
                         "---QuorvaneCaseCompFactory::create --  No teeth for this case in database.");
        }
    }
}

TEST_F(CaseFactory, SuprastructureBridgeCaseMakesBridgeUnitsOfEveryItem)
{
    // A case number of its own keeps the stored answers apart from the case the other tests build.
    const brandel::CaseId bridge(43);
    const int suprastructureBridge = 33;
    // The answer is stored under -1 as well as under each of the three teeth.
    for (int tooth : {-1, 3, 4, 5})
        KTV::DetermineMaterial::storeAnswer(bridge.id, tooth, suprastructureBridge, true);
    // Tooth 4 has no flag and would create nothing in an ordinary case; here it must become a
    // bridge unit like its neighbours.
    std::vector<KTV::CaseItem> items = caseItems({{3, Kind::Implant}, {4, Kind::None}, {5, Kind::Implant}});
    for (KTV::CaseItem& item : items)
    {
        item.setCoNum("43");
        item.setValue2(0.25); // facial and lingual offset
        item.setValue3(0.5);  // mesial and distal offset
        item.setValue4(0.75); // occlusal offset
    }
    std::unique_ptr<KTV::QuorvaneCaseComp> root(KTV::QuorvaneCaseCompFactory::create(bridge, items));
    ASSERT_TRUE(root);
    EXPECT_EQ(groupingOf(*root), (Grouping{{Ids::PonticUnitComp, Ids::PonticUnitComp, Ids::PonticUnitComp}}));
    ASSERT_NE(root->getActiveToothUnit(), nullptr);
    // The units are of the pontic type, which the active unit otherwise passes over, so this case
    // follows a rule of its own.
    EXPECT_EQ(root->getActiveToothUnit()->getNumber(), 3) << "the first bridge unit";
    for (int tooth : {3, 4, 5})
    {
        // The crown is numbered 800 above its tooth, 803 for tooth 3, and is looked up within the
        // restoration that holds the tooth.
        auto* crown =
            dynamic_cast<KTV::CementedCrownComp*>(root->getRestoration(tooth)->findByNumber(tooth + 800));
        ASSERT_NE(crown, nullptr) << "the cemented crown of " << tooth;
        EXPECT_EQ(crown->getName(), "AnatomicalCementedCrown");
        const KTV::CrownOffsetParameters& offsets = crown->crownOffsetParameters();
        EXPECT_EQ(offsets.getOffsetFacial(), 0.25);
        EXPECT_EQ(offsets.getOffsetLingual(), 0.25);
        EXPECT_EQ(offsets.getOffsetLeft(), 0.5);
        EXPECT_EQ(offsets.getOffsetRight(), 0.5);
        EXPECT_EQ(offsets.getOffsetOcclusal(), 0.75);
        EXPECT_EQ(offsets.getShoulderFacial(), 0.0);
        // No member is cemented on an abutment of its own, the members on implants neither.
        KTV::CementedCrownSolid* solid = crown->getSolid();
        ASSERT_NE(solid, nullptr);
        EXPECT_FALSE(solid->innerSurfaceEnabled) << tooth;
        // The surface is examined after a forced update, so that a null cannot simply mean the
        // solid was not yet computed.
        solid->forceUpdate = true;
        solid->update();
        EXPECT_EQ(solid->innerSurface, nullptr) << tooth;
    }
}
