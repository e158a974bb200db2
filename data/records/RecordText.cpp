/*
 * Converts numbers to and from text with to_chars and from_chars, which ignore the locale, and
 * cuts text into words or pieces. Both parsers first step over leading blanks and one plus sign
 * through a shared helper, then read the longest numeric start of the word and turn failure into
 * 0. No state is kept between calls.
 */
#include "data/records/RecordText.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <sstream>

namespace KTV
{
namespace detail
{

std::string formatFixed(double value, int decimals)
{
    // The library's text for a NaN can differ between implementations, so these names are fixed
    // here.
    if (std::isnan(value))
        return std::signbit(value) ? "-nan" : "nan";
    if (std::isinf(value))
        return value < 0 ? "-inf" : "inf";
    // 309 integer digits at most, a sign, a point and the decimals.
    std::string text(320 + static_cast<std::size_t>(decimals), '\0');
    const auto result =
        std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed, decimals);
    // to_chars writes no terminator and returns the end of its output, so the spare zero bytes are
    // cut off here: 2.5 with 2 decimals shrinks from 322 characters to the 4 of "2.50".
    text.resize(static_cast<std::size_t>(result.ptr - text.data()));
    return text;
}

namespace
{
// The first character after leading white space and one "+".
const char* pastBlanksAndPlus(const char* first, const char* last)
{
    // The cast matters because isspace is undefined for negative char values.
    while (first != last && std::isspace(static_cast<unsigned char>(*first)))
        ++first;
    // from_chars rejects a leading plus, so it has to be skipped here.
    return first != last && *first == '+' ? first + 1 : first;
}
} // namespace

double parseNumber(const std::string& word)
{
    const char* last = word.data() + word.size();
    const char* first = pastBlanksAndPlus(word.data(), last);
    // Only decimal numbers count, not "inf" or "nan".
    const char* digits = (first != last && *first == '-') ? first + 1 : first;
    if (digits == last || !(std::isdigit(static_cast<unsigned char>(*digits)) || *digits == '.'))
        return 0.0;
    double value = 0.0;
    const auto result = std::from_chars(first, last, value, std::chars_format::general);
    // Text after the number is no error, so "1.5mm" gives 1.5, but an out-of-range value such as
    // "1e999" gives 0.
    if (result.ec != std::errc())
        return 0.0;
    return value;
}

int parseInteger(const std::string& word)
{
    const char* last = word.data() + word.size();
    const char* first = pastBlanksAndPlus(word.data(), last);
    int value = 0;
    // Reading stops at the first non-digit: "4.7" gives 4.
    const auto result = std::from_chars(first, last, value);
    if (result.ec != std::errc())
        return 0;
    return value;
}

std::vector<std::string> splitWords(const std::string& text)
{
    std::vector<std::string> words;
    std::string word;
    for (char c : text)
    {
        if (std::isspace(static_cast<unsigned char>(c)))
        {
            if (!word.empty())
                words.push_back(word);
            word.clear();
        }
        else
            word += c;
    }
    if (!word.empty())
        words.push_back(word);
    return words;
}

std::vector<std::string> splitAt(const std::string& text, char separator)
{
    std::vector<std::string> pieces;
    std::string piece;
    for (char c : text)
    {
        if (c == separator)
        {
            pieces.push_back(piece);
            piece.clear();
        }
        else
            piece += c;
    }
    // "a,,b," split at the comma gives "a", "" and "b".
    if (!piece.empty())
        pieces.push_back(piece);
    return pieces;
}

} // namespace detail
} // namespace KTV
