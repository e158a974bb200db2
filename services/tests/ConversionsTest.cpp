#include "services/Conversions.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <limits>
#include <regex>
#include <set>
#include <vector>

namespace
{
std::string printfG35(double value)
{
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, "%.35g", value);
    return buffer;
}
} // namespace

TEST(Conversions, ToStringMatchesPrintfG35)
{
    const std::vector<double> values = {0.1,
                                        0.5,
                                        2,
                                        1e-7,
                                        -0.0,
                                        0.0,
                                        1e40,
                                        1.0 / 3.0,
                                        -2.0 / 3.0,
                                        123456789012345678.0,
                                        1e34,
                                        1e35,
                                        9.99999e34,
                                        1e-4,
                                        1e-5,
                                        0.0001234,
                                        5e-324,
                                        DBL_MIN,
                                        DBL_MAX,
                                        -DBL_MAX,
                                        2.5e-310,
                                        4503599627370497.0,
                                        std::nextafter(1.0, 2.0),
                                        std::nextafter(1.0, 0.0),
                                        100.0,
                                        1e15,
                                        1e16,
                                        std::numeric_limits<double>::infinity(),
                                        -std::numeric_limits<double>::infinity()};
    for (const double value : values)
        EXPECT_EQ(KTV::toString(value), printfG35(value)) << printfG35(value);
}

TEST(Conversions, ToStringGivesTheDocumentedForms)
{
    EXPECT_EQ(KTV::toString(0.1), "0.1000000000000000055511151231257827");
    EXPECT_EQ(KTV::toString(0.5), "0.5");
    EXPECT_EQ(KTV::toString(2), "2");
    EXPECT_EQ(KTV::toString(1e-7), "9.9999999999999995474811182588625869e-08");
    EXPECT_EQ(KTV::toString(-0.0), "-0");
    EXPECT_EQ(KTV::toString(1e40), "1.0000000000000000303786028427003667e+40");
}

TEST(Conversions, ToIntReadsALeadingIntOrGivesZero)
{
    const std::vector<std::pair<std::string, int>> cases = {
        {"", 0},
        {"abc", 0},
        {" 17", 17},
        {"17.9", 17},
        {"2147483648", 0},
        {"42abc", 42},
        {"-2147483648", INT_MIN},
        {"2147483647", INT_MAX},
        {"+5", 5},
        {"-", 0},
        {"+-5", 0},
        {"\t-8 ", -8},
        {"99999999999999999999", 0},
        {"-2147483649", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(KTV::toInt(c.first), c.second) << "[" << c.first << "]";
}

TEST(Conversions, ToDoubleReadsALeadingNumberOrGivesZero)
{
    const std::vector<std::pair<std::string, double>> cases = {
        {"", 0.0},    {"abc", 0.0}, {" 2.5", 2.5},   {"2.5mm", 2.5}, {"-1e3", -1000.0},
        {"+.5", 0.5}, {".", 0.0},   {"1,5", 1.0},    {"0x10", 0.0},  {"inf", 0.0},
        {"nan", 0.0}, {"3.", 3.0},  {"1e-400", 0.0}, {"\n\t7", 7.0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(KTV::toDouble(c.first), c.second) << "[" << c.first << "]";
    EXPECT_EQ(KTV::toDouble("1e400"), std::numeric_limits<double>::max());
    EXPECT_EQ(KTV::toDouble("0.1000000000000000055511151231257827"), 0.1);
    EXPECT_EQ(KTV::toDouble(-3), -3.0);
    EXPECT_EQ(KTV::toDouble(4294967295u), 4294967295.0);
}

TEST(Conversions, ToStringAndToDoubleRoundTrip)
{
    for (const double value : {0.1, 1.0 / 3.0, 5e-324, DBL_MAX, -123.456e-78, 1e22})
        EXPECT_EQ(KTV::toDouble(KTV::toString(value)), value) << KTV::toString(value);
}

TEST(Conversions, IsIntegerAcceptsOnlyWholeInRangeInts)
{
    const std::vector<std::pair<std::string, bool>> cases = {
        {"+5", true},
        {"-2147483648", true},
        {"2147483647", true},
        {"0", true},
        {"2147483648", false},
        {"-2147483649", false},
        {"5 ", false},
        {" 5", false},
        {"", false},
        {"-", false},
        {"1.0", false},
        {"12a", false},
        {"00000000000000000001", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(KTV::isInteger(c.first), c.second) << "[" << c.first << "]";
}

TEST(Conversions, BooleanTexts)
{
    EXPECT_EQ(KTV::boolToString(true), "true");
    EXPECT_EQ(KTV::boolToString(false), "false");
    const std::vector<std::pair<std::string, bool>> toBoolCases = {
        {"true", true},   {"TRUE", true}, {"True", true}, {"yes", false},
        {" true", false}, {"1", false},   {"", false}};
    for (const auto& c : toBoolCases)
        EXPECT_EQ(KTV::toBool(c.first), c.second) << c.first;
    EXPECT_TRUE(KTV::compareToTrue("true"));
    EXPECT_FALSE(KTV::compareToTrue("TRUE"));
}

TEST(Conversions, WideAndNarrowConvertUtf8)
{
    EXPECT_EQ(KTV::toWide("Z\xC3\xBCrich \xE2\x82\xAC \xF0\x9F\x98\x80"),
              std::wstring(L"Z\u00FCrich \u20AC \U0001F600"));
    EXPECT_EQ(KTV::toNarrow(L"Z\u00FCrich \u20AC \U0001F600"), "Z\xC3\xBCrich \xE2\x82\xAC \xF0\x9F\x98\x80");
    // Stops at the first NUL; invalid and truncated sequences become U+FFFD.
    EXPECT_EQ(KTV::toWide("ab\0cd"), L"ab");
    EXPECT_EQ(KTV::toWide("a\xFF"
                          "b"),
              L"a\uFFFDb");
    EXPECT_EQ(KTV::toWide("a\xE2\x82"
                          "b"),
              L"a\uFFFDb");
    EXPECT_EQ(KTV::toWide("\xC0\xAF"), L"\uFFFD\uFFFD");
    EXPECT_EQ(KTV::toNarrow(std::wstring(L"a\0b", 3)), std::string("a\0b", 3));
}

TEST(Conversions, LetterCaseChangesAsciiOnly)
{
    std::string text = "Abc-\xC3\x84z";
    KTV::toUpper(text);
    EXPECT_EQ(text, "ABC-\xC3\x84Z");
    KTV::toLower(text);
    EXPECT_EQ(text, "abc-\xC3\x84z");
}

TEST(Conversions, ColoursRoundTripThroughHex)
{
    EXPECT_EQ(KTV::colorToHex(1.0, 0.5, 0.0), "#FF7F00");
    EXPECT_EQ(KTV::colorToHex(0.0, 0.25, 0.999), "#003FFE");
    // Values beyond 1 wrap by the remainder of 256.
    EXPECT_EQ(KTV::colorToHex(2.0, 0.0, 0.0), "#FE0000");

    double red = -1, green = -1, blue = -1;
    KTV::hexToColor("#FF7F00", red, green, blue);
    EXPECT_DOUBLE_EQ(red, 1.0);
    EXPECT_DOUBLE_EQ(green, 127.0 / 255.0);
    EXPECT_DOUBLE_EQ(blue, 0.0);
    KTV::hexToColor("#ff7f0a", red, green, blue);
    EXPECT_DOUBLE_EQ(blue, 10.0 / 255.0);
    KTV::hexToColor("not a colour", red, green, blue);
    EXPECT_EQ(red, 0.0);
    EXPECT_EQ(green, 0.0);
    EXPECT_EQ(blue, 0.0);
}

TEST(Conversions, EscapeXmlWritesTheFiveReservedCharactersAsEntities)
{
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"A2 plain text", "A2 plain text"},
        {"R&D", "R&amp;D"},
        {"<a>", "&lt;a&gt;"},
        {"say \"it's\"", "say &quot;it&apos;s&quot;"},
        {"&amp;", "&amp;amp;"},
    };
    for (const auto& [text, escaped] : cases)
        EXPECT_EQ(KTV::escapeXml(text), escaped) << text;
}

TEST(Conversions, RegexEscapeMakesTextMatchLiterally)
{
    EXPECT_EQ(KTV::regexEscape("a.b(c)"), "a\\.b\\(c\\)");
    EXPECT_EQ(KTV::regexEscape("C:\\x"), "C:\\\\x");
    EXPECT_EQ(KTV::regexEscape("plain"), "plain");
    const std::string awkward = "Crown.MorphPoint[1]^$|{2}*+?\\";
    EXPECT_TRUE(std::regex_match(awkward, std::regex(KTV::regexEscape(awkward))));
    EXPECT_FALSE(std::regex_match("CrownXMorphPoint[1]^$|{2}*+?\\", std::regex(KTV::regexEscape(awkward))));
}

TEST(Conversions, SplitTrimsPiecesAndKeepsInnerEmptyOnes)
{
    struct Case
    {
        std::string text;
        std::string separator;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {" 1, 2 ,,3,", ",", {"1", "2", "", "3"}},
        {"", ",", {}},
        {"a", ",", {"a"}},
        {",", ",", {""}},
        {"a;b; c ;", ";", {"a", "b", "c"}},
        {"x::y", "::", {"x", "y"}},
        {"   ", ",", {""}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KTV::split(c.text, c.separator), c.expected) << "[" << c.text << "]";
    EXPECT_EQ(KTV::splitToDoubles("1.5, x ,2e1", ","), (std::vector<double>{1.5, 0.0, 20.0}));
    EXPECT_EQ(KTV::splitToInts("1;;-3", ";"), (std::vector<int>{1, 0, -3}));
}

TEST(Conversions, JoinPutsTheSeparatorBetweenNeighbours)
{
    EXPECT_EQ(KTV::join({"a", "b", "c"}, ";"), "a;b;c");
    EXPECT_EQ(KTV::join({"only"}, ";"), "only");
    EXPECT_EQ(KTV::join({}, ";"), "");
    EXPECT_EQ(KTV::join({"", ""}, ", "), ", ");
}

TEST(Conversions, ReplaceLeadingChangesOnlyTheLeadingRun)
{
    std::string number = "000120";
    EXPECT_EQ(KTV::replaceLeading(number, '0', ' '), "   120");
    EXPECT_EQ(number, "   120");
    std::string unchanged = "120";
    EXPECT_EQ(KTV::replaceLeading(unchanged, '0', ' '), "120");
    std::string all = "000";
    EXPECT_EQ(KTV::replaceLeading(all, '0', ' '), "   ");
}

TEST(Conversions, GuidHasTheGuidFormAndDiffers)
{
    const std::regex form("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}");
    std::set<std::string> seen;
    for (int i = 0; i < 1000; ++i)
    {
        const std::string guid = KTV::generateGuid();
        ASSERT_EQ(guid.size(), 36u);
        ASSERT_TRUE(std::regex_match(guid, form)) << guid;
        seen.insert(guid);
    }
    EXPECT_EQ(seen.size(), 1000u);
}

TEST(Conversions, IntAndTimeTexts)
{
    EXPECT_EQ(KTV::intToString(-42), "-42");
    EXPECT_EQ(KTV::intToString(INT_MIN), "-2147483648");
    EXPECT_TRUE(std::regex_match(KTV::localTimeText(true, true, true),
                                 std::regex(R"(\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2})")));
    EXPECT_TRUE(
        std::regex_match(KTV::localTimeText(false, false, false), std::regex(R"(\d{2}-\d{2}T\d{2}:\d{2})")));
}
