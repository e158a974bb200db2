/*
 * Builds fixed-width texts; the number versions convert to decimal and end in the text version of
 * padLeft.
 */
#include "services/Padding.h"

namespace KTV
{

std::string padLeft(const std::string& text, std::size_t width, char fill)
{
    // "12345" at width 3 gives "345".
    if (text.size() >= width)
        return text.substr(text.size() - width);
    return std::string(width - text.size(), fill) + text;
}

std::string formatPadded(long long value, std::size_t width, char fill)
{
    return padLeft(std::to_string(value), width, fill);
}

std::string padLeft(long long value, std::size_t width, char fill)
{
    return formatPadded(value, width, fill);
}

} // namespace KTV
