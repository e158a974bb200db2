#include "features/NumberText.h"

#include <cctype>
#include <charconv>
#include <stdexcept>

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
    if (begin == end || *begin == '+' || *begin == '-' || std::isspace(static_cast<unsigned char>(*begin)))
        badCast();
    double value = 0.0;
    const auto result = std::from_chars(begin, end, value);
    if (result.ec != std::errc() || result.ptr != end)
        badCast();
    return negative ? -value : value;
}

void readNumbers(const std::string& text, std::vector<double>& out)
{
    const char* p = text.data();
    const char* end = p + text.size();
    while (true)
    {
        while (p != end && std::isspace(static_cast<unsigned char>(*p)))
            ++p;
        if (p == end)
            return;
        bool negative = false;
        if (*p == '+' || *p == '-')
        {
            negative = *p == '-';
            ++p;
        }
        if (p == end || !startsNumber(*p))
            return;
        double value = 0.0;
        const auto result = std::from_chars(p, end, value, std::chars_format::fixed | std::chars_format::scientific);
        if (result.ec != std::errc())
            return;
        out.push_back(negative ? -value : value);
        p = result.ptr;
    }
}

} // namespace detail

} // namespace KTV
