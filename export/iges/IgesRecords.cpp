/*
 * Formats numbers, strings and whole lines for the IGES sections. Each appended record is 81
 * characters long, 80 columns and "\n", as long as the sequence number fits its seven columns.
 */
#include "export/iges/IgesRecords.h"

#include "data/records/RecordText.h"
#include "services/Conversions.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace KTV
{

std::string igesInteger(int value)
{
    return intToString(value);
}

std::string igesReal(double value, int decimals)
{
    // Coordinates of the exported curves: the common case fits the buffer; anything else goes the
    // long way.
    char buffer[64];
    // Below 1e30 there are at most 30 integer digits; with sign, point and 20 decimals that makes
    // 52 characters, which fit the buffer.
    if (decimals <= 20 && std::isfinite(value) && std::fabs(value) < 1e30)
    {
        const auto result =
            std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
        if (result.ec == std::errc())
            return std::string(buffer, result.ptr);
    }
    return detail::formatFixed(value, decimals);
}

std::string hollerith(const std::string& text)
{
    return intToString(static_cast<int>(text.size())) + "H" + text;
}

std::string rightJustify(const std::string& text, int width)
{
    const auto w = static_cast<std::size_t>(width);
    // The size is compared first because the unsigned subtraction would wrap for a longer text.
    return text.size() >= w ? text : std::string(w - text.size(), ' ') + text;
}

void appendRecord(std::string& section, const std::string& data, char letter, int sequence)
{
    const std::size_t used = std::min<std::size_t>(data.size(), 72);
    section.append(data, 0, used);
    section.append(72 - used, ' ');
    section += letter;
    section += rightJustify(igesInteger(sequence), 7);
    section += '\n';
}

} // namespace KTV
