// Automation values of the case's customer for one tooth, read from SQL Server on SQLite; the case
// files give none.
#include "data/design/AutomationCPPDAOFactory.h"
#include "data/design/AutomationCPPDAOs.h"

#include "data/production/Workflow.h"
#include "data/production/WorkflowImp.h"
#include "services/Config.h"

#include "data/tests/support/DesignStoreFixtures.h"
#include "data/tests/support/WorkflowStub.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace KTV
{
namespace
{

// The workflow server cannot run here: job "4001" is order 77 of customer 5.
class OneOrderWorkflow : public test::WorkflowStub
{
public:
    int systemGetOrderId(const std::string& job) override { return job == "4001" ? 77 : 0; }
    WF::CustomerInfo systemGetCustomerInfo(const int& customerId) override
    {
        WF::CustomerInfo info;
        info.setCustomerId(customerId);
        return info;
    }
    WF::OrderInfo systermGetOrderInfo(const int& orderId) override
    {
        WF::OrderInfo info;
        info.setOrderId(orderId);
        info.setCustomerId(orderId == 77 ? 5 : -1);
        return info;
    }
};

class AutomationCPPDAOTest : public test::DesignStoreTest
{
protected:
    void SetUp() override
    {
        test::DesignStoreTest::SetUp();
        Workflow::registerImplementation("TQD", [] { return std::make_unique<OneOrderWorkflow>(); });
        ASSERT_EQ(Config::overrideItem("Workflow", "System", "TQD"), 0);
        auto db = odbc::DriverManager::getConnection("Driver={SQLite3};Database=" + file("design.db"));
        for (const char* row :
             {"INSERT INTO ozt_automation_cpp_items VALUES (1, 'Secondary plane of occlusion', 'bool', 1)",
              "INSERT INTO ozt_automation_cpp_items VALUES (3, 'Never automatic', 'text', 0)",
              "INSERT INTO ozt_automation_cpp_items VALUES (2, 'Ideal shoulder width', 'double', 1)",
              "INSERT INTO ozt_automation_cpp VALUES (5, 1, 'yes', '11|21')",
              "INSERT INTO ozt_automation_cpp VALUES (5, 2, '0.8', '|11||12|')",
              "INSERT INTO ozt_automation_cpp VALUES (5, 2, '0.6', '21')",
              "INSERT INTO ozt_automation_cpp VALUES (5, 3, 'z', '11')",
              "INSERT INTO ozt_automation_cpp VALUES (6, 1, 'no', '11|12|21')"})
            db->prepareStatement(row)->executeUpdate();
    }
    void TearDown() override
    {
        Workflow::registerImplementation("TQD", nullptr);
        test::DesignStoreTest::TearDown();
    }

    static AutomationCPPList read(const std::string& pool, int caseNumber, int tooth)
    {
        std::unique_ptr<AutomationCPPDAO> dao(AutomationCPPDAOFactory::getDAO(pool));
        if (!dao)
        {
            ADD_FAILURE() << "no automation object for pool " << pool;
            return {};
        }
        return dao->read(caseNumber, tooth);
    }
    static std::string describe(const AutomationCPPList& list)
    {
        std::string text;
        for (const AutomationCPP& item : list)
            text += std::to_string(item.getId()) + "=" + item.getValue() + " ";
        return text;
    }
};

TEST_F(AutomationCPPDAOTest, EachAutomaticItemTakesTheFirstEntryNamingTheTooth)
{
    struct Case
    {
        int tooth;
        const char* expected;
    };
    for (const Case& c :
         {Case{11, "1=yes 2=0.8 "}, Case{21, "1=yes 2=0.6 "}, Case{12, "2=0.8 "}, Case{1, ""}, Case{2, ""}})
        EXPECT_EQ(describe(read("sql", 4001, c.tooth)), c.expected) << "tooth " << c.tooth;
    expectCatalogueTexts();
}

TEST_F(AutomationCPPDAOTest, RecordsCarryTheItemAndTheAskedTooth)
{
    const AutomationCPPList list = read("sql", 4001, 21);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].getName(), "Secondary plane of occlusion");
    EXPECT_EQ(list[0].getType(), "bool");
    EXPECT_EQ(list[1].getName(), "Ideal shoulder width");
    for (const AutomationCPP& item : list)
    {
        EXPECT_EQ(item.getSecondId(), 21);
        EXPECT_EQ(item.getTeethNumbers(), "");
    }
    EXPECT_EQ(AutomationCPP::findByName(list, "ideal SHOULDER width").getValue(), "0.6");
}

TEST_F(AutomationCPPDAOTest, CaseWithoutOrderIsAnError)
{
    EXPECT_THROW(read("sql", 4002, 11), std::runtime_error);
}

TEST_F(AutomationCPPDAOTest, CaseFilesHoldNoAutomationValues)
{
    EXPECT_TRUE(read("plain", 4001, 11).empty());
    EXPECT_TRUE(read("ciphered", 4001, 11).empty());
}

TEST(MsSqlAutomationCPPDAO, TeethListsAreSplitAtBars)
{
    auto entry = [](int id, const std::string& value, const std::string& teeth)
    {
        AutomationCPP e;
        e.setId(id);
        e.setValue(value);
        e.setTeethNumbers(teeth);
        return e;
    };
    const AutomationCPPList entries{entry(1, "a", "11|21"), entry(1, "b", "|1||12|"), entry(2, "c", "111")};
    struct Case
    {
        int item;
        int tooth;
        const char* value; // null: none
    };
    for (const Case& c : {Case{1, 11, "a"}, Case{1, 21, "a"}, Case{1, 1, "b"}, Case{1, 12, "b"},
                          Case{1, 2, nullptr}, Case{2, 11, nullptr}, Case{2, 111, "c"}, Case{3, 11, nullptr}})
    {
        std::string value;
        EXPECT_EQ(MsSqlAutomationCPPDAO::valueFor(entries, c.item, c.tooth, value), c.value != nullptr)
            << c.item << " " << c.tooth;
        if (c.value)
        {
            EXPECT_EQ(value, c.value);
        }
    }
}

} // namespace
} // namespace KTV
