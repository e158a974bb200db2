// Material, product and shade questions answered from order options and items read through the
// order helpers and the factories, with the settings of a store built for each test.
#include "data/material/DetermineMaterial.h"

#include "data/access/ConnectionManager.h"
#include "data/catalogues/InterfaceParametersDAOFactory.h"
#include "data/options/BusinessOptionsCaseItemDAOFactory.h"
#include "data/options/BusinessOptionsCoOptionDAOFactory.h"
#include "data/options/CaseItemDAO.h"
#include "data/options/TqdCoOption.h"
#include "data/orders/CoItemDAO.h"

#include "services/Config.h"
#include "services/Environment.h"
#include "services/Session.h"

#include "TempFolder.h"
#include "data/tests/support/LogCapture.h"
#include "data/tests/support/MaterialFixtures.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>

using KTV::DetermineMaterial;
using KTV::test::LogCapture;
using KTV::test::TempFolder;

namespace
{
// What the order holds: options per tooth (-1: options of the case) and item codes.
struct Order
{
    std::vector<std::pair<int, std::pair<std::string, std::string>>> options;
    std::vector<std::string> itemCodes;
    // With -1 the case item is built with -1 for both of its interface arguments.
    int interfaceId = -1;
};
// Global because the factories create the access objects through lambdas that capture nothing. It
// must not change while threads are asking questions.
Order g_order;
// Atomic because the concurrency test reads options from eight threads at once.
std::atomic<int> g_optionReads{0};

class OrderOptionDAO : public KTV::CoOptionDAO
{
public:
    using CoOptionDAO::CoOptionDAO;
    bool create(const KTV::CoOptionList&) override { return false; }
    bool create(KTV::CoOptionPtr) override { return false; }
    // The other list reads all end up here, so this is the one place that counts. A read of a
    // whole case counts once per tooth visited.
    KTV::CoOptionList read(int caseNumber, int tooth) override
    {
        ++g_optionReads;
        KTV::CoOptionList list;
        for (const auto& [t, option] : g_order.options)
            if (t == tooth)
                list.push_back(std::make_shared<KTV::TqdCoOption>(std::to_string(caseNumber), tooth,
                                                                  option.first, option.second));
        return list;
    }
    KTV::CoOptionList read(const std::string& orderNumber, int tooth) override
    {
        // std::stoi throws on an order number that does not begin with a number, so the tests need
        // numeric ones.
        return read(std::stoi(orderNumber), tooth);
    }
    KTV::CoOptionList read(const std::string& orderNumber) override { return read(std::stoi(orderNumber)); }
    KTV::CoOptionList read(int caseNumber) override
    {
        KTV::CoOptionList all;
        // Starts at -1 to include the options of the case itself, then goes up to tooth 32. That
        // is 34 counted reads for one call.
        for (int tooth = -1; tooth <= 32; ++tooth)
            for (const KTV::CoOptionPtr& option : read(caseNumber, tooth))
                all.push_back(option);
        return all;
    }
    // Single options are never found through this overload; code under test has to work from the
    // lists.
    KTV::CoOptionPtr read(const std::string&, int, const std::string&) override { return nullptr; }
    bool update(KTV::CoOptionPtr) override { return false; }
    int destroy(const std::string&) override { return 0; }
    int destroy(const std::string&, int, const std::string&) override { return 0; }
};

// Gives the same items for any case number and tooth, because g_order describes a single order.
class OrderItemDAO : public KTV::CoItemDAO
{
public:
    using CoItemDAO::CoItemDAO;
    std::vector<KTV::CoItem> read(int caseNumber, int) override { return read(caseNumber); }
    std::vector<KTV::CoItem> read(int) override
    {
        std::vector<KTV::CoItem> items;
        for (const std::string& code : g_order.itemCodes)
        {
            KTV::CoItem item;
            item.setItem(code);
            items.push_back(item);
        }
        return items;
    }
};

class DetermineMaterialTest : public ::testing::Test
{
protected:
    // GoogleTest has already set the current test when it constructs the fixture, so the folder
    // can carry the name of that test.
    DetermineMaterialTest() : m_folder(::testing::UnitTest::GetInstance()->current_test_info()->name()) {}

    // Registered per test: other suites of the program register their own classes.
    static void registerBackEnds()
    {
        // All four factories get their class under the Xml back end, which goes with the "XML
        // File" driver of the pool in SetUp. The lambdas read g_order only when called, so
        // registering before the order is filled is fine.
        KTV::BusinessOptionsCoOptionDAOFactory::backEnds().add(
            KTV::DAOBackEnd::Xml,
            [](const std::string& pool, KTV::ConnectionManager&) { return new OrderOptionDAO(pool); });
        KTV::BusinessOptionsCoItemDAOFactory::backEnds().add(
            KTV::DAOBackEnd::Xml,
            [](const std::string& pool, KTV::ConnectionManager&) { return new OrderItemDAO(pool); });
        KTV::BusinessOptionsCaseItemDAOFactory::backEnds().add(
            KTV::DAOBackEnd::Xml,
            [](const std::string& pool, KTV::ConnectionManager&)
            {
                return new KTV::test::ToothCaseItemDAO(
                    pool,
                    [](int caseNumber, int tooth)
                    {
                        // An order without an interface passes -1 twice; otherwise the argument
                        // before the interface id is a fixed 12.
                        return KTV::test::caseItemOf(caseNumber, tooth, g_order.interfaceId == -1 ? -1 : 12,
                                                     g_order.interfaceId);
                    });
            });
        KTV::InterfaceParametersDAOFactory::backEnds().add(
            KTV::DAOBackEnd::Xml,
            [](const std::string& pool, KTV::ConnectionManager&)
            {
                // The interface catalogue knows every interface id.
                return new KTV::test::CatalogueDAO(
                    pool,
                    [](int interfaceId)
                    {
                        KTV::InterfaceParameters record;
                        record.interfaceId = interfaceId;
                        return record;
                    },
                    [](int, int) { return KTV::InterfaceParameters(); });
            });
    }

    // Back ends, settings and pools come first, then the state that outlives a fixture is put
    // back: the order, the read counter and the kept answers. Without this a test would see what
    // the one before it left.
    void SetUp() override
    {
        registerBackEnds();
        settings("");
        // The prefix "test.SE" matches the environment and facility that settings() has just set.
        const std::string pool = "test.SE.url=DRIVER={XML File};PATH=" + m_folder.path().string() + "\n";
        KTV::BusinessConnectionManager::getInstance()->addPools(pool);
        KTV::DesignConnectionManager::getInstance()->addPools(pool);
        // Pairs with the getInstance calls above, one release for each manager.
        KTV::BusinessConnectionManager::releaseInstance();
        KTV::DesignConnectionManager::releaseInstance();
        g_order = Order();
        g_optionReads = 0;
        DetermineMaterial::clearAnswers();
    }

    // A settings store of the built-in table and these "defaults.txt" lines.
    void settings(const std::string& lines)
    {
        // The variables and the file have to be written before Session::reset, so that the new
        // session finds them. Answers worked out under the former settings are dropped last. Tests
        // may call this again in mid-test to change the settings, and each line passed in must end
        // with a newline.
        KTV::setEnv("QUORVANE_ENV", "test");
        KTV::setEnv("QUORVANE_FACILITY", "SE");
        KTV::setEnv("QUORVANE_APP", "app");
        KTV::setEnv("QUORVANE_PUBLIC", m_folder.path().string());
        std::filesystem::create_directories(m_folder.path() / "app");
        TempFolder::write(m_folder.file("app/defaults.txt"), "*Workflow*System: NULL\n" + lines);
        KTV::Session::reset();
        DetermineMaterial::clearAnswers();
    }

    // Adds an option to the order; tooth -1 makes it an option of the case. It does not clear kept
    // answers, so call it before the first question or call clearAnswers afterwards.
    void option(int tooth, const std::string& code, const std::string& value)
    {
        g_order.options.push_back({tooth, {code, value}});
    }

    TempFolder m_folder;
};

using Question = bool (DetermineMaterial::*)();

// Ties a question to its name, which serves both for the lookup in ask() and for failure messages.
struct NamedQuestion
{
    const char* name;
    Question question;
};

// A question added to DetermineMaterial is covered by the empty order test, and can be asked by
// name, only once it is listed here.
const std::vector<NamedQuestion>& allQuestions()
{
    static const std::vector<NamedQuestion> all = {
        {"isZirconia", &DetermineMaterial::isZirconia},
        {"isNonZirconia", &DetermineMaterial::isNonZirconia},
        {"isSunveil", &DetermineMaterial::isSunveil},
        {"isSRCrown", &DetermineMaterial::isSRCrown},
        {"isHardOrDigitalCementedCrown", &DetermineMaterial::isHardOrDigitalCementedCrown},
        {"isHardCementedCrown", &DetermineMaterial::isHardCementedCrown},
        {"isDigitalCementedCrown", &DetermineMaterial::isDigitalCementedCrown},
        {"isCementedCrown", &DetermineMaterial::isCementedCrown},
        {"isCutbackCrown", &DetermineMaterial::isCutbackCrown},
        {"isCutbackCrownFull", &DetermineMaterial::isCutbackCrownFull},
        {"isCutbackCrownLingualCollar", &DetermineMaterial::isCutbackCrownLingualCollar},
        {"isCutbackCrownLingualProximal", &DetermineMaterial::isCutbackCrownLingualProximal},
        {"isCutbackCrownLingualProximalOcclusal", &DetermineMaterial::isCutbackCrownLingualProximalOcclusal},
        {"isAngulatedScrewAccess", &DetermineMaterial::isAngulatedScrewAccess},
        {"isFullContourCrown", &DetermineMaterial::isFullContourCrown},
        {"isDovrenCrown", &DetermineMaterial::isDovrenCrown},
        {"isHardDovren", &DetermineMaterial::isHardDovren},
        {"isDigitalDovren", &DetermineMaterial::isDigitalDovren},
        {"isCoreFileDovren", &DetermineMaterial::isCoreFileDovren},
        {"isAnatomicalSRCrown", &DetermineMaterial::isAnatomicalSRCrown},
        {"isConusBridge", &DetermineMaterial::isConusBridge},
        {"isConusOverdenture", &DetermineMaterial::isConusOverdenture},
        {"isForceVurn", &DetermineMaterial::isForceVurn},
        {"isAbutmentInsertionGuide", &DetermineMaterial::isAbutmentInsertionGuide},
        {"isCoreFileOut", &DetermineMaterial::isCoreFileOut},
        {"isCoreFileOnlyLatorOrder", &DetermineMaterial::isCoreFileOnlyLatorOrder},
        {"isConusStructure", &DetermineMaterial::isConusStructure},
        {"isQuorvaneSuprastructureBridge", &DetermineMaterial::isQuorvaneSuprastructureBridge},
        {"isQuorvaneSuprastructureImplantConnector",
         &DetermineMaterial::isQuorvaneSuprastructureImplantConnector},
        {"isQuorvaneSuprastructureAbutmentConnector",
         &DetermineMaterial::isQuorvaneSuprastructureAbutmentConnector},
        {"isTempCrown", &DetermineMaterial::isTempCrown},
        {"isInOcclusionTempCrown", &DetermineMaterial::isInOcclusionTempCrown},
        {"isOutOfOcclusionTempCrown", &DetermineMaterial::isOutOfOcclusionTempCrown},
        {"isHealingAbutment", &DetermineMaterial::isHealingAbutment},
        {"isAbutment", &DetermineMaterial::isAbutment},
        {"isDovrenTemp", &DetermineMaterial::isDovrenTemp},
    };
    return all;
}

// Builds a new DetermineMaterial for each call, so an answer that survives from one call to the
// next must come from the shared table and not from the object.
bool ask(int caseNumber, int tooth, const char* name)
{
    for (const NamedQuestion& q : allQuestions())
        if (std::string(q.name) == name)
        {
            DetermineMaterial material(caseNumber, tooth);
            return (material.*q.question)();
        }
    // A misspelt name must fail the test by itself, because the false returned below would satisfy
    // any check that expects no.
    ADD_FAILURE() << "no question " << name;
    return false;
}
} // namespace

TEST_F(DetermineMaterialTest, EmptyOrderAnswersNoExceptNonZirconiaAndAnatomicalScrewRetainedCrown)
{
    for (const NamedQuestion& q : allQuestions())
    {
        // Non-zirconia holds in the absence of a zirconia option, and the anatomical crown
        // likewise answers yes with nothing ordered. The remaining questions need an option, an
        // item or a switch.
        const bool expected =
            std::string(q.name) == "isNonZirconia" || std::string(q.name) == "isAnatomicalSRCrown";
        DetermineMaterial material(1001, 8);
        EXPECT_EQ((material.*q.question)(), expected) << q.name;
    }
    DetermineMaterial material(1001, 8);
    // With no options the abutment material falls back to 1, while both crown materials stay at 0.
    EXPECT_EQ(material.getMaterialId(), 1);
    EXPECT_EQ(material.getCrownMaterialId(), 0);
    EXPECT_EQ(material.getTempCrownMaterialId(), 0);
    EXPECT_EQ(material.getCementedCrownShade(), "White");
    EXPECT_EQ(material.getTempCrownShade(), "");
    EXPECT_EQ(material.getZirconiaShade(), "White");
    EXPECT_FALSE(material.isGenCopingFile());
}

TEST_F(DetermineMaterialTest, OrderOptionsAnswerTheQuestionsOfTheirTooth)
{
    struct Case
    {
        std::vector<std::pair<std::string, std::string>> options; // of tooth 8
        std::vector<std::pair<const char*, bool>> answers;        // for tooth 8
    };
    // The rows also pin down which option wins. A screw-retained crown turns off the cemented
    // kinds ordered with it, and MATERIAL "ZR" turns off SUNVEIL. A value of "0" counts as not
    // ordered, except that TempCrownOutOfOcclusion "0" is a positive answer for the crown in
    // occlusion. Some options imply others: CUTBACKTYPE "1" also makes the crown a cutback crown
    // and a cemented one.
    const std::vector<Case> cases = {
        {{{"ScrewRetainedCrown", "1"}, {"FullContourCrown", "1"}, {"HardDovren", "1"}, {"CutbackCrown", "1"}},
         {{"isSRCrown", true},
          {"isCementedCrown", false},
          {"isFullContourCrown", false},
          {"isDovrenCrown", false},
          {"isCutbackCrown", false},
          {"isHardDovren", false}}},
        {{{"FullContourCrown", "1"}},
         {{"isFullContourCrown", true}, {"isCementedCrown", true}, {"isSRCrown", false}}},
        {{{"ScrewRetainedCrown", "0"}}, {{"isSRCrown", false}}},
        {{{"MATERIAL", "ZR"}, {"SUNVEIL", "1"}},
         {{"isZirconia", true}, {"isNonZirconia", false}, {"isSunveil", false}}},
        {{{"SUNVEIL", "1"}}, {{"isSunveil", true}, {"isZirconia", false}}},
        {{{"CUTBACKTYPE", "1"}},
         {{"isCutbackCrownLingualCollar", true},
          {"isCutbackCrown", true},
          {"isCementedCrown", true},
          {"isCutbackCrownFull", false}}},
        {{{"CUTBACKTYPE", "3"}},
         {{"isCutbackCrownLingualProximalOcclusal", true}, {"isCutbackCrownLingualCollar", false}}},
        {{{"TempCrown", "1"}}, {{"isTempCrown", true}, {"isCementedCrown", true}}},
        {{{"DovrenTemp", "1"}}, {{"isDovrenTemp", true}, {"isTempCrown", true}, {"isDovrenCrown", true}}},
        {{{"TempCrownOutOfOcclusion", "1"}},
         {{"isOutOfOcclusionTempCrown", true}, {"isInOcclusionTempCrown", false}}},
        {{{"TempCrownOutOfOcclusion", "0"}},
         {{"isOutOfOcclusionTempCrown", false}, {"isInOcclusionTempCrown", true}}},
        {{{"HealingAbutment", "1"}, {"Abutment", "1"}}, {{"isHealingAbutment", true}, {"isAbutment", true}}},
        {{{"VRBridge", "1"}, {"ConusStructure", "1"}},
         {{"isQuorvaneSuprastructureBridge", true}, {"isConusStructure", true}}},
        {{{"CoreFileOut", "1"}}, {{"isCoreFileOut", true}}},
    };
    for (std::size_t i = 0; i < cases.size(); ++i)
    {
        g_order = Order();
        for (const auto& [code, value] : cases[i].options)
            option(8, code, value);
        // The rows share case 1001 and tooth 8, so without clearing, the answers of the row before
        // would be returned.
        DetermineMaterial::clearAnswers();
        for (const auto& [name, expected] : cases[i].answers)
            EXPECT_EQ(ask(1001, 8, name), expected) << "case " << i << " " << name;
        // Asks the first question of the row for tooth 9, which has no options, and fails if a yes
        // meant for tooth 8 shows up there. Non-zirconia is exempt because it is yes for a tooth
        // without options.
        EXPECT_FALSE(ask(1001, 9, cases[i].answers.front().first) && cases[i].answers.front().second &&
                     std::string(cases[i].answers.front().first) != "isNonZirconia")
            << "case " << i << ": another tooth has no options";
    }
}

TEST_F(DetermineMaterialTest, MaterialIdsFollowTheirRuleOrder)
{
    struct Case
    {
        std::vector<std::pair<std::string, std::string>> options;
        int materialId;
        int crownMaterialId;
    };
    // Several rules can match one order, and the first in rank decides. Screw-retained with
    // zirconia gives 7 even though ConusBridge is ordered too; on their own, the three options
    // give 10, 2 and 9. In the same way HardCementedCrown gives crown material 11 and hides the 14
    // of DigitalDovren.
    const std::vector<Case> cases = {
        {{{"ScrewRetainedCrown", "1"}, {"MATERIAL", "ZR"}, {"ConusBridge", "1"}}, 7, 0},
        {{{"ScrewRetainedCrown", "1"}}, 10, 0},
        {{{"ConusOverdenture", "1"}}, 8, 0},
        {{{"ConusBridge", "1"}}, 9, 0},
        {{{"SUNVEIL", "1"}}, 6, 0},
        {{{"MATERIAL", "ZR"}}, 2, 0},
        {{{"HardCementedCrown", "1"}, {"DigitalDovren", "1"}}, 1, 11},
        {{{"DigitalCementedCrown", "1"}}, 1, 12},
        {{{"HardDovren", "1"}}, 1, 13},
        {{{"DigitalDovren", "1"}}, 1, 14},
    };
    for (std::size_t i = 0; i < cases.size(); ++i)
    {
        g_order = Order();
        for (const auto& [code, value] : cases[i].options)
            option(8, code, value);
        // Needed because both ids rest on answers kept for the same case and tooth in the row
        // before.
        DetermineMaterial::clearAnswers();
        DetermineMaterial material(1001, 8);
        EXPECT_EQ(material.getMaterialId(), cases[i].materialId) << "case " << i;
        EXPECT_EQ(material.getCrownMaterialId(), cases[i].crownMaterialId) << "case " << i;
    }
}

TEST_F(DetermineMaterialTest, ShadesPickTheColoursOfTheirFirstCharacters)
{
    struct Case
    {
        std::vector<std::pair<std::string, std::string>> options;
        // Chooses both the table to fetch and the settings section to compare with: abutment
        // colours or crown colours.
        bool abutment;
        const char* activeKey; // the settings key whose colour "Color.Active" must hold
    };
    // Only the start of the shade text counts and its case matters: "SHADE2-A3" selects
    // Shade20Active, whereas "shade2-a3" matches nothing and leaves the plain Color.Active. A
    // missing zirconia shade ends there too. A digital crown with no shade ordered uses
    // Shade00Active, and an abutment with no options uses the titanium colour.
    const std::vector<Case> cases = {
        {{{"MATERIAL", "ZR"}, {"ZirconiaShade", "SHADE2-A3"}}, true, "Color.Shade20Active"},
        {{{"MATERIAL", "ZR"}, {"ZirconiaShade", "shade2-a3"}}, true, "Color.Active"},
        {{{"MATERIAL", "ZR"}}, true, "Color.Active"},
        {{{"SUNVEIL", "1"}, {"ZirconiaShade", "SHADE1"}}, true, "Color.SunveilActive"},
        {{}, true, "Color.TitaniumActive"},
        {{{"DigitalCementedCrown", "1"}}, false, "Color.Shade00Active"},
        {{{"DigitalCementedCrown", "1"}, {"CementedCrownShade", "SHADE31"}}, false, "Color.Shade31Active"},
        {{{"CementedCrownShade", "A2"}}, false, "Color.Active"},
    };
    for (std::size_t i = 0; i < cases.size(); ++i)
    {
        g_order = Order();
        for (const auto& [code, value] : cases[i].options)
            option(8, code, value);
        DetermineMaterial::clearAnswers();
        DetermineMaterial material(1001, 8);
        const char* section = cases[i].abutment ? "Abutment" : "Crown";
        // The getters hand over a table that the caller must delete, hence the unique_ptr.
        std::unique_ptr<DetermineMaterial::ColorTable> colors(cases[i].abutment ? material.getAbutmentColors()
                                                                                : material.getCrownColors());
        // The expected colour is read from the same settings, so the test checks which key was
        // chosen and still passes when a colour value in the settings changes.
        const brandel::Color expected = KTV::Config::getColor(section, cases[i].activeKey, ",");
        const brandel::Color& active = colors->at("Color.Active");
        EXPECT_DOUBLE_EQ(active.red(), expected.red()) << "case " << i;
        EXPECT_DOUBLE_EQ(active.green(), expected.green()) << "case " << i;
        EXPECT_DOUBLE_EQ(active.blue(), expected.blue()) << "case " << i;
        // The not-fit colour belongs to abutment tables only; count gives 1 or 0 for a map key.
        EXPECT_EQ(colors->count("Color.NotFitToCrownActive"), cases[i].abutment ? 1u : 0u);
    }
}

TEST_F(DetermineMaterialTest, ProductSwitchesFollowTheirToothLists)
{
    struct Case
    {
        const char* settings;
        int tooth;
        bool expected;
    };
    // With the switch on, a tooth list limits it to the teeth named: 3 and 14 are yes, 8 and the
    // case itself (-1) are no. Without a list it applies everywhere, even to -1. With the switch
    // off, the list has no effect, so tooth 8 is no although listed. "ON" is accepted like "yes".
    const Case cases[] = {
        {"*SRCrown*Enable: yes\n*SRCrown*Teeth: 3,14\n", 3, true},
        {"*SRCrown*Enable: yes\n*SRCrown*Teeth: 3,14\n", 14, true},
        {"*SRCrown*Enable: yes\n*SRCrown*Teeth: 3,14\n", 8, false},
        {"*SRCrown*Enable: yes\n*SRCrown*Teeth: 3,14\n", -1, false},
        {"*SRCrown*Enable: yes\n", 8, true},
        {"*SRCrown*Enable: yes\n", -1, true},
        {"*SRCrown*Enable: no\n*SRCrown*Teeth: 8\n", 8, false},
        {"*SRCrown*Enable: ON\n*SRCrown*Teeth: 8\n", 8, true},
    };
    for (const Case& c : cases)
    {
        // Also clears the kept answers, which the rows for the same tooth rely on.
        settings(c.settings);
        // Starts after the settings are written, so the lines it holds come from the question
        // alone.
        LogCapture log;
        EXPECT_EQ(ask(1001, c.tooth, "isSRCrown"), c.expected) << c.settings << " tooth " << c.tooth;
        // A switch that is on but has no tooth list is expected to leave a TRACE line with its
        // name; the other rows must leave none. Here that concerns the two rows without "Teeth".
        const bool listMissing = std::string(c.settings).find("Teeth") == std::string::npos &&
                                 std::string(c.settings).find("Enable: yes") != std::string::npos;
        EXPECT_EQ(log.contains("SRCrown", "TRACE"), listMissing) << c.settings << " tooth " << c.tooth;
    }
}

TEST_F(DetermineMaterialTest, ScrewRetainedSwitchOverridesCementedOptions)
{
    // No ScrewRetainedCrown option is ordered, so the switch alone has to turn the four cemented
    // options into no.
    settings("*SRCrown*Enable: yes\n*SRCrown*Teeth: 8\n");
    for (const char* code : {"FullContourCrown", "HardDovren", "CutbackCrown", "TempCrown"})
        option(8, code, "1");
    for (const char* name : {"isCementedCrown", "isFullContourCrown", "isDovrenCrown", "isCutbackCrown"})
        EXPECT_FALSE(ask(1001, 8, name)) << name;
}

TEST_F(DetermineMaterialTest, FullCutbackSwitchWinsOverTheOrderedCutbackType)
{
    // CUTBACKTYPE "1" alone would answer yes for the lingual collar. The switch has no tooth list
    // and so covers tooth 8, where it makes the full cutback the one that holds.
    settings("*CutbackCrownFull*Enable: yes\n");
    option(8, "CUTBACKTYPE", "1");
    EXPECT_TRUE(ask(1001, 8, "isCutbackCrownFull"));
    EXPECT_FALSE(ask(1001, 8, "isCutbackCrownLingualCollar"));
    EXPECT_FALSE(ask(1001, 8, "isCutbackCrownLingualProximal"));
}

TEST_F(DetermineMaterialTest, AnswersAreKeptUntilCleared)
{
    option(8, "ScrewRetainedCrown", "1");
    EXPECT_TRUE(ask(1001, 8, "isSRCrown"));
    // Taken after the first question, so the comparison below shows whether the second one read
    // the order again.
    const int reads = g_optionReads;
    // Emptied without clearing the answers, so the order and the table now disagree on purpose.
    g_order = Order();
    EXPECT_TRUE(ask(1001, 8, "isSRCrown")) << "the order changed but the answer is kept";
    EXPECT_EQ(g_optionReads, reads) << "a kept answer reads nothing";
    // From here the question has to be worked out again, this time from the empty order.
    DetermineMaterial::clearAnswers();
    EXPECT_FALSE(ask(1001, 8, "isSRCrown"));
}

TEST_F(DetermineMaterialTest, StoredAnswersAreReturnedWithoutReadingTheOrder)
{
    // The order is empty, so a yes can only come from this stored answer. The second call with
    // false must leave it alone: the first answer stored for a question stands.
    DetermineMaterial::storeAnswer(1001, 8, DetermineMaterial::FullContourCrown, true);
    DetermineMaterial::storeAnswer(1001, 8, DetermineMaterial::FullContourCrown, false); // never overwrites
    EXPECT_TRUE(ask(1001, 8, "isFullContourCrown"));
    EXPECT_EQ(g_optionReads, 0);
}

TEST_F(DetermineMaterialTest, UndefinedCaseNumberAnswersNoAndLogsOncePerQuestion)
{
    LogCapture log;
    // Placed on the case itself, where a lookup with tooth -1 would find it. The no below
    // therefore comes from the negative case number and not from an empty order.
    option(-1, "ScrewRetainedCrown", "1");
    EXPECT_FALSE(ask(-5, -1, "isSRCrown"));
    // Asked again on purpose: the repeat must give the same no without adding a second log line.
    EXPECT_FALSE(ask(-5, -1, "isSRCrown"));
    std::size_t count = 0;
    // The comparison adds 1 for a matching line and 0 for another, so unrelated log lines do not
    // disturb the count.
    for (const LogCapture::Line& line : log.lines())
        count += line.message == "DetermineMaterial: case number is undefined.";
    EXPECT_EQ(count, 1u);
}

TEST_F(DetermineMaterialTest, CoreFileOnlyOrdersHoldNothingButCoreFileItems)
{
    struct Case
    {
        std::vector<std::string> items;
        bool expected;
        // The DEBUG line that explains a no; null where the answer is yes and no line is looked
        // for.
        const char* logged;
    };
    // One foreign item is enough for a no, and an order without items is a no as well, with a
    // different message. Two core file items are still a yes.
    const Case cases[] = {
        {{"35010", "35010"}, true, nullptr},
        {{"35010", "ABUT-1"}, false, "DetermineMaterial::isCoreFileOnlyLatorOrder: Has other order items"},
        {{}, false, "DetermineMaterial::isCoreFileOnlyLatorOrder: Has no core file order items"},
    };
    for (const Case& c : cases)
    {
        // A new capture for each row keeps a message of an earlier row from satisfying the check.
        LogCapture log;
        g_order.itemCodes = c.items;
        DetermineMaterial::clearAnswers();
        EXPECT_EQ(ask(1001, 8, "isCoreFileOnlyLatorOrder"), c.expected);
        if (c.logged)
        {
            EXPECT_TRUE(log.contains(c.logged, "DEBUG")) << c.logged;
        }
        // No CoreFileOut option is ordered, so a yes here comes from the items alone. One 35010
        // among others is enough, which is where this question differs from the one above.
        EXPECT_EQ(ask(1001, 8, "isCoreFileOut"), !c.items.empty());
    }
}

TEST_F(DetermineMaterialTest, CurvedInterfacesAreTheConfiguredInterfaceIds)
{
    struct Case
    {
        int caseNumber;
        int tooth;
        int interfaceId;
        bool expected;
    };
    // Interface ids 76 and 176 are in the settings used here, 77 is not. The last three rows keep
    // everything valid but one value: no tooth, case number 0, or no interface. Each of these
    // alone makes the answer no.
    const Case cases[] = {
        {1001, 8, 76, true},   {1001, 8, 176, true}, {1001, 8, 77, false},
        {1001, -1, 76, false}, {0, 8, 76, false},    {1001, 8, -1, false},
    };
    for (const Case& c : cases)
    {
        // The case item access object reads this id when it is called, so no new registration is
        // needed between rows.
        g_order.interfaceId = c.interfaceId;
        DetermineMaterial::clearAnswers();
        EXPECT_EQ(DetermineMaterial(c.caseNumber, c.tooth).isCurvedInterface(), c.expected)
            << c.caseNumber << " " << c.tooth << " " << c.interfaceId;
    }
}

TEST_F(DetermineMaterialTest, ConcurrentQuestionsAgreeWhileTheTableIsCleared)
{
    option(8, "ScrewRetainedCrown", "1");
    option(9, "MATERIAL", "ZR");
    // Several threads may set this, so it has to be atomic; they only ever set it to true.
    std::atomic<bool> wrong{false};
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back(
            [&, t]
            {
                // Eight threads with 200 rounds each put four questions per round to the shared
                // table. As the order does not change meanwhile, an answer must be the same
                // whether it was kept or worked out again.
                for (int i = 0; i < 200; ++i)
                {
                    DetermineMaterial tooth8(1001, 8), tooth9(1001, 9);
                    // Tooth 8 must be screw-retained and therefore not cemented; tooth 9 must be
                    // zirconia and not screw-retained. A mix-up between the teeth would show in
                    // one of the four.
                    if (!tooth8.isSRCrown() || tooth8.isCementedCrown() || !tooth9.isZirconia() ||
                        tooth9.isSRCrown())
                        wrong = true;
                    // Only the first thread clears, in rounds 0, 20 and so on up to 180, ten times
                    // in all, while the others are still asking.
                    if (t == 0 && i % 20 == 0)
                        DetermineMaterial::clearAnswers();
                }
            });
    // The threads use locals of this test by reference and read g_order, so they must end before
    // the result is read and the test returns.
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_FALSE(wrong.load());
}

TEST_F(DetermineMaterialTest, CopingFileNeedsExactlyYes)
{
    // Only the first letter may vary in case: "Yes" and "yes" switch the file on, "YES" does not.
    for (const auto& [text, expected] : std::vector<std::pair<std::string, bool>>{
             {"Yes", true}, {"yes", true}, {"YES", false}, {"no", false}})
    {
        settings("*Export*GenCopingFile: " + text + "\n");
        EXPECT_EQ(DetermineMaterial(1001, 8).isGenCopingFile(), expected) << text;
    }
}
