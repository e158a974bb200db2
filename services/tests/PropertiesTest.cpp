#include "services/Properties.h"

#include <gtest/gtest.h>

#include <sstream>

TEST(Properties, LineRulesSplitAtFirstSeparatorAndKeepValuesUntrimmed)
{
    std::istringstream in("# comment\n"
                          "! also a comment\n"
                          "\n"
                          "pool.url=Driver={SQL Server};PATH=C:\\data;X=1\n"
                          "colon: value with blank\n"
                          "both:a=b\n"
                          "=no key\n"
                          ":no key either\n"
                          "no separator at all\n"
                          "empty=\n"
                          "spaced key = spaced value \n"
                          "repeated=first\n"
                          "repeated=second\n"
                          "crlf=windows\r\n");
    KTV::Properties properties;
    properties.load(in);

    EXPECT_EQ(properties.getProperty("pool.url"), "Driver={SQL Server};PATH=C:\\data;X=1");
    EXPECT_EQ(properties.getProperty("colon"), " value with blank");
    EXPECT_EQ(properties.getProperty("both:a"), "b");
    EXPECT_EQ(properties.getProperty("empty", "unset"), "");
    EXPECT_EQ(properties.getProperty("spaced key "), " spaced value ");
    EXPECT_EQ(properties.getProperty("repeated"), "second");
    EXPECT_EQ(properties.getProperty("crlf"), "windows");
    EXPECT_EQ(properties.propertyNames(), (std::vector<std::string>{"both:a", "colon", "crlf", "empty",
                                                                    "pool.url", "repeated", "spaced key "}));
}

TEST(Properties, LongLineDoesNotEndTheReading)
{
    const std::string longValue(1000, 'x');
    std::istringstream in("first=1\nlong=" + longValue + "\nlast=3\n");
    KTV::Properties properties;
    properties.load(in);
    EXPECT_EQ(properties.getProperty("long"), longValue);
    EXPECT_EQ(properties.getProperty("last"), "3");
}

TEST(Properties, StreamThatIsNotGoodReadsNothing)
{
    std::istringstream in("key=value\n");
    in.setstate(std::ios::failbit);
    KTV::Properties properties;
    properties.load(in);
    EXPECT_TRUE(properties.propertyNames().empty());
}

TEST(Properties, SetPropertyReturnsThePreviousValue)
{
    KTV::Properties properties;
    EXPECT_EQ(properties.setProperty("k", "1"), "");
    EXPECT_EQ(properties.setProperty("k", "2"), "1");
    EXPECT_EQ(properties.getProperty("k"), "2");
}

TEST(Properties, DefaultsChainAnswersMissingKeysAndAddsItsNames)
{
    auto grand = std::make_unique<KTV::Properties>();
    grand->setProperty("deep", "g");
    grand->setProperty("shared", "g");
    auto parent = std::make_unique<KTV::Properties>(std::move(grand));
    parent->setProperty("middle", "p");
    parent->setProperty("shared", "p");
    KTV::Properties properties(std::move(parent));
    properties.setProperty("own", "o");
    properties.setProperty("same", "fallback");

    EXPECT_EQ(properties.getProperty("own"), "o");
    EXPECT_EQ(properties.getProperty("middle"), "p");
    EXPECT_EQ(properties.getProperty("deep"), "g");
    EXPECT_EQ(properties.getProperty("shared"), "p");
    EXPECT_EQ(properties.getProperty("absent", "d"), "d");
    // A stored value equal to the default still asks the chain, which answers the default.
    EXPECT_EQ(properties.getProperty("same", "fallback"), "fallback");
    EXPECT_EQ(properties.propertyNames(),
              (std::vector<std::string>{"own", "same", "middle", "shared", "deep"}));
}
