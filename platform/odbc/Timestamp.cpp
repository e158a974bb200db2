/*
 * Turns timestamps into text and back by fixed character positions. parse fills a local value
 * through digits, checks the range of the fields and only then writes the caller's object, so a
 * failed parse leaves that object as it was. toString writes microseconds while the value holds
 * nanoseconds, so a round trip can lose the last three digits.
 */
#include "odbc/Timestamp.h"

#include <cstdio>

namespace odbc
{

std::string Timestamp::toString() const
{
    char text[64];
    // Any fraction other than zero gets six digits: 1500 ns gives ".000001" and 999 ns gives
    // ".000000".
    if (fraction == 0)
        std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", year, month, day, hour, minute,
                      second);
    else
        std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d.%06u", year, month, day, hour, minute,
                      second, fraction / 1000);
    return text;
}

namespace
{
// Checks the length before it reads, so callers may ask for positions past the end; signs and
// spaces are refused.
bool digits(const std::string& text, size_t pos, size_t count, int& value)
{
    if (pos + count > text.size())
        return false;
    value = 0;
    for (size_t i = pos; i < pos + count; ++i)
    {
        if (text[i] < '0' || text[i] > '9')
            return false;
        value = value * 10 + (text[i] - '0');
    }
    return true;
}
} // namespace

bool Timestamp::parse(const std::string& text, Timestamp& out)
{
    Timestamp t;
    t.year = t.month = t.day = 0;
    if (!digits(text, 0, 4, t.year) || text.size() < 10 || text[4] != '-' || !digits(text, 5, 2, t.month) ||
        text[7] != '-' || !digits(text, 8, 2, t.day))
        return false;
    if (text.size() > 10)
    {
        if ((text[10] != ' ' && text[10] != 'T') || text.size() < 19 || !digits(text, 11, 2, t.hour) ||
            text[13] != ':' || !digits(text, 14, 2, t.minute) || text[16] != ':' ||
            !digits(text, 17, 2, t.second))
            return false;
        if (text.size() > 19)
        {
            // At most nine digits may follow the point, so the largest value, 999999999, fits an
            // unsigned.
            if (text[19] != '.' || text.size() == 20 || text.size() > 29)
                return false;
            unsigned fraction = 0;
            size_t n = 0;
            for (size_t i = 20; i < text.size(); ++i, ++n)
            {
                if (text[i] < '0' || text[i] > '9')
                    return false;
                fraction = fraction * 10 + unsigned(text[i] - '0');
            }
            // Scales the digits to nanoseconds: ".5" reads as 5 with n = 1, and eight
            // multiplications by ten give 500000000.
            for (; n < 9; ++n)
                fraction *= 10;
            t.fraction = fraction;
        }
    }
    if (t.month < 1 || t.month > 12 || t.day < 1 || t.day > 31 || t.hour > 23 || t.minute > 59 ||
        t.second > 60)
        return false;
    out = t;
    return true;
}

bool Timestamp::operator==(const Timestamp& o) const
{
    return year == o.year && month == o.month && day == o.day && hour == o.hour && minute == o.minute &&
           second == o.second && fraction == o.fraction;
}

} // namespace odbc
