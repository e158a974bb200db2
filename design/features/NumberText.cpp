/*
 * Turns text into numbers through std::from_chars, which does not depend on any locale. The strict
 * conversions demand that the whole text is one number, while readNumbers collects a run of
 * numbers and ends quietly at other text. Both readNumbers overloads share one template that
 * narrows each token to plain characters first, so 8-bit and 16-bit text follow the same rules.
 */
#include "design/features/NumberText.h"

#include <cctype>
#include <charconv>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace KTV
{

namespace detail
{

namespace
{

[[noreturn]] void badCast()
{
    throw std::runtime_error("bad lexical cast: source type value could not be interpreted as target");
}

bool startsNumber(char c)
{
    return std::isdigit(static_cast<unsigned char>(c)) || c == '.';
}

} // namespace

int strictInt(const std::string& text)
{
    const char* begin = text.data();
    const char* end = begin + text.size();
    // Looking behind one sign for a digit refuses "+-5" and a lone sign. from_chars does not take
    // a plus, so it is skipped below, but a minus stays in place so that the lowest int can be
    // parsed.
    const char* digits = begin != end && (*begin == '+' || *begin == '-') ? begin + 1 : begin;
    if (digits == end || !std::isdigit(static_cast<unsigned char>(*digits)))
        badCast();
    if (*begin == '+')
        ++begin;
    int value = 0;
    const auto result = std::from_chars(begin, end, value);
    if (result.ec != std::errc() || result.ptr != end)
        badCast();
    return value;
}

double strictDouble(const std::string& text)
{
    const char* begin = text.data();
    const char* end = begin + text.size();
    bool negative = false;
    if (begin != end && (*begin == '+' || *begin == '-'))
    {
        negative = *begin == '-';
        ++begin;
    }
    // The sign is already consumed, and from_chars would accept another minus, so "+-1" must be
    // stopped here.
    if (begin == end || *begin == '+' || *begin == '-' || std::isspace(static_cast<unsigned char>(*begin)))
        badCast();
    double value = 0.0;
    const auto result = std::from_chars(begin, end, value);
    if (result.ec != std::errc() || result.ptr != end)
        badCast();
    return negative ? -value : value;
}

namespace
{

// One token of ASCII characters at p (stops at whitespace, a non-ASCII character or after 63
// characters) copied into buffer; returns its length.
inline bool isBlank(std::uint32_t c)
{
    return c == ' ' || c == '\n' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

// The limit of 63 fits the caller's buffer of 64. No terminator is added, so the returned length
// alone marks the end.
template <typename Char> std::size_t copyToken(const Char* p, const Char* end, char* buffer)
{
    std::size_t n = 0;
    while (p + n != end && n < 63)
    {
        const auto c = static_cast<std::uint32_t>(p[n]);
        // A negative char becomes a large unsigned value in the cast and so counts as non-ASCII
        // too.
        if (c >= 0x80 || isBlank(c))
            break;
        buffer[n] = static_cast<char>(c);
        ++n;
    }
    return n;
}

// The word must be in lower case, as only the text is lowered. It is a prefix test, so "Infinity"
// matches "inf".
bool startsWithWord(const char* b, const char* e, const char* word)
{
    for (; *word; ++word, ++b)
        if (b == e || std::tolower(static_cast<unsigned char>(*b)) != *word)
            return false;
    return true;
}

template <typename Char> void readNumbersFrom(const Char* p, const Char* end, std::vector<double>& out)
{
    char buffer[64];
    while (true)
    {
        while (p != end && isBlank(static_cast<std::uint32_t>(*p)))
            ++p;
        if (p == end)
            return;
        const std::size_t length = copyToken(p, end, buffer);
        const char* b = buffer;
        const char* e = buffer + length;
        const std::string token(buffer, length);
        bool negative = false;
        if (b != e && (*b == '+' || *b == '-'))
        {
            negative = *b == '-';
            ++b;
        }
        // This must come before the startsNumber test, which would take these words for ordinary
        // text and end without an error.
        if (b != e && (startsWithWord(b, e, "nan") || startsWithWord(b, e, "inf")))
            throw std::runtime_error("\"" + token + "\" is not a finite number");
        if (b == e || !startsNumber(*b))
            return;
        // A full buffer followed by more of the same token means the number was cut. Without the
        // throw its head and its tail would be read as two numbers.
        if (length == 63 && p + length != end && static_cast<std::uint32_t>(p[length]) < 0x80 &&
            !isBlank(static_cast<std::uint32_t>(p[length])))
            throw std::runtime_error("a number of more than 63 characters starts \"" + token + "\"");
        double value = 0.0;
        const auto result =
            std::from_chars(b, e, value, std::chars_format::fixed | std::chars_format::scientific);
        // result.ptr is the end of the matched number, so "1e999abc" is quoted as "1e999".
        if (result.ec == std::errc::result_out_of_range)
            throw std::runtime_error("\"" + std::string(static_cast<const char*>(buffer), result.ptr) +
                                     "\" is out of the range of numbers");
        // A lone "." passes startsNumber but fails here and ends the run.
        if (result.ec != std::errc())
            return;
        out.push_back(negative ? -value : value);
        // A token with a tail ("1.5abc") ends the numbers after its value.
        if (result.ptr != e)
            return;
        p += length;
    }
}

} // namespace

void readNumbers(const std::string& text, std::vector<double>& out)
{
    readNumbersFrom(text.data(), text.data() + text.size(), out);
}

void readNumbers(const char16_t* begin, const char16_t* end, std::vector<double>& out)
{
    readNumbersFrom(begin, end, out);
}

} // namespace detail

} // namespace KTV
