// Case-wide lookups of the case root: components by number, cast-feature outputs, the crown arch, the
// inspection report, restorations and their running index.
#include "components/outputs/QuorvaneCaseComp.h"
#include "components/crowns/CrownArchComp.h"
#include "components/outputs/Dfd2OutputComp.h"
#include "components/outputs/InspectionReportComp.h"
#include "design/features/Dfd2Features.h"
#include "design/features/FeatureAdjacentTeeth.h"
#include "design/features/FeatureBox.h"
#include "design/features/FeatureContralateralTeeth.h"
#include "design/features/FeatureOpposingTeeth.h"
#include "design/features/FeaturePreppedTeeth.h"
#include "design/features/FeatureRestoration.h"
#include "design/features/FeatureSoftTissue.h"
#include "editor/bus/Command.h"
#include "editor/bus/TypeIds.h"
#include "services/Config.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
using namespace KTV;

const brandel::CaseId kCase(31);

// A numbered part.
class Part : public brandel::ZPRComponent
{
public:
    Part(int tooth, int number) : ZPRComponent("Part", kCase, tooth, nullptr), m_number(number) {}
    int getId() const override { return m_number; }
    int getNumber() const override { return m_number; }

private:
    int m_number;
};

// Stands in for a restoration (whose own lookup is built elsewhere): numbered 300 + index, it
// finds its parts by number.
class Restoration : public brandel::ZPRComponent
{
public:
    explicit Restoration(int number) : ZPRComponent("Restoration", kCase, 0, nullptr), m_number(number) {}
    int getId() const override { return m_number; }
    int getNumber() const override { return m_number; }
    bool isA(int typeId) const override { return typeId == TypeIds::RestorationComp; }
    // Searches the direct children and returns the first match. It does not consider the
    // restoration itself, so the root has to match 302 by the child's own number. The casts need
    // every child to be a ZPRComponent, which the parts are.
    brandel::ZPRComponent* findByNumber(int number) override
    {
        for (brandel::Component* child : getChildren())
            if (static_cast<brandel::ZPRComponent*>(child)->getNumber() == number)
                return static_cast<brandel::ZPRComponent*>(child);
        return nullptr;
    }

private:
    int m_number;
};

// The type decides which of the other two arguments matters in the lookups below: 0 goes by arch
// code, 1 by the teeth of a gap, and 2 answers to neither.
Dfd2OutputComp* output(int type, int archCode, const std::vector<int>& teeth)
{
    auto* comp = new Dfd2OutputComp("Dfd2Output", kCase, 0, nullptr, type);
    comp->setArchCode(archCode);
    comp->setTeeth(teeth);
    return comp;
}

TEST(QuorvaneCaseCompTest, FindsChildrenByNumberAndRestorationsByTheirParts)
{
    QuorvaneCaseComp root(kCase, 0);
    auto* loose = new Part(12, 12);
    auto* first = new Restoration(301);
    auto* abutment = new Part(5, 5);
    auto* crown = new Part(5, 205);
    first->addChild(abutment);
    first->addChild(crown);
    auto* second = new Restoration(302);
    auto* other = new Part(7, 7);
    second->addChild(other);
    root.addChild(loose);
    root.addChild(first);
    root.addChild(second);

    // The cases cover parts inside either restoration, a part directly under the root, a
    // restoration itself, and two numbers that nobody has.
    const struct
    {
        int number;
        brandel::ZPRComponent* found;
    } cases[] = {{5, abutment}, {205, crown}, {7, other},  {12, loose},
                 {302, second}, {0, nullptr}, {9, nullptr}};
    for (const auto& c : cases)
        EXPECT_EQ(root.findByNumber(c.number), c.found) << c.number;

    // Part 12 can be found by number but hangs directly under the root, so no restoration holds
    // it.
    EXPECT_EQ(root.getRestoration(12), nullptr);
    EXPECT_EQ(root.getLastRestorationIndex(), 2);

    // The 99 must be gone afterwards, as the list is replaced rather than extended. Tooth 5
    // appears once although two parts carry it, and the loose part counts too.
    std::vector<int> teeth{99};
    root.getToothNumbers(teeth);
    EXPECT_EQ(teeth, (std::vector<int>{5, 7, 12}));
    // The parts are plain components whatever the variables are called, so neither count rises.
    EXPECT_EQ(root.countTitaniumAbutments(), 0);
    EXPECT_EQ(root.countZirconiaAbutments(), 0);
}

TEST(QuorvaneCaseCompTest, CastOutputsAnswerTheirArchCodeAndGapOutputsTheirTeeth)
{
    QuorvaneCaseComp root(kCase, 0);
    EXPECT_EQ(root.getDfd2Output(101), nullptr);
    EXPECT_EQ(root.getLastRestorationIndex(), 0);
    Dfd2OutputComp* upper = output(0, 101, {});
    Dfd2OutputComp* lower = output(0, 102, {});
    Dfd2OutputComp* gap = output(1, 0, {7, 8, 9});
    Dfd2OutputComp* general = output(2, 0, {});
    for (Dfd2OutputComp* child : {upper, lower, gap, general})
        root.addChild(child);
    // Looking up 0 must give null even though the gap and general outputs have arch code 0. Tooth
    // 10 lies just outside the gap of 7 to 9.
    const struct
    {
        int number;
        Dfd2OutputComp* found;
    } cases[] = {{101, upper}, {102, lower}, {8, gap}, {9, gap}, {10, nullptr}, {0, nullptr}};
    for (const auto& c : cases)
        EXPECT_EQ(root.getDfd2Output(c.number), c.found) << c.number;
}

// The report is added before the arch and after an unrelated output, so neither lookup can rely on
// position.
TEST(QuorvaneCaseCompTest, CrownArchAndInspectionReportAreFoundByType)
{
    QuorvaneCaseComp root(kCase, 0);
    EXPECT_EQ(root.getCrownArch(), nullptr);
    EXPECT_EQ(root.getInspectionReport(), nullptr);
    auto* arch = new CrownArchComp("CrownArch", kCase, 0);
    auto* report = new InspectionReportComp("Inspection Report", kCase, 0);
    root.addChild(output(2, 0, {}));
    root.addChild(report);
    root.addChild(arch);
    EXPECT_EQ(root.getCrownArch(), arch);
    EXPECT_EQ(root.getInspectionReport(), report);
}

} // namespace

namespace
{
using namespace KTV;

// Records the commands that reach it; the first one to arrive adds a new sibling.
class Listener : public brandel::ZPRComponent
{
public:
    // The log is held by reference and shared by the listeners of a test, so its entries show the
    // order in which they were reached.
    Listener(std::vector<std::string>& log, const std::string& name)
        : ZPRComponent(name, kCase, 0, nullptr), m_log(log)
    {
    }
    int getId() const override { return 0; }
    void handleEvent(Command& command) override
    {
        m_log.push_back(getName() + " " + std::to_string(command.typeId()));
        // The sibling is added from within the handler, while the root is still passing the
        // command on. Clearing the pointer afterwards keeps a second command from adding the same
        // component again.
        if (sibling)
        {
            static_cast<brandel::ZPRComponent*>(getParent())->addChild(sibling);
            sibling = nullptr;
        }
    }
    brandel::Component* sibling = nullptr;

private:
    std::vector<std::string>& m_log;
};

TEST(QuorvaneCaseCompEventsTest, CommandsReachEveryChildOfTheListTakenBeforehand)
{
    std::vector<std::string> log;
    QuorvaneCaseComp root(kCase, 0);
    auto* first = new Listener(log, "first");
    auto* second = new Listener(log, "second");
    auto* third = new Listener(log, "third");
    root.addChild(first);
    root.addChild(second);
    root.addChild(third);
    // The first listener does the adding, so the list grows while two children are still waiting
    // for the command.
    first->sibling = new Listener(log, "late");
    Command command;
    root.handleEvent(command);
    // The child added while the command travels is not visited this time.
    const std::string kind = " " + std::to_string(TypeIds::Command);
    EXPECT_EQ(log, (std::vector<std::string>{"first" + kind, "second" + kind, "third" + kind}));
    // The late child is in the tree even though it did not log the command, so a later command
    // would reach it.
    EXPECT_EQ(root.getChildren().size(), 4u);
}

TEST(QuorvaneCaseCompEventsTest, RebuildReplacesTheCastFeatureOutputs)
{
    QuorvaneCaseComp root(kCase, 0);
    std::vector<std::string> log;
    auto* other = new Listener(log, "other");
    // These two outputs are the stale ones the rebuild has to remove, one for a gap at tooth 3 and
    // one general. The listener between them must survive.
    root.addChild(output(1, 0, {3}));
    root.addChild(other);
    root.addChild(output(2, 0, {}));
    Dfd2Features& features = *root.getDfd2Features();
    // Seven features under the same pair of indices yield a single gap output, not one for each
    // feature.
    features.addGapFeature(0, 0, std::make_unique<FeatureSoftTissue>());
    features.addGapFeature(0, 0, std::make_unique<FeatureOpposingTeeth>());
    features.addGapFeature(0, 0, std::make_unique<FeatureAdjacentTeeth>());
    features.addGapFeature(0, 0, std::make_unique<FeaturePreppedTeeth>());
    features.addGapFeature(0, 0, std::make_unique<FeatureContralateralTeeth>());
    features.addGapFeature(0, 0, std::make_unique<FeatureRestoration>());
    features.addGapFeature(0, 0, std::make_unique<FeatureBox>());
    features.gapTeeth[0] = {{8, 9}};

    // With loading off the model keeps what it holds.
    Config::overrideItem("DebugTools", "EnableDFDLoadAndSave", "no");
    root.rebuildDfd2Outputs();
    // Switched back before the assertions, because a failing ASSERT leaves the test at once and
    // would keep loading off for whatever runs next.
    Config::overrideItem("DebugTools", "EnableDFDLoadAndSave", "yes");
    std::vector<brandel::Component*> children(root.getChildren().begin(), root.getChildren().end());
    // The size is asserted before the children are indexed. The kept listener moves to the front,
    // and the new gap and general outputs follow it.
    ASSERT_EQ(children.size(), 3u);
    EXPECT_EQ(children[0], other);
    EXPECT_EQ(static_cast<Dfd2OutputComp*>(children[1])->getTeeth(), (std::vector<int>{8, 9}));
    EXPECT_EQ(static_cast<Dfd2OutputComp*>(children[2])->getOutputType(), 2);
    // Tooth 3 belonged to the removed output, so it must no longer be found, while 9 leads to the
    // new one.
    EXPECT_EQ(root.getDfd2Output(3), nullptr);
    EXPECT_EQ(root.getDfd2Output(9), children[1]);
}

} // namespace
