#include "services/StringTokenizer.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
std::vector<std::string> tokens(const std::string& text, const std::string& delimiters)
{
    KTV::StringTokenizer tokenizer(text, delimiters);
    std::vector<std::string> out;
    for (std::string token = tokenizer.nextToken(); !token.empty(); token = tokenizer.nextToken())
        out.push_back(token);
    // Once exhausted it keeps answering the empty text.
    EXPECT_EQ(tokenizer.nextToken(), "");
    return out;
}
} // namespace

TEST(StringTokenizer, SkipsRunsOfDelimitersAndStopsWithEmptyText)
{
    struct Case
    {
        std::string text;
        std::string delimiters;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"a,,b", ",", {"a", "b"}},
        {",,,", ",", {}},
        {"", ",", {}},
        {",a,b,", ",", {"a", "b"}},
        {"one two;three", " ;", {"one", "two", "three"}},
        {"single", ",", {"single"}},
        {"a b", "", {"a b"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tokens(c.text, c.delimiters), c.expected) << "[" << c.text << "]";
}
