#include "services/Config.h"

#include "services/Session.h"
#include "services/tests/SettingsTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

using KTV::ConfigItemNotFound;
using KTV::Session;
using KTV::test::LogCapture;
using KTV::test::ScopedEnv;
using KTV::test::SettingsTempFolder;
namespace Config = KTV::Config;

// The store holds the built-in table plus the items of this "defaults.txt".
const char* const testItems = "*T*yes: yes\n*T*On: On\n*T*one: 1\n*T*no: no\n*T*two: 2\n*T*blank: \" \"\n"
                              "*T*int: 42\n*T*intWord: abc\n*T*unit: 12.5mm\n*T*comma: 3,75\n*T*exp: 5e-03\n"
                              "*T*word: text\n*T*dot: .85\n*T*huge: 1e999\n*T*tiny: -1E-999\n"
                              "*T*trailing: 1.5, 2.5,\n*T*leading: ,4\n*T*ints: 1, 2 ,x,4, 17.9,2147483648\n"
                              "*T*list: a ; b;;c ;\n*T*color: 0  , 85 , 255 , 1.0 \n*T*shortColor: 255, 0\n"
                              "*Workflow*WBXCommentSubject: Notes\n";

class ConfigTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folder.write("public/defaults.txt", testItems);
        Session::reset();
    }
    void TearDown() override { Session::reset(); }

    SettingsTempFolder folder;
    ScopedEnv root{"QUORVANE_ROOT", folder.path()};
    ScopedEnv publicFolder{"QUORVANE_PUBLIC", folder.path() + "/public"};
    ScopedEnv app{"QUORVANE_APP", ""};
};

TEST_F(ConfigTest, GetBoolIsTrueOnlyForTheFourWordsAndNeverThrows)
{
    EXPECT_TRUE(Config::getBool("T", "yes"));
    EXPECT_TRUE(Config::getBool("T", "On"));
    EXPECT_TRUE(Config::getBool("T", "one"));
    EXPECT_TRUE(Config::getBool("Multithreading", "Enable"));
    EXPECT_FALSE(Config::getBool("T", "no"));
    EXPECT_FALSE(Config::getBool("T", "two"));
    EXPECT_FALSE(Config::getBool("T", "missing"));
    EXPECT_FALSE(Config::getBool("Missing", "missing"));
}

TEST_F(ConfigTest, MissingItemsThrowWithTheirTwoMessageForms)
{
    const auto messageOf = [](auto read) -> std::string
    {
        try
        {
            read();
        }
        catch (const ConfigItemNotFound& e)
        {
            return e.what();
        }
        return "<no exception>";
    };
    EXPECT_EQ(messageOf([] { Config::getInt("Sec", "Name"); }), "Sec:Name");
    EXPECT_EQ(messageOf([] { Config::getDouble("Sec", "Name"); }), "Sec*Name");
    EXPECT_EQ(messageOf([] { Config::getString("Sec", "Name"); }), "Sec*Name");
    EXPECT_EQ(messageOf([] { Config::getColor("Sec", "Name", ","); }), "Sec*Name");
    EXPECT_EQ(messageOf([] { Config::getDoubleList("Sec", "Name", ","); }), "Sec*Name");
    EXPECT_EQ(messageOf([] { Config::getIntList("Sec", "Name", ","); }), "Sec*Name");
    EXPECT_EQ(messageOf([] { Config::getStringList("Sec", "Name", ","); }), "Sec*Name");
}

TEST_F(ConfigTest, ConfigItemNotFoundIsAStandardException)
{
    try
    {
        Config::getString("Sec", "Name");
        FAIL() << "no exception";
    }
    catch (const std::exception& e)
    {
        EXPECT_STREQ(e.what(), "Sec*Name");
    }
}

TEST_F(ConfigTest, WbxCommentNamesReadEmptyWhenMissing)
{
    EXPECT_EQ(Config::getString("Workflow", "WBXCommentSubject"), "Notes");
    EXPECT_EQ(Config::getString("Other", "WBXCommentAnything"), "");
    EXPECT_THROW(Config::getString("Other", "WBXComm"), ConfigItemNotFound);
}

TEST_F(ConfigTest, NumbersAreReadFromTheStartOfTheValue)
{
    EXPECT_EQ(Config::getInt("T", "int"), 42);
    EXPECT_EQ(Config::getInt("T", "unit"), 12);
    EXPECT_DOUBLE_EQ(Config::getDouble("T", "unit"), 12.5);
    EXPECT_DOUBLE_EQ(Config::getDouble("T", "comma"), 3.0);
    EXPECT_DOUBLE_EQ(Config::getDouble("T", "exp"), 0.005);
    EXPECT_DOUBLE_EQ(Config::getDouble("T", "dot"), 0.85);
    EXPECT_DOUBLE_EQ(Config::getDouble("Constants", "MinCuspsDistance"), 0.6);
    EXPECT_TRUE(std::isinf(Config::getDouble("T", "huge")));
    EXPECT_EQ(Config::getDouble("T", "tiny"), 0.0);
}

TEST_F(ConfigTest, NonNumberGivesZeroAndAWarningNamingTheKey)
{
    LogCapture log("morvane.views.style");
    const int integer = Config::getInt("T", "intWord");
    const double number = Config::getDouble("T", "word");

    EXPECT_EQ(integer, 0);
    EXPECT_EQ(number, 0.0);
    const auto events = log.events();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].level, "WARN");
    EXPECT_NE(events[0].message.find("T*intWord"), std::string::npos);
    EXPECT_NE(events[1].message.find("T*word"), std::string::npos);
    EXPECT_EQ(events[1].message.find("text"), std::string::npos) << "the value itself is not logged";
}

TEST_F(ConfigTest, ListsSplitAtTheSeparator)
{
    EXPECT_EQ(Config::getDoubleList("T", "trailing", ","), (std::vector<double>{1.5, 2.5}));
    EXPECT_EQ(Config::getDoubleList("T", "leading", ","), (std::vector<double>{0.0, 4.0}));
    EXPECT_EQ(Config::getIntList("T", "ints", ","), (std::vector<int>{1, 2, 0, 4, 17, 0}));
    EXPECT_EQ(Config::getStringList("T", "list", ";"), (std::vector<std::string>{"a", "b", "", "c"}));
}

TEST_F(ConfigTest, ColorDividesRedGreenBlueBy255)
{
    const brandel::Color color = Config::getColor("T", "color", ",");
    EXPECT_EQ(color.name(), "Color");
    EXPECT_DOUBLE_EQ(color.red(), 0.0);
    EXPECT_DOUBLE_EQ(color.green(), 85.0 / 255.0);
    EXPECT_DOUBLE_EQ(color.blue(), 1.0);
    EXPECT_DOUBLE_EQ(color.alpha(), 1.0);

    const brandel::Color builtIn = Config::getColor("QuintorUi", "Color.BackgroundGradient", ",");
    EXPECT_DOUBLE_EQ(builtIn.green(), 1.0 / 3.0);
}

TEST_F(ConfigTest, ShortColorGetsZeroComponentsAndOpaqueAlpha)
{
    const brandel::Color color = Config::getColor("T", "shortColor", ",");
    EXPECT_DOUBLE_EQ(color.red(), 1.0);
    EXPECT_DOUBLE_EQ(color.green(), 0.0);
    EXPECT_DOUBLE_EQ(color.blue(), 0.0);
    EXPECT_DOUBLE_EQ(color.alpha(), 1.0);
}

TEST_F(ConfigTest, OverrideReplacesOnlyExistingItems)
{
    EXPECT_EQ(Config::overrideItem("T", "absent", "1"), -1);
    EXPECT_THROW(Config::getString("T", "absent"), ConfigItemNotFound);

    EXPECT_EQ(Config::overrideItem("T", "word", "changed"), 0);
    EXPECT_EQ(Config::getString("T", "word"), "changed");
    EXPECT_EQ(Config::overrideItem("T", "word", "changed"), 0);
    EXPECT_EQ(Config::getString("T", "word"), "changed");
}

} // namespace
