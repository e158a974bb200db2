#include "data/options/CaseItemHelper.h"

#include "data/access/ConnectionManager.h"
#include "data/options/BusinessOptionsCaseItemDAOFactory.h"
#include "data/options/DesignOptionsCaseItemDAOFactory.h"

#include "services/Config.h"
#include "services/Environment.h"

#include <gtest/gtest.h>

using KTV::CaseItem;
using KTV::CaseItemHelper;

namespace
{
struct Stored
{
    int tooth;
    int implant;
};

// What the two sides hold for the case, and how many data access objects are alive.
std::vector<Stored> businessItems, designItems;
int liveObjects = 0;

CaseItem makeItem(const Stored& stored, const std::string& side)
{
    CaseItem item;
    item.setToothNumber(stored.tooth);
    item.setImplantId(stored.implant);
    item.setText2(side);
    return item;
}

class ListCaseItemDAO : public KTV::CaseItemDAO
{
public:
    ListCaseItemDAO(const std::string& pool, const std::vector<Stored>& items, std::string side)
        : CaseItemDAO(pool), m_items(items), m_side(std::move(side))
    {
        ++liveObjects;
    }
    ~ListCaseItemDAO() override { --liveObjects; }

    CaseItem read(int, int tooth) override
    {
        for (const Stored& s : m_items)
            if (s.tooth == tooth || m_side == "d-any")
                return makeItem(s, m_side);
        return CaseItem();
    }
    CaseItem read(const std::string& caseNumber, int tooth) override
    {
        return read(std::stoi(caseNumber), tooth);
    }
    std::vector<CaseItem> read(int) override
    {
        std::vector<CaseItem> items;
        for (const Stored& s : m_items)
            items.push_back(makeItem(s, m_side));
        return items;
    }
    std::vector<CaseItem> read(const std::string& caseNumber) override { return read(std::stoi(caseNumber)); }

private:
    std::vector<Stored> m_items;
    std::string m_side;
};

std::string describe(const std::vector<CaseItem>& items)
{
    std::string text;
    for (const CaseItem& item : items)
        text += (text.empty() ? "" : " ") + std::to_string(item.getToothNumber()) + item.getText2();
    return text;
}

class CaseItemHelperTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        KTV::BusinessOptionsCaseItemDAOFactory::backEnds().add(
            KTV::DAOBackEnd::Mock, [](const std::string& pool, KTV::ConnectionManager&)
            { return new ListCaseItemDAO(pool, businessItems, "b"); });
        KTV::DesignOptionsCaseItemDAOFactory::backEnds().add(
            KTV::DAOBackEnd::Xml, [](const std::string& pool, KTV::ConnectionManager&)
            { return new ListCaseItemDAO(pool, designItems, "d"); });
    }

    void SetUp() override
    {
        KTV::setEnv("QUORVANE_ENV", "test");
        KTV::setEnv("QUORVANE_FACILITY", "SE");
        KTV::setEnv("QUORVANE_APP", "");
        KTV::BusinessConnectionManager::getInstance()->addPools("cases.url=DRIVER={mock}\n"
                                                                "service.url=https://tqd.example.com/\n");
        KTV::DesignConnectionManager::getInstance()->addPools("cases.url=DRIVER={XML File};PATH=/cases\n"
                                                              "service.url=https://tqd.example.com/\n");
        KTV::BusinessConnectionManager::releaseInstance();
        KTV::DesignConnectionManager::releaseInstance();
        setSystem("TQD");
    }

    void TearDown() override { EXPECT_EQ(liveObjects, 0) << "every data access object is deleted"; }

    static void setSystem(const std::string& system)
    {
        ASSERT_EQ(KTV::Config::overrideItem("Workflow", "System", system), 0);
    }
};
} // namespace

TEST_F(CaseItemHelperTest, CaseListsMergeWithBusinessFirst)
{
    struct Case
    {
        std::vector<Stored> business;
        std::vector<Stored> design;
        const char* system;
        bool businessOnly;
        const char* expected;
    };
    const Case cases[] = {
        {{{8, -1}, {9, -1}}, {{9, -1}, {10, -1}}, "TQD", false, "8b 9b 10d"},
        {{}, {{3, -1}, {4, -1}}, "TQD", false, ""},
        {{{14, -1}, {3, -1}}, {{5, -1}}, "NULL", false, "3b 14b"},
        {{{14, -1}}, {{5, -1}}, "TQD", true, "14b"},
    };
    for (const Case& c : cases)
    {
        businessItems = c.business;
        designItems = c.design;
        setSystem(c.system);
        EXPECT_EQ(describe(CaseItemHelper("cases").read(1001, c.businessOnly)), c.expected) << c.expected;
    }
}

TEST_F(CaseItemHelperTest, SingleToothKeepsABusinessImplant)
{
    struct Case
    {
        Stored business;
        Stored design;
        const char* expected;
    };
    const Case cases[] = {
        {{8, 57}, {8, 12}, "b"},
        {{8, -1}, {8, 12}, "d"},
        {{8, -1}, {9, 12}, "b"},
    };
    for (const Case& c : cases)
    {
        businessItems = {c.business};
        designItems = {c.design};
        EXPECT_EQ(CaseItemHelper("cases").read(1001, 8).getText2(), c.expected) << c.expected;
    }
}

TEST_F(CaseItemHelperTest, MissingSourceContributesNothing)
{
    businessItems = {{2, -1}};
    designItems = {{3, -1}};
    EXPECT_EQ(describe(CaseItemHelper("nosuchpool").read(1001)), "");
    EXPECT_EQ(CaseItemHelper("nosuchpool").read(1001, 2).getToothNumber(), -1) << "a default item";
}

TEST_F(CaseItemHelperTest, RefusalReachesTheCallerAndObjectsAreDeleted)
{
    businessItems = {{2, -1}};
    EXPECT_THROW(CaseItemHelper("service").read(1001), KTV::DAOFactoryRefusal)
        << "the design side refuses a workflow-server pool";
    EXPECT_EQ(KTV::BusinessConnectionManager::getReferenceCount(), 0);
    EXPECT_EQ(KTV::DesignConnectionManager::getReferenceCount(), 0);
}
