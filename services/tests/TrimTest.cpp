/*
 * Checks trimming with a table whose rows give a text, a set and the results for right, left and
 * both ends, then the form that takes a set per side.
 */
#include "services/Trim.h"

#include <gtest/gtest.h>

#include <vector>

TEST(Trim, RemovesSetCharactersFromTheEndsOnly)
{
    struct Case
    {
        std::string text;
        // Each character counts by itself, in whatever order; an empty set trims nothing.
        std::string set;
        std::string right;
        std::string left;
        std::string both;
    };
    const std::vector<Case> cases = {
        {" US  ", " ", " US", "US  ", "US"},
        {"    ", " ", "", "", ""},
        {"", " ", "", "", ""},
        {"aaXaYaa", "a", "aaXaY", "XaYaa", "XaY"},
        {"x y", " ", "x y", "x y", "x y"},
        {"\t-ab-\t", "\t-", "\t-ab", "ab-\t", "ab"},
        {"abc", "", "abc", "abc", "abc"},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(KTV::trimRight(c.text, c.set), c.right) << "[" << c.text << "]";
        EXPECT_EQ(KTV::trimLeft(c.text, c.set), c.left) << "[" << c.text << "]";
        EXPECT_EQ(KTV::trim(c.text, c.set), c.both) << "[" << c.text << "]";
    }
}

TEST(Trim, ThreeArgumentFormUsesSeparateSetsPerSide)
{
    // The right side's set comes first: the trailing zeros go, the leading ones are not blanks and
    // stay.
    EXPECT_EQ(KTV::trim("0012300", "0", " "), "00123");
    EXPECT_EQ(KTV::trim("  12  ", " ", "1"), "  12");
    EXPECT_EQ(KTV::trim("xxyy", "xy", "x"), "");
}
