// Order options of a case merged from the business and design sides; the mock option source.
#include "data/options/CoOptionHelper.h"

#include "data/access/ConnectionManager.h"
#include "data/options/BusinessOptionsCoOptionDAOFactory.h"
#include "data/options/CoOptionDAOs.h"
#include "data/options/Db2CoOption.h"
#include "data/options/DesignOptionsCoOptionDAOFactory.h"
#include "data/options/TqdCoOption.h"

#include "services/Config.h"
#include "services/Environment.h"

#include <gtest/gtest.h>

using KTV::CoOptionList;
using KTV::CoOptionPtr;

namespace
{
// What each side holds, and how many data access objects are alive.
CoOptionList businessOptions, designOptions;
// Raised by each fake's constructor and lowered by its destructor, so a fake that is never deleted
// leaves it above zero.
int liveObjects = 0;
// Grows by one with each read of a fake built for the design side. SetUp puts it back to zero, so
// a test counts only its own reads.
int designReads = 0;

class ListCoOptionDAO : public KTV::CoOptionDAO
{
public:
    ListCoOptionDAO(const std::string& pool, const CoOptionList& options, bool design)
        : CoOptionDAO(pool), m_options(options), m_design(design)
    {
        ++liveObjects;
    }
    ~ListCoOptionDAO() override { --liveObjects; }

    bool create(const CoOptionList&) override { return false; }
    bool create(CoOptionPtr) override { return false; }
    // Forwards to the text overload, which does the counting, so a read by integer counts once and
    // not twice.
    CoOptionList read(int caseNumber, int tooth) override { return read(std::to_string(caseNumber), tooth); }
    CoOptionList read(const std::string&, int tooth) override
    {
        // The flag adds 1 for the design side and 0 for the business side.
        designReads += m_design;
        CoOptionList result;
        for (const CoOptionPtr& option : m_options)
            if (option->getToothNum() == tooth)
                result.push_back(option);
        return result;
    }
    // The order number is ignored: every case gets the whole list.
    CoOptionList read(const std::string&) override
    {
        designReads += m_design;
        return m_options;
    }
    CoOptionList read(int caseNumber) override { return read(std::to_string(caseNumber)); }
    CoOptionPtr read(const std::string&, int, const std::string&) override { return nullptr; }
    bool update(CoOptionPtr) override { return false; }
    int destroy(const std::string&) override { return 0; }
    int destroy(const std::string&, int, const std::string&) override { return 0; }

private:
    CoOptionList m_options;
    bool m_design;
};

CoOptionPtr tqd(int tooth, const std::string& code, const std::string& value)
{
    return std::make_shared<KTV::TqdCoOption>("1001", tooth, code, value);
}

// Joins code and tooth in list order, for example "IMPLANT8 MATERIAL9". Values are left out, so
// options that differ only in value look the same here.
std::string describe(const CoOptionList& options)
{
    std::string text;
    for (const CoOptionPtr& option : options)
        text += (text.empty() ? "" : " ") + option->getOptCode() + std::to_string(option->getToothNum());
    return text;
}

class CoOptionHelperTest : public ::testing::Test
{
protected:
    // Registered once for the suite. The lambdas look at the two global lists when they are
    // called, not now, so tests can change the lists without registering again.
    static void SetUpTestSuite()
    {
        KTV::BusinessOptionsCoOptionDAOFactory::backEnds().add(
            KTV::DAOBackEnd::Xml, [](const std::string& pool, KTV::ConnectionManager&)
            { return new ListCoOptionDAO(pool, businessOptions, false); });
        KTV::DesignOptionsCoOptionDAOFactory::backEnds().add(
            KTV::DAOBackEnd::Xml, [](const std::string& pool, KTV::ConnectionManager&)
            { return new ListCoOptionDAO(pool, designOptions, true); });
    }

    void SetUp() override
    {
        KTV::setEnv("QUORVANE_ENV", "test");
        KTV::setEnv("QUORVANE_FACILITY", "SE");
        KTV::setEnv("QUORVANE_APP", "");
        // Both managers get a pool "cases", but only the design manager gets "designonly". The
        // test of a missing business pool depends on that difference.
        KTV::BusinessConnectionManager::getInstance()->addPools("cases.url=DRIVER={XML File};PATH=/cases\n");
        KTV::DesignConnectionManager::getInstance()->addPools("cases.url=DRIVER={XML File};PATH=/cases\n"
                                                              "designonly.url=DRIVER={XML File};PATH=/d\n");
        // Pairs with the getInstance calls above. The pools have to outlast this release, because
        // the helpers look them up later by name.
        KTV::BusinessConnectionManager::releaseInstance();
        KTV::DesignConnectionManager::releaseInstance();
        // Set again for each test so that a system chosen by an earlier one does not carry over.
        setSystem("TQD");
        designReads = 0;
    }

    // Runs when the test body has ended and its temporary helpers are gone, so whatever is still
    // counted was left undeleted by the helper.
    void TearDown() override { EXPECT_EQ(liveObjects, 0) << "every data access object is deleted"; }

    static void setSystem(const std::string& system)
    {
        // A failed assertion returns from this function only; the calling test goes on.
        ASSERT_EQ(KTV::Config::overrideItem("Workflow", "System", system), 0);
    }
};
} // namespace

TEST_F(CoOptionHelperTest, BusinessOptionsComeFirstAndTheDesignSideIsAppendedForTqd)
{
    struct Case
    {
        CoOptionList business;
        CoOptionList design;
        const char* system;
        const char* expected;
    };
    // In the first row both sides hold MATERIAL for tooth 9 and it shows up twice, so merging
    // appends and does not remove duplicates. In the second row the system is "NULL" and SHADE10
    // stays out.
    const Case cases[] = {
        {{tqd(8, "IMPLANT", "1"), tqd(9, "MATERIAL", "2")},
         {tqd(9, "MATERIAL", "2")},
         "TQD",
         "IMPLANT8 MATERIAL9 MATERIAL9"},
        {{tqd(8, "IMPLANT", "1")}, {tqd(10, "SHADE", "A2")}, "NULL", "IMPLANT8"},
        {{}, {tqd(10, "SHADE", "A2")}, "TQD", "SHADE10"},
        {{}, {}, "TQD", ""},
    };
    for (const Case& c : cases)
    {
        // Both lists are filled before the helper is built, since the fakes copy them.
        businessOptions = c.business;
        designOptions = c.design;
        setSystem(c.system);
        EXPECT_EQ(describe(KTV::CoOptionHelper("cases").read(1001)), c.expected) << c.expected;
    }
    // Three of the four rows run under TQD, with one design read each.
    EXPECT_EQ(designReads, 3) << "the design side is read only for TQD";
}

// Each side holds one option for tooth 9 and one for another tooth; IMPLANT8 and MATERIAL10 must
// drop out.
TEST_F(CoOptionHelperTest, ToothReadMergesTheToothOnly)
{
    businessOptions = {tqd(8, "IMPLANT", "1"), tqd(9, "IMPLANT", "1")};
    designOptions = {tqd(9, "MATERIAL", "3"), tqd(10, "MATERIAL", "3")};
    EXPECT_EQ(describe(KTV::CoOptionHelper("cases").read(1001, 9)), "IMPLANT9 MATERIAL9");
}

// A missing business pool counts as an empty side and not as an error, so the design option still
// comes through.
TEST_F(CoOptionHelperTest, BusinessSideOnAnotherKindContributesNothing)
{
    businessOptions = {tqd(8, "IMPLANT", "1")};
    designOptions = {tqd(3, "SHADE", "A1")};
    // The business manager has no pool of this name.
    EXPECT_EQ(describe(KTV::CoOptionHelper("designonly").read(1001)), "SHADE3");
}

TEST_F(CoOptionHelperTest, WebOrderIdentifierIsTheFirstQualifyingValue)
{
    struct Case
    {
        CoOptionList options;
        int expected;
    };
    // The first row takes 4711 and not the later 99. A negative number, text that is no number, a
    // missing WBXID and a WBXID held by a Db2CoOption all give 0, which stands for no identifier.
    const Case cases[] = {
        {{tqd(0, "IMPLANT", "1"), tqd(0, "WBXID", "4711"), tqd(0, "WBXID", "99")}, 4711},
        {{tqd(0, "WBXID", "-4")}, 0},
        {{tqd(0, "WBXID", "abc")}, 0},
        {{tqd(0, "IMPLANT", "1")}, 0},
        {{std::make_shared<KTV::Db2CoOption>("1001", 0, "WBXID", "12")}, 0},
    };
    // The lists are global and keep what the previous test put there, so the unused side is
    // emptied.
    designOptions = {};
    for (const Case& c : cases)
    {
        businessOptions = c.options;
        EXPECT_EQ(KTV::CoOptionHelper("cases").getWbxId(1001), c.expected);
    }
}

TEST_F(CoOptionHelperTest, BridgeNeedsTheBridgeOptionWithValueOne)
{
    designOptions = {};
    businessOptions = {tqd(5, "VRBridge", "1")};
    EXPECT_TRUE(KTV::CoOptionHelper("cases").isBridge(1001));
    businessOptions = {tqd(5, "VRBridge", "0")};
    EXPECT_FALSE(KTV::CoOptionHelper("cases").isBridge(1001));
    // Same code and value as the first case, but a Db2CoOption does not know this code, so the
    // kind of record decides as well.
    businessOptions = {std::make_shared<KTV::Db2CoOption>("1001", 5, "VRBridge", "1")};
    EXPECT_FALSE(KTV::CoOptionHelper("cases").isBridge(1001));
}

TEST(MockCoOptionDAO, OneImplantOptionPerToothOfTheArch)
{
    KTV::MockCoOptionDAO dao("mock");
    // Teeth run from 1 to 32; the numbers just outside give an empty list.
    EXPECT_TRUE(dao.read(1001, 33).empty());
    EXPECT_TRUE(dao.read(1001, 0).empty());
    // The leading zeros are dropped: "0000001001" comes back as "1001".
    CoOptionList options = dao.read(std::string("0000001001"), 32);
    ASSERT_EQ(options.size(), 1u);
    EXPECT_EQ(options[0]->getCoNum(), "1001");
    EXPECT_EQ(options[0]->getToothNum(), 32);
    EXPECT_EQ(options[0]->getOptCode(), "IMPLANT");
    EXPECT_EQ(options[0]->getOptValue(), "1");
    EXPECT_FALSE(dao.create(options[0]));
    EXPECT_FALSE(dao.create(options));
    EXPECT_FALSE(dao.update(options[0]));
    EXPECT_EQ(dao.destroy("1001"), 0);
    // A read by code gives a blank record and not null, even for the IMPLANT code that the tooth
    // read supplies.
    CoOptionPtr empty = dao.read("1001", 3, "IMPLANT");
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->getOptCode(), "");
}

TEST(MockCoOptionDAO, CaseReadKeepsTheTeethWithExportValues)
{
    KTV::MockCoOptionDAO dao("mock");
    // The check is static and so shared by all objects of the class. It is cleared first to test
    // the case without a source.
    KTV::MockCoOptionDAO::setExportValuesCheck(nullptr);
    EXPECT_TRUE(dao.read(1001).empty()) << "no export values source: no options";
    // Of the teeth of case 1001 only 3 and 30 pass, and they come back in tooth order. Case 1002
    // passes none.
    KTV::MockCoOptionDAO::setExportValuesCheck([](int caseNumber, int tooth)
                                               { return caseNumber == 1001 && (tooth == 3 || tooth == 30); });
    EXPECT_EQ(describe(dao.read(1001)), "IMPLANT3 IMPLANT30");
    EXPECT_EQ(describe(dao.read(std::string("1001"))), "IMPLANT3 IMPLANT30");
    EXPECT_TRUE(dao.read(1002).empty());
    // Put back to null, or the check would stay in force for later tests.
    KTV::MockCoOptionDAO::setExportValuesCheck(nullptr);
}
