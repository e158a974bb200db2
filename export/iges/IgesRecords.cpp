#include "export/iges/IgesRecords.h"

#include "data/records/RecordText.h"
#include "services/Conversions.h"

namespace KTV
{

std::string igesInteger(int value)
{
    return intToString(value);
}

std::string igesReal(double value, int decimals)
{
    return detail::formatFixed(value, decimals);
}

std::string hollerith(const std::string& text)
{
    return intToString(static_cast<int>(text.size())) + "H" + text;
}

std::string rightJustify(const std::string& text, int width)
{
    const auto w = static_cast<std::size_t>(width);
    return text.size() >= w ? text : std::string(w - text.size(), ' ') + text;
}

void appendRecord(std::string& section, const std::string& data, char letter, int sequence)
{
    std::string record = data.substr(0, 72);
    record.resize(72, ' ');
    record += letter;
    record += rightJustify(igesInteger(sequence), 7);
    record += '\n';
    section += record;
}

} // namespace KTV
