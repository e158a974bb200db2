// The note number reader: decimal numbers only, the field counts of the C formats, saturation.
#include "design/notes/NoteNumbers.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

namespace KTV::test
{
namespace
{

TEST(NoteNumbers, ReadsOnlyDecimalNumbersAsTheLongestPrefix)
{
    // The count in used includes leading blanks: " \t-0.25x" takes two blanks and five characters,
    // 7 in all. An exponent without digits is handed back, so "1e" uses 1, and "0x1p3" stops after
    // the zero because hexadecimal is not read.
    struct Case
    {
        const char* text;
        std::size_t used;
        double value;
    };
    const Case cases[] = {
        {"1.5mm", 3, 1.5},   {"2", 1, 2.0},      {" \t-0.25x", 7, -0.25}, {"+3", 2, 3.0},
        {".5", 2, 0.5},      {"5.", 2, 5.0},     {"1e3", 3, 1000.0},      {"1e", 1, 1.0},
        {"1ex", 1, 1.0},     {"2e-1mm", 4, 0.2}, {"information", 0, 0.0}, {"inf", 0, 0.0},
        {"nanny", 0, 0.0},   {"nan", 0, 0.0},    {"0x1p3", 1, 0.0},       {".", 0, 0.0},
        {"-", 0, 0.0},       {"", 0, 0.0},       {"#8", 0, 0.0},          {"-.5", 3, -0.5},
        {"12\\15", 2, 12.0}, {"1,5", 1, 1.0},
    };
    for (const Case& c : cases)
    {
        double value = 0.0;
        EXPECT_EQ(scanNoteDouble(c.text, value), c.used) << c.text;
        // Where nothing is read, the 0.0 in the row is only a filler and is not compared.
        if (c.used > 0)
        {
            EXPECT_DOUBLE_EQ(value, c.value) << c.text;
        }
    }
    // Overflow gives infinity, yet the whole text still counts as read.
    double huge = 0.0;
    EXPECT_EQ(scanNoteDouble("1e999", huge), 5u);
    EXPECT_TRUE(std::isinf(huge));
    // Starts at 1.0 so that the zero checked below must have been written by the call.
    double tiny = 1.0;
    EXPECT_EQ(scanNoteDouble("1e-999", tiny), 6u);
    EXPECT_EQ(tiny, 0.0);
}

TEST(NoteNumbers, IntegersSaturateBeyondLong)
{
    // Twenty nines exceed a 64-bit long as well as a 32-bit one, so the limits hold for either
    // size. All digits are consumed despite the saturation, and the sign makes the count 21.
    long value = 0;
    EXPECT_EQ(scanNoteLong("99999999999999999999", value), 20u);
    EXPECT_EQ(value, LONG_MAX);
    EXPECT_EQ(scanNoteLong("-99999999999999999999", value), 21u);
    EXPECT_EQ(value, LONG_MIN);
    EXPECT_EQ(scanNoteLong("8-9", value), 1u);
    EXPECT_EQ(value, 8);
    EXPECT_EQ(scanNoteLong("-5", value), 2u);
    EXPECT_EQ(value, -5);
    EXPECT_EQ(scanNoteLong("x5", value), 0u);
    EXPECT_EQ(scanNoteLong("+", value), 0u);
}

TEST(NoteNumbers, NumberWithFollowingCharactersGivesTheFieldCount)
{
    struct Case
    {
        const char* text;
        std::size_t width;
        int fields;
        const char* chars;
    };
    // The result counts fields as sscanf does: 2 for number and characters, 1 for a number alone,
    // 0 for none. The width is an upper limit, so "30deg" with width 6 gives just "deg", and
    // "0x1p3" with width 1 gives "x".
    const Case cases[] = {
        {"2nd", 1, 2, "n"},           {"5", 1, 1, ""},        {"1.5mm", 2, 2, "mm"}, {"5x", 2, 2, "x"},
        {"30degree", 6, 2, "degree"}, {"30deg", 6, 2, "deg"}, {"mm", 2, 0, ""},      {"0x1p3", 1, 2, "x"},
    };
    for (const Case& c : cases)
    {
        double value = 0.0;
        std::string chars;
        EXPECT_EQ(scanNoteNumberAndChars(c.text, value, chars, c.width), c.fields) << c.text;
        if (c.fields == 2)
        {
            EXPECT_EQ(chars, c.chars) << c.text;
        }
    }
}

TEST(NoteNumbers, TwoDecimalsFormat)
{
    // Short values are padded to two decimals and longer ones rounded, not cut: 2/3 gives 0.67.
    EXPECT_EQ(formatNoteFixed2(0.75), "0.75");
    EXPECT_EQ(formatNoteFixed2(1.5), "1.50");
    EXPECT_EQ(formatNoteFixed2(1.0 / 3.0), "0.33");
    EXPECT_EQ(formatNoteFixed2(18.0), "18.00");
    EXPECT_EQ(formatNoteFixed2(2.0 / 3.0), "0.67");
}

} // namespace
} // namespace KTV::test
