// The tool components the case factory hangs on each unit: names, classes, parents, owners and
// order per unit kind and material, and the missing screw-retained crown.
#include "components/abutments/AbutmentComp.h"
#include "components/crowns/CementedCrownComp.h"
#include "components/outputs/QuorvaneCaseComp.h"
#include "components/outputs/QuorvaneCaseCompFactory.h"
#include "components/teeth/RestorationComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "components/teeth/tests/ImplantCaseTest.h"
#include "data/material/DetermineMaterial.h"
#include "editor/model/ToolComponent.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

namespace
{

// toolsItem() writes this id into the item as text and answer() stores material answers under it.
// The two must agree, or the factory would build the case without the answers a test has set.
const brandel::CaseId kToolsCase(44);
using Question = KTV::DetermineMaterial::Question;

// The tool names this step makes.
const std::set<std::string> kToolNames = {"Poi",
                                          "ImplantTool",
                                          "Blank",
                                          "POITool",
                                          "ConstraintMessage",
                                          "CrownWarpRange",
                                          "CrownGhostMorphPoint",
                                          "ScrewHead",
                                          "Crown.Crosshair",
                                          "KeepOutZone",
                                          "MarginHeight",
                                          "AbutmentWireframe",
                                          "AbutmentBaseWireframe",
                                          "Abutment.Crosshair",
                                          "DovrenEPSWireframe",
                                          "CoreOffset",
                                          "FacialMark",
                                          "OcclusalOffsetMinTool",
                                          "OcclusalOffsetMaxTool",
                                          "OcclusalOffsetNomTool",
                                          "CrownCutbackProfile",
                                          "CrownBlank",
                                          "TempCrownBlank",
                                          "ConstraintMessageCrown",
                                          "ConstraintMessageTempCrown",
                                          "ConusCap",
                                          "ConusCapRange",
                                          "ConusCapSocket",
                                          "ConusCapNonretentive"};

// "name owner class" of the tool children of a component, in child order; owner "-" for none, "self"
// for the parent itself.
std::vector<std::string> toolsUnder(const brandel::Component* parent)
{
    // A null parent gives an empty list, so a missing component shows up as a failed comparison
    // and not as a crash.
    std::vector<std::string> tools;
    if (!parent)
        return tools;
    for (const brandel::Component* child : parent->getChildren())
    {
        // Children whose names are not in the set are passed over, which keeps structural parts
        // such as crowns and abutments out of the lists. It also means that a new tool has to be
        // added to kToolNames before these tests can notice it.
        if (!kToolNames.count(child->getName()))
            continue;
        // The dash stands both for a tool without an owner and for a child that is not a
        // ToolComponent at all, since the cast fails for the latter.
        std::string owner = "-";
        if (auto* tool = dynamic_cast<const brandel::ToolComponent*>(child);
            tool && tool->getOwnerComponent())
            owner = tool->getOwnerComponent() == parent ? "self" : tool->getOwnerComponent()->getName();
        // Relies on the type names of GCC and Clang, which put each name's length before it.
        // "N3KTV12AbutmentCompE" is cut after its last digit to "AbutmentCompE", and dropping the
        // closing E of the nested name leaves "AbutmentComp". Class names therefore must not
        // contain digits.
        std::string kind = typeid(*child).name();
        // Demangled enough to tell the classes apart: the trailing class name.
        const std::size_t digits = kind.find_last_of("0123456789");
        kind = digits == std::string::npos ? kind : kind.substr(digits + 1);
        if (!kind.empty() && kind.back() == 'E')
            kind.pop_back();
        tools.push_back(child->getName() + " " + owner + " " + kind);
    }
    return tools;
}

// Builds one ordered tooth of the case. With implant set it also fills the implant fields; pontic
// and prepped go into the two neighbour kind flags, which are written in either case.
KTV::CaseItem toolsItem(int tooth, bool implant, bool pontic = false, bool prepped = false)
{
    KTV::CaseItem item;
    item.setCoNum(std::to_string(kToolsCase.id));
    item.setToothNumber(tooth);
    if (implant)
    {
        item.setImplantId(57);
        item.setInterfaceId(57);
        item.setNumber2(1);
    }
    item.setNeighborKind2(pontic);
    item.setNeighborKind3(prepped);
    return item;
}

// The stored material answers are static and outlive a test, so they are cleared on both sides.
// Otherwise an answer given for tooth 8 in one test would steer the unit built for tooth 8 in the
// next.
class CaseTools : public KTV::test::ImplantCaseTest
{
protected:
    void SetUp() override
    {
        ImplantCaseTest::SetUp();
        KTV::DetermineMaterial::clearAnswers();
    }
    void TearDown() override
    {
        KTV::DetermineMaterial::clearAnswers();
        ImplantCaseTest::TearDown();
    }
    // Has to be called before create(), because the factory picks the crowns and tools while it
    // builds the case.
    static void answer(int tooth, Question question, bool value)
    {
        KTV::DetermineMaterial::storeAnswer(kToolsCase.id, tooth, question, value);
    }
    // Looks among the direct children of the tooth's restoration. The number is compared as well
    // as the type, because one restoration may hold the units of several teeth. Null means either
    // no restoration or no matching unit.
    KTV::ToothUnitComp* unitOf(KTV::QuorvaneCaseComp& root, int tooth)
    {
        KTV::RestorationComp* restoration = root.getRestoration(tooth);
        if (!restoration)
            return nullptr;
        for (brandel::Component* child : restoration->getChildren())
            if (auto* unit = dynamic_cast<KTV::ToothUnitComp*>(child);
                unit && unit->getToothNumber() == tooth)
                return unit;
        return nullptr;
    }
};

// No answer is stored, so this is the tool set for a material without special crowns. The lists
// are compared whole, which pins the order of the children along with their owners and classes.
TEST_F(CaseTools, ImplantUnitOfAPlainMaterialCarriesEveryAlwaysAndAbutmentRow)
{
    std::unique_ptr<KTV::QuorvaneCaseComp> root(
        KTV::QuorvaneCaseCompFactory::create(kToolsCase, {toolsItem(8, true)}));
    KTV::ToothUnitComp* unit = unitOf(*root, 8);
    ASSERT_NE(unit, nullptr);
    KTV::AbutmentComp* ab = unit->getAbutment();
    ASSERT_NE(ab, nullptr);
    EXPECT_EQ(toolsUnder(unit),
              (std::vector<std::string>{"Poi - PoiToolComp", "ImplantTool - ImplantToolComponent",
                                        "Blank - BlankComponent", "KeepOutZone - KeepOutZoneComponent"}));
    // The first two tools have no owner, while the rest belong to the abutment they hang on.
    // MarginHeight and Abutment.Crosshair come at the end; the cemented case below expects the
    // same two at the end but with another owner.
    EXPECT_EQ(
        toolsUnder(ab),
        (std::vector<std::string>{
            "POITool - POIComponent", "ConstraintMessage - ConstraintMessageComp",
            "ScrewHead self ScrewHeadComponent", "AbutmentWireframe self AbutmentWireframeComponent",
            "AbutmentBaseWireframe self AbutmentBaseWireframeComponent",
            "DovrenEPSWireframe self DovrenEPSWireframeComponent", "CoreOffset self CoreOffsetComponent",
            "FacialMark self FacialMarkComponent", "OcclusalOffsetMinTool self OcclusalOffsetToolComponent",
            "OcclusalOffsetMaxTool self OcclusalOffsetToolComponent",
            "OcclusalOffsetNomTool self OcclusalOffsetToolComponent",
            "MarginHeight self MarginHeightComponent",
            "Abutment.Crosshair self AbutmentCrosshairComponent"}));
    // The crown is optional for this unit: its tools are compared if it exists, and its absence is
    // not an error.
    if (KTV::CrownComp* cr = unit->getCrown())
    {
        EXPECT_EQ(toolsUnder(cr),
                  (std::vector<std::string>{"CrownWarpRange - CrownWarpRangeComponent",
                                            "CrownGhostMorphPoint - CrownGhostMorphPointComponent",
                                            "Crown.Crosshair self CrownCrosshairComponent"}));
    }
}

// The same implant tooth as before, now with a cemented crown and a cutback. Some tools still hang
// under the abutment but are owned by the crown, so parent and owner must be read separately.
TEST_F(CaseTools, CementedCrownMaterialPutsTheCrownRowsOnTheCementedCrown)
{
    // The other crown questions are answered with an explicit false, so the outcome does not rest
    // on what an unanswered question would give.
    for (Question q : {Question::CementedCrown, Question::CutbackCrown})
        answer(8, q, true);
    for (Question q : {Question::SRCrown, Question::TempCrown, Question::FullContourCrown})
        answer(8, q, false);
    std::unique_ptr<KTV::QuorvaneCaseComp> root(
        KTV::QuorvaneCaseCompFactory::create(kToolsCase, {toolsItem(8, true)}));
    KTV::ToothUnitComp* unit = unitOf(*root, 8);
    ASSERT_NE(unit, nullptr);
    KTV::CementedCrownComp* cc = unit->getCementedCrown();
    ASSERT_NE(cc, nullptr);
    std::vector<std::string> ab = toolsUnder(unit->getAbutment());
    // Guards the end() - 3 below, which would run off the front of a shorter list.
    ASSERT_GE(ab.size(), 3u);
    const std::string owner = cc->getName();
    // CrownBlank is new compared with the plain material, and the two tools after it name the
    // cemented crown as owner where the plain case had "self". Comparing just the tail leaves the
    // earlier abutment tools to the test above.
    EXPECT_EQ(std::vector<std::string>(ab.end() - 3, ab.end()),
              (std::vector<std::string>{"CrownBlank " + owner + " CrownBlankComponent",
                                        "MarginHeight " + owner + " MarginHeightComponent",
                                        "Abutment.Crosshair " + owner + " AbutmentCrosshairComponent"}));
    const std::vector<std::string> crownTools = toolsUnder(cc);
    // Presence is enough here; neither the position of these two tools nor the rest of the crown's
    // list is pinned.
    EXPECT_NE(std::find(crownTools.begin(), crownTools.end(),
                        "CrownCutbackProfile self CrownCutbackProfileComponent"),
              crownTools.end());
    EXPECT_NE(
        std::find(crownTools.begin(), crownTools.end(), "ConstraintMessageCrown - ConstraintMessageComp"),
        crownTools.end());
}

// Answers yes to both the screw-retained and the cemented crown. The tool step then asks for a
// crown that the unit builder did not make, and create() throws instead of returning a case with
// tools missing.
TEST_F(CaseTools, ScrewRetainedMaterialWithoutItsCrownFailsTheCreate)
{
    // The cemented branch of the unit builder wins, so no screw-retained crown is made.
    answer(8, Question::SRCrown, true);
    answer(8, Question::AnatomicalSRCrown, false);
    answer(8, Question::CementedCrown, true);
    try
    {
        // The unique_ptr takes the root should create() return after all, so the failing path does
        // not leak it.
        std::unique_ptr<KTV::QuorvaneCaseComp> root(
            KTV::QuorvaneCaseCompFactory::create(kToolsCase, {toolsItem(8, true)}));
        ADD_FAILURE() << "no error";
    }
    catch (const std::runtime_error& e)
    {
        // The full text is compared, so rewording the message in the factory breaks this test.
        EXPECT_STREQ(e.what(), "QuorvaneCaseCompFactory::create -- SRCrownComp could not be created.");
    }
}

// Tooth 9 is a pontic and tooth 10 is prepped, neither with an implant, and both come from one
// create() call. An empty list for the unit means no child with a known tool name, not that the
// unit has no children.
TEST_F(CaseTools, PonticAndPreppedUnitsGetOnlyTheirCrownCrosshair)
{
    std::unique_ptr<KTV::QuorvaneCaseComp> root(KTV::QuorvaneCaseCompFactory::create(
        kToolsCase, {toolsItem(9, false, true), toolsItem(10, false, false, true)}));
    for (int tooth : {9, 10})
    {
        KTV::ToothUnitComp* unit = unitOf(*root, tooth);
        ASSERT_NE(unit, nullptr) << tooth;
        EXPECT_TRUE(toolsUnder(unit).empty()) << tooth;
        ASSERT_NE(unit->getCrown(), nullptr) << tooth;
        EXPECT_EQ(toolsUnder(unit->getCrown()),
                  (std::vector<std::string>{"Crown.Crosshair self CrownCrosshairComponent"}))
            << tooth;
    }
}

// Tooth 3 has an implant and tooth 4 has none, yet both units get the same tools, so the bridge
// answer decides here and not the implant.
TEST_F(CaseTools, BridgePositionGetsImplantToolBaseWireframeAndCrownCrosshair)
{
    // The answer is stored for both teeth and also under -1, which is no tooth of this order.
    for (int tooth : {-1, 3, 4})
        answer(tooth, Question::SuprastructureBridge, true);
    std::unique_ptr<KTV::QuorvaneCaseComp> root(
        KTV::QuorvaneCaseCompFactory::create(kToolsCase, {toolsItem(3, true), toolsItem(4, false)}));
    for (int tooth : {3, 4})
    {
        KTV::ToothUnitComp* unit = unitOf(*root, tooth);
        ASSERT_NE(unit, nullptr) << tooth;
        // The base wireframe hangs on the unit itself here, so "self" means the tooth unit,
        // whereas in the plain implant case it was the abutment.
        EXPECT_EQ(toolsUnder(unit),
                  (std::vector<std::string>{"ImplantTool - ImplantToolComponent",
                                            "AbutmentBaseWireframe self AbutmentBaseWireframeComponent"}))
            << tooth;
        ASSERT_NE(unit->getCrown(), nullptr);
        EXPECT_EQ(toolsUnder(unit->getCrown()),
                  (std::vector<std::string>{"Crown.Crosshair self CrownCrosshairComponent"}));
    }
}

} // namespace
