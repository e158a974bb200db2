/*
 * Turns text into numbers, colours and lists and back, with ASCII-only character tests and the
 * standard number routines. The number parsers share one step for blanks and sign, then read as
 * far as the digits go and ignore the rest, so unreadable input yields 0 instead of an exception.
 * The list readers run split and then one of those parsers, and so inherit its trimming and their
 * zeros. Apart from the random source behind generateGuid, which a mutex guards, nothing here
 * keeps state that changes between calls.
 */
#include "services/Conversions.h"

#include "services/Trim.h"

#include "kvtutility/Utf8Codec.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <limits>
#include <mutex>
#include <random>

namespace KTV
{

namespace
{
bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}
bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}
// Moves p past leading blanks and one sign; true for a minus.
bool skipBlanksAndSign(const char*& p, const char* end)
{
    while (p != end && isBlank(*p))
        ++p;
    if (p == end || (*p != '+' && *p != '-'))
        return false;
    // The sign is consumed either way, but only a minus reports true. One sign is taken at most:
    // "--5" leaves p on the second "-", and both parsers then return 0.
    return *p++ == '-';
}
char lowerAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
char upperAscii(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

} // namespace

std::string boolToString(bool value)
{
    return value ? "true" : "false";
}

bool toBool(const std::string& text)
{
    if (text.size() != 4)
        return false;
    std::string lower = text;
    toLower(lower);
    return lower == "true";
}

bool compareToTrue(const std::string& text)
{
    return text == "true";
}

std::wstring toWide(const char* text)
{
    std::wstring out;
    if (!text)
        return out;
    const char* const end = text + std::strlen(text);
    // ReadUtf8 has to advance text itself, as nothing else in the loop does.
    while (text < end)
        out += static_cast<wchar_t>(kvt::ReadUtf8(text, end));
    return out;
}

std::string toNarrow(const std::wstring& text)
{
    std::string out;
    out.reserve(text.size());
    for (const wchar_t w : text)
        kvt::AppendUtf8(out, static_cast<char32_t>(w));
    return out;
}

double toDouble(int value)
{
    return static_cast<double>(value);
}
double toDouble(unsigned int value)
{
    return static_cast<double>(value);
}

double toDouble(const std::string& text)
{
    const char* p = text.data();
    const char* const end = p + text.size();
    // The sign is taken off here because from_chars does not accept a leading "+"; the check below
    // then refuses a second sign.
    const bool negative = skipBlanksAndSign(p, end);
    // A number starts with a digit or a point followed by a digit (no "inf", "nan", hex).
    if (p == end || !(isDigit(*p) || (*p == '.' && p + 1 != end && isDigit(p[1]))))
        return 0.0;
    double value = 0.0;
    const auto result = std::from_chars(p, end, value, std::chars_format::general);
    // from_chars leaves value untouched when the number is out of range, so the result is rebuilt:
    // "1e400" becomes the largest finite double, "1e-400" becomes 0.
    if (result.ec == std::errc::result_out_of_range)
    {
        // Tells overflow from underflow by the magnitude the digits give on their own.
        const double magnitude = std::strtod(std::string(p, result.ptr).c_str(), nullptr);
        value = std::isinf(magnitude) ? std::numeric_limits<double>::max() : 0.0;
    }
    else if (result.ec != std::errc())
        return 0.0;
    return negative ? -value : value;
}

int toInt(const std::string& text)
{
    const char* p = text.data();
    const char* const end = p + text.size();
    const bool negative = skipBlanksAndSign(p, end);
    if (p == end || !isDigit(*p))
        return 0;
    long long value = 0;
    for (; p != end && isDigit(*p); ++p)
    {
        value = value * 10 + (*p - '0');
        // The bound is one above INT_MAX so that the digits of "-2147483648" still pass; the range
        // check after the loop refuses the same digits without the minus. Leaving at once also
        // keeps long digit runs from overflowing value.
        if (value > static_cast<long long>(INT_MAX) + 1)
            return 0;
    }
    if (negative)
        value = -value;
    if (value < INT_MIN || value > INT_MAX)
        return 0;
    return static_cast<int>(value);
}

bool isInteger(const std::string& text)
{
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    if (i == text.size())
        return false;
    long long value = 0;
    for (; i < text.size(); ++i)
    {
        if (!isDigit(text[i]))
            return false;
        // Saturates just above the int range so long digit strings cannot overflow.
        if (value <= static_cast<long long>(INT_MAX) + 1)
            value = value * 10 + (text[i] - '0');
    }
    // text[0] exists, since an empty text has already returned false. "-2147483648" passes and
    // "2147483648" does not.
    return text[0] == '-' ? -value >= INT_MIN : value <= INT_MAX;
}

std::string toString(double value)
{
    char buffer[64];
    // 35 significant digits with sign, point, leading zeros and exponent stay below 64 characters,
    // so the conversion cannot run out of buffer.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 35);
    return std::string(buffer, result.ptr);
}

std::string intToString(int value)
{
    return std::to_string(value);
}

void toLower(std::string& text)
{
    for (char& c : text)
        c = lowerAscii(c);
}

void toUpper(std::string& text)
{
    for (char& c : text)
        c = upperAscii(c);
}

void hexToColor(const std::string& text, double& red, double& green, double& blue)
{
    unsigned int values[3] = {0, 0, 0};
    // sscanf fills the groups in order and stops at the first it cannot read, so the rest keep
    // their 0: "#FF" gives red 1, green 0 and blue 0.
    std::sscanf(text.c_str(), "#%02X%02X%02X", &values[0], &values[1], &values[2]);
    red = values[0] / 255.0;
    green = values[1] / 255.0;
    blue = values[2] / 255.0;
}

std::string colorToHex(double red, double green, double blue)
{
    // Truncates rather than rounds: 0.5 scales to 127.5 and gives 127, "7F". Values above 1 wrap
    // instead of clamping: 2.0 scales to 510 and gives 254, "FE". The negated comparisons also
    // catch NaN, which is written as 00.
    auto byte = [](double component)
    {
        double scaled = component * 255.0;
        // Keeps the truncation defined for values no int can hold.
        if (!(scaled > static_cast<double>(INT_MIN)) || !(scaled < static_cast<double>(INT_MAX)))
            scaled = 0.0;
        return static_cast<unsigned int>(static_cast<int>(scaled) % 256);
    };
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "#%02X%02X%02X", byte(red), byte(green), byte(blue));
    return buffer;
}

std::string escapeXml(const std::string& text)
{
    std::string escaped;
    escaped.reserve(text.size());
    // One pass over the source text, so the ampersand of an entity just written is not escaped
    // again.
    for (char c : text)
    {
        switch (c)
        {
        case '&':
            escaped += "&amp;";
            break;
        case '<':
            escaped += "&lt;";
            break;
        case '>':
            escaped += "&gt;";
            break;
        case '"':
            escaped += "&quot;";
            break;
        case '\'':
            escaped += "&apos;";
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

std::string regexEscape(const std::string& text)
{
    static const std::string special = ".^$|()[]{}*+?\\";
    std::string out;
    // Twice the length is the worst case, with every character escaped, so the appends need no
    // further allocation.
    out.reserve(text.size() * 2);
    for (const char c : text)
    {
        if (special.find(c) != std::string::npos)
            out += '\\';
        out += c;
    }
    return out;
}

std::vector<std::string> split(const std::string& text, const std::string& separator)
{
    std::vector<std::string> pieces;
    std::string::size_type begin = 0;
    // With ";" as separator, "a; b;;c;" gives "a", "b", "" and "c": after the last separator begin
    // equals the size and the loop ends without another piece.
    while (begin < text.size())
    {
        // An empty separator would be found at begin each time without moving it on, an endless
        // loop; it counts as not found, and the whole text becomes one piece.
        const std::string::size_type found =
            separator.empty() ? std::string::npos : text.find(separator, begin);
        if (found == std::string::npos)
        {
            pieces.push_back(trim(text.substr(begin), " "));
            break;
        }
        pieces.push_back(trim(text.substr(begin, found - begin), " "));
        begin = found + separator.size();
    }
    return pieces;
}

std::vector<double> splitToDoubles(const std::string& text, const std::string& separator)
{
    std::vector<double> values;
    for (const std::string& piece : split(text, separator))
        values.push_back(toDouble(piece));
    return values;
}

std::vector<int> splitToInts(const std::string& text, const std::string& separator)
{
    std::vector<int> values;
    for (const std::string& piece : split(text, separator))
        values.push_back(toInt(piece));
    return values;
}

std::string join(const std::vector<std::string>& texts, const std::string& separator)
{
    std::string out;
    for (std::size_t i = 0; i < texts.size(); ++i)
    {
        if (i > 0)
            out += separator;
        out += texts[i];
    }
    return out;
}

std::string replaceLeading(std::string& text, char from, char to)
{
    for (char& c : text)
    {
        // Only the unbroken run at the start changes: "0070" with "0" replaced by "x" gives
        // "xx70".
        if (c != from)
            break;
        c = to;
    }
    return text;
}

std::string generateGuid()
{
    static std::mutex mutex;
    static std::random_device source;
    unsigned int groups[8];
    {
        // The lock covers only the draws, because the random source is shared by all callers; the
        // formatting below works on local data. Eight groups of 16 bits make the 32 hexadecimal
        // digits.
        std::lock_guard<std::mutex> lock(mutex);
        for (unsigned int& group : groups)
            group = source() & 0xFFFFu;
    }
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%04x%04x-%04x-%04x-%04x-%04x%04x%04x", groups[7], groups[6],
                  groups[5], groups[4], groups[3], groups[2], groups[1], groups[0]);
    return buffer;
}

std::string localTimeText(bool blankSeparator, bool withSeconds, bool withYear)
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // localtime_r fills the caller's own structure, so concurrent calls do not share a result
    // buffer as they would with localtime.
    localtime_r(&now, &local);
    char buffer[64];
    int length = 0;
    if (withYear)
        length += std::snprintf(buffer, sizeof buffer, "%04d-", local.tm_year + 1900);
    // length marks where the optional year ended, so the rest is appended behind it, or starts at
    // 0 without a year. tm_mon counts from 0, hence the added 1.
    length += std::snprintf(buffer + length, sizeof buffer - length, "%02d-%02d%c%02d:%02d", local.tm_mon + 1,
                            local.tm_mday, blankSeparator ? ' ' : 'T', local.tm_hour, local.tm_min);
    if (withSeconds)
        std::snprintf(buffer + length, sizeof buffer - length, ":%02d", local.tm_sec);
    return buffer;
}

} // namespace KTV
