/*
 * Checks the padding helpers against fixed strings: short text is filled on the left, long text
 * loses its first characters, and numbers obey the same width once written in decimal.
 */
#include "services/Padding.h"

#include <gtest/gtest.h>

#include <vector>

TEST(Padding, TextIsRightAlignedOrCutToItsLastCharacters)
{
    struct Case
    {
        std::string text;
        std::size_t width;
        char fill;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"12345", 10, ' ', "     12345"},
        {"123456789012", 10, ' ', "3456789012"},
        {"abc", 3, '0', "abc"},
        {"", 4, '*', "****"},
        {"abc", 0, ' ', ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KTV::padLeft(c.text, c.width, c.fill), c.expected) << c.text;
}

TEST(Padding, NumbersArePaddedInDecimal)
{
    EXPECT_EQ(KTV::formatPadded(4711, 10, '0'), "0000004711");
    EXPECT_EQ(KTV::formatPadded(123456, 10, ' '), "    123456");
    // The sign counts towards the width and the fill goes before it: three zeros and "-42" make
    // six.
    EXPECT_EQ(KTV::formatPadded(-42, 6, '0'), "000-42");
    EXPECT_EQ(KTV::formatPadded(12345678901LL, 10, '0'), "2345678901");
    EXPECT_EQ(KTV::padLeft(7LL, 3, '0'), "007");
}
