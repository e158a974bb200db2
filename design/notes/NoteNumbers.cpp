/*
 * Reads numbers from the front of a text and formats them with the charconv functions, so the
 * process locale has no influence. The scanners step over leading blanks and a sign by hand, then
 * report the bytes consumed, with 0 meaning no number. scanNoteNumberAndChars and readsNoteNumber
 * both build on scanNoteDouble, so they agree with it on what counts as a number.
 */
#include "design/notes/NoteNumbers.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <system_error>

namespace KTV
{
namespace
{

bool isCBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

std::size_t skipBlanks(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && isCBlank(text[i]))
        ++i;
    return i;
}

} // namespace

std::size_t scanNoteDouble(std::string_view text, double& value)
{
    std::size_t i = skipBlanks(text);
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
    {
        negative = text[i] == '-';
        ++i;
    }
    if (i >= text.size())
        return 0;
    // from_chars would accept "inf" and "nan", so a digit, or a point followed by one, is required
    // first. The sign is already consumed, so "+-5" fails here.
    const bool startsNumber =
        isDigit(text[i]) || (text[i] == '.' && i + 1 < text.size() && isDigit(text[i + 1]));
    if (!startsNumber)
        return 0;
    const char* first = text.data() + i;
    const char* last = text.data() + text.size();
    double magnitude = 0.0;
    const auto result = std::from_chars(first, last, magnitude, std::chars_format::general);
    if (result.ec == std::errc::invalid_argument)
        return 0;
    // The end pointer is still set past the whole number in this case, so the byte count stays
    // right: "1e-999" yields 0 and "1e999" infinity.
    if (result.ec == std::errc::result_out_of_range)
    {
        // Too large or too small: decide by the sign of the exponent, if any.
        const std::string_view digits(first, static_cast<std::size_t>(result.ptr - first));
        const std::size_t e = digits.find_first_of("eE");
        const bool tiny = e != std::string_view::npos && e + 1 < digits.size() && digits[e + 1] == '-';
        magnitude = tiny ? 0.0 : HUGE_VAL;
    }
    value = negative ? -magnitude : magnitude;
    return static_cast<std::size_t>(result.ptr - text.data());
}

std::size_t scanNoteLong(std::string_view text, long& value)
{
    std::size_t i = skipBlanks(text);
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
    {
        negative = text[i] == '-';
        ++i;
    }
    if (i >= text.size() || !isDigit(text[i]))
        return 0;
    // Accumulate towards the sign so LONG_MIN is reachable; saturate on overflow.
    long result = 0;
    bool saturated = false;
    for (; i < text.size() && isDigit(text[i]); ++i)
    {
        const int digit = text[i] - '0';
        // Once saturated, the remaining digits are still consumed so that the returned length
        // covers the whole number.
        if (saturated)
            continue;
        if (negative)
        {
            if (result < (LONG_MIN + digit) / 10)
            {
                result = LONG_MIN;
                saturated = true;
                continue;
            }
            result = result * 10 - digit;
        }
        else
        {
            // Tested before multiplying, as signed overflow is undefined. With a 32-bit long,
            // 214748364 followed by 7 gives exactly LONG_MAX, and followed by 8 it saturates.
            if (result > (LONG_MAX - digit) / 10)
            {
                result = LONG_MAX;
                saturated = true;
                continue;
            }
            result = result * 10 + digit;
        }
    }
    value = result;
    return i;
}

int scanNoteNumberAndChars(std::string_view text, double& value, std::string& chars, std::size_t width)
{
    const std::size_t used = scanNoteDouble(text, value);
    if (used == 0)
        return 0;
    if (used >= text.size())
        return 1;
    chars.assign(text.substr(used, width));
    return 2;
}

bool readsNoteNumber(std::string_view text, double& value)
{
    return scanNoteDouble(text, value) > 0;
}

std::string formatNoteFixed2(double value)
{
    // The largest finite double has 309 digits before the point, so 400 bytes hold it with sign
    // and decimals.
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 2);
    if (result.ec != std::errc())
        return std::string();
    return std::string(buffer, result.ptr);
}

} // namespace KTV
