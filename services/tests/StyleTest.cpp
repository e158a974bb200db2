#include "services/Style.h"

#include "services/tests/SettingsTestSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace
{

using KTV::Style;
using KTV::test::SettingsTempFolder;

std::map<std::string, std::string> itemsOf(const Style& style)
{
    std::map<std::string, std::string> items;
    for (const KTV::StyleEntry& entry : style.entries())
        items[entry.key] = entry.value;
    return items;
}

struct LineCase
{
    const char* name;
    const char* line;
    const char* key; // null: the line sets nothing
    const char* value;
};

const LineCase lineCases[] = {
    {"KeyAndValue", "*Crown*Color: 1, 2, 3, 1.0", "Crown*Color", "1, 2, 3, 1.0"},
    {"WithoutLeadingStar", "Crown*Color:red", "Crown*Color", "red"},
    {"BlanksAroundTrimmed", "   Crown*Height  :   2.5   ", "Crown*Height", "2.5"},
    {"ValueKeepsColons", "Ostrel*ServerURL: https://host:8443/a:b", "Ostrel*ServerURL",
     "https://host:8443/a:b"},
    {"TabBesideValueStays", "Crown*Tab:\t7", "Crown*Tab", "\t7"},
    {"CommentLine", "! Crown*Color: red", nullptr, nullptr},
    {"CommentAfterBlanks", "   !Crown*Color: red", nullptr, nullptr},
    {"NoColon", "Crown*Color red", nullptr, nullptr},
    {"EmptyValue", "Crown*Color:   ", nullptr, nullptr},
    {"EmptyKey", "   : red", nullptr, nullptr},
    {"BlankLine", "     ", nullptr, nullptr},
};

class StyleLine : public ::testing::TestWithParam<LineCase>
{
};

TEST_P(StyleLine, ParsesAsTheLineRulesSay)
{
    const LineCase& c = GetParam();
    Style style;
    style.parseLine(c.line);
    if (!c.key)
    {
        EXPECT_EQ(style.size(), 0u);
        return;
    }
    std::string value;
    ASSERT_TRUE(style.getString(c.key, value));
    EXPECT_EQ(value, c.value);
    EXPECT_EQ(style.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Lines, StyleLine, ::testing::ValuesIn(lineCases),
                         [](const ::testing::TestParamInfo<LineCase>& info)
                         { return std::string(info.param.name); });

TEST(Style, IgnoredLineLeavesExistingValue)
{
    Style style;
    style.set("Crown*Color", "red");
    style.parseLine("Crown*Color:");
    style.parseLine(":blue");
    std::string value;
    ASSERT_TRUE(style.getString("Crown*Color", value));
    EXPECT_EQ(value, "red");
}

TEST(Style, SetRemovesOneLeadingStarAndReplacesInPlace)
{
    Style style;
    style.set("*A*x", "1");
    style.set("*B*y", "2");
    style.set("A*x", "3");
    style.set("**C", "4");
    ASSERT_EQ(style.size(), 3u);
    EXPECT_EQ(style.entries()[0].key, "A*x");
    EXPECT_EQ(style.entries()[0].value, "3");
    EXPECT_EQ(style.entries()[2].key, "*C");
}

TEST(Style, LookupIsExactAndCaseSensitive)
{
    Style style;
    style.set("*Crown*Color", "red");
    std::string value = "unchanged";
    EXPECT_FALSE(style.getString("*Crown*Color", value));
    EXPECT_FALSE(style.getString("crown*color", value));
    EXPECT_FALSE(style.getString("Crown*Color ", value));
    EXPECT_EQ(value, "unchanged");
    EXPECT_TRUE(style.getString("Crown*Color", value));
}

TEST(Style, GetBoolAcceptsOnlyTheFourTrueWords)
{
    const std::pair<const char*, bool> cases[] = {
        {"yes", true}, {"Yes", true}, {"on", true}, {"TRUE", true},  {"1", true},    {"no", false},
        {"0", false},  {"2", false},  {"Y", false}, {"yes ", false}, {"off", false}, {"true\t", false},
    };
    for (const auto& [text, expected] : cases)
    {
        Style style;
        style.set("S*k", text);
        EXPECT_EQ(style.getBool("S*k"), expected) << '"' << text << '"';
    }
    Style style;
    EXPECT_FALSE(style.getBool("S*missing"));
}

TEST(Style, GetIntReadsTheLeadingNumber)
{
    const std::pair<const char*, int> cases[] = {{"42", 42}, {"  -7", -7}, {"+3", 3}, {"12mm", 12},
                                                 {"abc", 0}, {"1.9", 1},   {"", 0}};
    for (const auto& [text, expected] : cases)
    {
        Style style;
        style.set("S*k", text);
        int value = -1;
        EXPECT_TRUE(style.getInt("S*k", value));
        EXPECT_EQ(value, expected) << '"' << text << '"';
    }
    Style style;
    int value = -1;
    EXPECT_FALSE(style.getInt("S*missing", value));
    EXPECT_EQ(value, 0);
}

TEST(Style, TrimRemovesOnlySpaces)
{
    EXPECT_EQ(Style::trim("  a b  "), "a b");
    EXPECT_EQ(Style::trim("\ta\t"), "\ta\t");
    EXPECT_EQ(Style::trim("    "), "");
}

TEST(Style, FileWithCrLfBlankLinesAndNoFinalLineEndGivesTheSameItemsAsPlainLines)
{
    SettingsTempFolder folder;
    const std::string plain = folder.write("plain.txt", "A*x: 1\nB*y: two\nC*z: 3\n");
    const std::string windows =
        folder.write("windows.txt", "\r\n\r\nA*x: 1\r\n\r\n\r\nB*y: two\r\n  \r\nC*z: 3");
    Style fromPlain;
    fromPlain.loadFile(plain);
    Style fromWindows;
    fromWindows.loadFile(windows);
    EXPECT_EQ(itemsOf(fromWindows), itemsOf(fromPlain));
    EXPECT_EQ(fromWindows.size(), 3u);
}

TEST(Style, BackslashContinuesTheLineIntoTheValue)
{
    SettingsTempFolder folder;
    Style style;
    style.loadFile(folder.write("continued.txt", "A*x: first\\\r\nsecond\nB*y: 2\n"));
    std::string value;
    ASSERT_TRUE(style.getString("A*x", value));
    EXPECT_EQ(value, "first\\\nsecond");
    EXPECT_TRUE(style.getString("B*y", value));
}

TEST(Style, LastLineEndingInBackslashIsNotApplied)
{
    SettingsTempFolder folder;
    Style style;
    style.loadFile(folder.write("tail.txt", "A*x: 1\nB*y: 2\\\n"));
    std::string value;
    EXPECT_TRUE(style.getString("A*x", value));
    EXPECT_FALSE(style.getString("B*y", value));
}

TEST(Style, LaterLineOfTheSameKeyWins)
{
    SettingsTempFolder folder;
    Style style;
    style.loadFile(folder.write("twice.txt", "*A*x: 1\nA*x: 2\n"));
    std::string value;
    ASSERT_TRUE(style.getString("A*x", value));
    EXPECT_EQ(value, "2");
    EXPECT_EQ(style.size(), 1u);
}

TEST(Style, MissingFileAddsNothing)
{
    SettingsTempFolder folder;
    Style style;
    style.loadFile(folder.file("absent.txt"));
    style.loadFile(folder.write("blank.txt", " \r\n \n"));
    EXPECT_EQ(style.size(), 0u);
}

} // namespace
