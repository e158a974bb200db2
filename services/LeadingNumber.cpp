/*
 * Parses the number at the front of a text and ignores what follows it. Both functions skip white
 * space, take a sign by hand, then read the number and report through parsed whether one was
 * found. The locale plays no part, since white space and digits are compared directly and
 * from_chars ignores it.
 */
#include "services/LeadingNumber.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace KTV
{
namespace detail
{

namespace
{
bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}
} // namespace

double leadingDouble(const std::string& text, bool& parsed)
{
    const char* begin = text.data();
    const char* end = begin + text.size();
    while (begin != end && isSpace(*begin))
        ++begin;
    bool negative = false;
    // from_chars rejects a leading '+', so the sign is consumed here and applied at the end.
    if (begin != end && (*begin == '+' || *begin == '-'))
    {
        negative = *begin == '-';
        ++begin;
    }
    double value = 0.0;
    const std::from_chars_result result = std::from_chars(begin, end, value);
    parsed = result.ptr != begin;
    if (!parsed)
        return 0.0;
    if (result.ec == std::errc::result_out_of_range)
    {
        // from_chars leaves the value unset: too small a magnitude reads as 0, too large as infinity.
        const std::string number(begin, result.ptr);
        const std::size_t exponent = number.find_first_of("eE");
        const bool tiny =
            exponent != std::string::npos && exponent + 1 < number.size() && number[exponent + 1] == '-';
        // "1e-400" gives 0, "1e400" infinity.
        value = tiny ? 0.0 : HUGE_VAL;
    }
    return negative ? -value : value;
}

int leadingInt(const std::string& text, bool& parsed, bool& fits)
{
    std::size_t i = 0;
    while (i < text.size() && isSpace(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
    {
        negative = text[i] == '-';
        ++i;
    }
    const std::size_t digits = i;
    long long value = 0;
    // The cap of 2^32 keeps value * 10 from overflowing yet lies outside the int range:
    // "99999999999" stops at 4294967296, so fits is false and INT32_MAX is returned.
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        value = std::min<long long>(value * 10 + (text[i] - '0'), 1LL << 32);
    // A lone sign has no digit after it, so parsed is false and the result 0.
    parsed = i > digits;
    if (negative)
        value = -value;
    fits = value >= INT32_MIN && value <= INT32_MAX;
    return static_cast<int>(std::clamp<long long>(value, INT32_MIN, INT32_MAX));
}

} // namespace detail
} // namespace KTV
