// The case model's properties on the command bus: the case-wide keys answered from the component
// tree, the per-tooth design values of the product's model, and the handlers' life time.
#include "components/outputs/QuorvaneCaseComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "data/options/CaseItem.h"
#include "editor/base/GetComponentPropertyCommand.h"
#include "editor/base/GetPropertyCommand.h"
#include "editor/base/NotifyEventCommand.h"
#include "editor/base/SetComponentPropertyCommand.h"
#include "editor/base/SetPropertyCommand.h"
#include "editor/bus/CommandManager.h"
#include "editor/case/QuorvaneCaseModel.h"

#include "data/production/Workflow.h"
#include "data/production/WorkflowRecords.h"
#include "data/tests/support/WorkflowStub.h"
#include "services/Config.h"

#include <gtest/gtest.h>

#include <boost/any.hpp>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{

using brandel::CommandManager;

// Both the name the models are built with and the receiver the helpers send to; the two must agree
// or a command finds nobody to answer it.
const std::string kModel = "CaseModel";

// Each test builds its model as a local after SetUp has made the bus. The model registers its
// handlers while it is constructed and drops them when it is destroyed, so it has to live entirely
// between SetUp and TearDown. The helpers wrap one command each, and events collects what the
// model announces.
class CaseModelProperties : public ::testing::Test
{
protected:
    void SetUp() override
    {
        bus = std::make_unique<CommandManager>("commandManager");
        // The payload is cast to int, so an event carrying another type would throw
        // boost::bad_any_cast here instead of being recorded.
        bus->registerHandler<brandel::NotifyEventCommand>(
            "listener", [this](const std::string& name, const boost::any& payload)
            { events.emplace_back(name, boost::any_cast<int>(payload)); });
    }
    void TearDown() override
    {
        // The current bus is a static setting, so it is cleared before the bus itself goes and no
        // pointer to a destroyed bus is left for the next test.
        CommandManager::setCurrent(nullptr);
        bus.reset();
    }

    // The command refers to out and the handler fills it during send. If no handler knows the key,
    // or none is registered, out stays empty, which is how the tests recognise an unanswered key.
    boost::any get(const std::string& key)
    {
        boost::any out;
        brandel::GetPropertyCommand command(key, out);
        bus->send(command, kModel);
        return out;
    }
    void set(const std::string& key, const boost::any& value)
    {
        brandel::SetPropertyCommand command(key, value);
        bus->send(command, kModel);
    }
    // Asks for the value under the component name ToothUnit; start is what the output holds before
    // the command is sent.
    boost::any getToothValue(int tooth, const std::string& key, const boost::any& start = boost::any())
    {
        boost::any out = start;
        const std::string component = "ToothUnit";
        brandel::GetComponentPropertyCommand command(component, tooth, key, out);
        bus->send(command, kModel);
        return out;
    }
    void setToothValue(const std::string& component, int tooth, const std::string& key,
                       const boost::any& value)
    {
        brandel::SetComponentPropertyCommand command(component, tooth, key, value);
        bus->send(command, kModel);
    }

    // A root node with a case root holding units of the teeth.
    void buildTree(brandel::CaseModel& model, const std::vector<int>& teeth)
    {
        auto* root = new brandel::CaseModel::RootNodeComponent(nullptr, brandel::CaseId(4711), 0, &model);
        model.getTree().setRoot(root);
        auto* caseRoot = new KTV::QuorvaneCaseComp(brandel::CaseId(4711), 0);
        for (int tooth : teeth)
            caseRoot->addChild(new KTV::ToothUnitComp("ToothUnit", brandel::CaseId(4711), tooth));
        // The case root is attached with its units already below it, and the model still finds
        // them by tooth number afterwards.
        root->addChild(caseRoot);
    }

    std::unique_ptr<CommandManager> bus;
    std::vector<std::pair<std::string, int>> events;
};

// Each key keeps its type even without a tree: an empty list, -1 for the tooth and the case id, or
// false. The casts would throw if a key were left unanswered.
TEST_F(CaseModelProperties, WithoutATreeTheCaseWideKeysAnswerTheirEmptyValues)
{
    brandel::QuorvaneCaseModel model(kModel, brandel::CaseId(4711));
    EXPECT_TRUE(boost::any_cast<std::vector<int>>(get("ToothNumbers")).empty());
    EXPECT_EQ(boost::any_cast<int>(get("ActiveToothNumber")), -1);
    EXPECT_EQ(boost::any_cast<brandel::CaseId>(get("Case ID")).id, -1);
    EXPECT_FALSE(boost::any_cast<bool>(get("IsCaseLoaded")));
    EXPECT_TRUE(boost::any_cast<std::vector<KTV::CaseItem>>(get("OnLoadCachedCaseItems")).empty());
    EXPECT_TRUE(get("Unknown.Key").empty()) << "an unknown key leaves the output alone";

    set("ActiveToothNumber", 8);
    EXPECT_TRUE(events.empty()) << "without a case root nothing is activated or sent";
    set("IsCaseLoaded", true);
    EXPECT_TRUE(boost::any_cast<bool>(get("IsCaseLoaded")));
    // The handler's failed cast passes through send to the caller, and the flag set to true before
    // must survive it.
    EXPECT_THROW(set("IsCaseLoaded", 1), boost::bad_any_cast)
        << "a value of the wrong type reaches the sender";
    EXPECT_TRUE(boost::any_cast<bool>(get("IsCaseLoaded")));
}

TEST_F(CaseModelProperties, ToothNumbersAndCaseIdComeFromTheTree)
{
    brandel::QuorvaneCaseModel model(kModel, brandel::CaseId(4711));
    buildTree(model, {8, 9, 24});
    std::vector<int> numbers = boost::any_cast<std::vector<int>>(get("ToothNumbers"));
    // Sorted first, so the test does not depend on the order in which the tree lists its teeth.
    std::sort(numbers.begin(), numbers.end());
    EXPECT_EQ(numbers, (std::vector<int>{8, 9, 24}));
    EXPECT_EQ(boost::any_cast<brandel::CaseId>(get("Case ID")).id, 4711);
    ASSERT_NE(model.getCaseComp(), nullptr);
    EXPECT_EQ(model.getCaseComp()->getName(), "QuorvaneCase");
}

// The two values that change nothing, -1 and tooth 12 without a unit, come first, so the single
// event seen afterwards can only belong to tooth 9.
TEST_F(CaseModelProperties, SettingTheActiveToothActivatesItsUnitAndAnnouncesItOnce)
{
    brandel::QuorvaneCaseModel model(kModel, brandel::CaseId(4711));
    buildTree(model, {8, 9});

    set("ActiveToothNumber", -1);
    EXPECT_TRUE(events.empty());
    set("ActiveToothNumber", 12);
    EXPECT_TRUE(events.empty()) << "a tooth without a unit changes nothing";
    EXPECT_EQ(boost::any_cast<int>(get("ActiveToothNumber")), -1);

    set("ActiveToothNumber", 9);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0], (std::pair<std::string, int>("ActiveToothNumberChange", 9)));
    EXPECT_EQ(boost::any_cast<int>(get("ActiveToothNumber")), 9);
    // Compares pointers: the active unit is the very node in the tree, not a copy.
    EXPECT_EQ(model.getCaseComp()->getActiveToothUnit(), model.findComponent("ToothUnit", 9));
}

// Three writes are made per key, and just the one for ToothUnit at tooth 8 may be seen. The write
// to Crown 9 leaves tooth 9 at its initial value, and the one to tooth 40 is dropped without an
// exception. Reads answer for tooth 32 but stay empty for 0 and 33, so the table covers teeth 1 to
// 32.
TEST_F(CaseModelProperties, PerToothValuesAreKeptPerToothNumber)
{
    brandel::QuorvaneCaseModel model(kModel, brandel::CaseId(4711));
    // The value differs from the initial one in each row, so a lost or misdirected write shows up.
    struct Row
    {
        std::string key;
        boost::any value;
        boost::any initial;
    };
    const std::vector<Row> rows = {
        {"Crown.Height.Scale", 1.2, 1.0},
        {"Margin.Style", std::string("Chamfer"), std::string()},
        {"Abutment.Core.Height.Scale", 0.8, 1.0},
    };
    for (const Row& row : rows)
    {
        setToothValue("ToothUnit", 8, row.key, row.value);
        setToothValue("Crown", 9, row.key, row.value);
        setToothValue("ToothUnit", 40, row.key, row.value);
    }
    // boost::any has no comparison of its own, so the type of the first argument picks the cast. A
    // second argument of another type, or an empty one, throws and fails the test.
    auto same = [](const boost::any& a, const boost::any& b)
    {
        if (a.type() == typeid(double))
            return boost::any_cast<double>(a) == boost::any_cast<double>(b);
        return boost::any_cast<std::string>(a) == boost::any_cast<std::string>(b);
    };
    for (const Row& row : rows)
    {
        EXPECT_TRUE(same(getToothValue(8, row.key), row.value)) << row.key;
        EXPECT_TRUE(same(getToothValue(9, row.key), row.initial)) << row.key << ": another component name";
        EXPECT_TRUE(same(getToothValue(32, row.key), row.initial)) << row.key;
        EXPECT_TRUE(getToothValue(0, row.key).empty()) << row.key << ": tooth 0 is outside the table";
        EXPECT_TRUE(getToothValue(33, row.key).empty()) << row.key;
    }
    EXPECT_TRUE(getToothValue(8, "Crown.Width.Facial").empty());
    EXPECT_THROW(setToothValue("ToothUnit", 8, "Crown.Height.Scale", std::string("1.5")),
                 boost::bad_any_cast);
    // The refused string must leave the stored 1.2 in place.
    EXPECT_EQ(boost::any_cast<double>(getToothValue(8, "Crown.Height.Scale")), 1.2);
}

// The inner scope ends the model's life while the bus lives on. Each of the four command types
// must then be without receivers, or a later command would reach a destroyed model.
TEST_F(CaseModelProperties, DestroyedModelLeavesNoHandlerOfItsName)
{
    {
        brandel::QuorvaneCaseModel model(kModel, brandel::CaseId(4711));
        EXPECT_EQ(bus->receivers(CommandManager::typeName<brandel::GetPropertyCommand>()),
                  std::vector<std::string>{kModel});
    }
    for (const std::string& type : {CommandManager::typeName<brandel::GetPropertyCommand>(),
                                    CommandManager::typeName<brandel::SetPropertyCommand>(),
                                    CommandManager::typeName<brandel::GetComponentPropertyCommand>(),
                                    CommandManager::typeName<brandel::SetComponentPropertyCommand>()})
        EXPECT_TRUE(bus->receivers(type).empty()) << type;
    // A living model answers this key with a bool, so an empty result means that nobody handled
    // the command.
    EXPECT_TRUE(get("IsCaseLoaded").empty());
}

// The order items the workflow system holds, per order.
std::map<int, std::vector<KTV::WF::OrderItem>> g_orderItems;

// Reads the shared map on each call, so a change made by the test is visible to the next uncached
// query. The map is a global because the factory makes its own instances, which the test never
// holds. An unknown order gives an empty list.
class ScriptedWorkflow : public KTV::test::WorkflowStub
{
public:
    std::vector<KTV::WF::OrderItem> systemGetOrderItems(const int& orderId) override
    {
        return g_orderItems[orderId];
    }
};

TEST_F(CaseModelProperties, ANewCaseModelSeesTheChangedOrderOfACaseOpenedBefore)
{
    // The registered name and the configured one must match for KTV::Workflow to pick the scripted
    // system.
    KTV::Workflow::registerImplementation("TQD", [] { return std::make_unique<ScriptedWorkflow>(); });
    ASSERT_EQ(KTV::Config::overrideItem("Workflow", "System", "TQD"), 0);
    KTV::WF::OrderItem first;
    first.setOrderItemId(1);
    g_orderItems[4711] = {first};
    // This first query fills the cache with one item. The Workflow objects here are temporaries,
    // so the cached list outlives the object that fetched it.
    EXPECT_EQ(KTV::Workflow("tech", 1, true).getOrderItems(4711, false).size(), 1u);

    KTV::WF::OrderItem second;
    second.setOrderItemId(2);
    g_orderItems[4711].push_back(second);
    EXPECT_EQ(KTV::Workflow("tech", 1, true).getOrderItems(4711, false).size(), 1u) << "cached";
    // Constructing the model is the step that drops the cached list: the same query gives 1 just
    // before it and 2 just after.
    brandel::QuorvaneCaseModel reopened(kModel, brandel::CaseId(4711));
    EXPECT_EQ(KTV::Workflow("tech", 1, true).getOrderItems(4711, false).size(), 2u);

    KTV::Workflow::registerImplementation("TQD", nullptr);
    KTV::Config::overrideItem("Workflow", "System", "TQD");
}

} // namespace
