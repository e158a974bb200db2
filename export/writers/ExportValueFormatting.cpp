/*
 * Turns values into locale-independent text and writes them as XML element lines, and looks up
 * shade names. The element overloads differ in how they make the text and share one helper for the
 * line. Text values are escaped on the way, while names, tags and indents are written as given.
 */
#include "export/writers/ExportValueFormatting.h"

#include "services/Config.h"
#include "services/Conversions.h"

#include <charconv>
#include <cmath>
#include <ostream>
#include <utility>

namespace KTV
{

namespace
{
void writeElement(std::ostream& out, const std::string& name, const std::string& text,
                  const std::string& indent)
{
    out << indent + "<" + name + ">" + text + "</" + name + ">\n";
}
} // namespace

std::string formatStreamDouble(double value, std::ios_base::fmtflags floatField, std::streamsize precision)
{
    if (std::isnan(value))
        return std::signbit(value) ? "-nan" : "nan";
    if (std::isinf(value))
        return value < 0 ? "-inf" : "inf";
    // A negative precision counts as 6, the default of printf and of streams.
    const int digits = static_cast<int>(precision < 0 ? 6 : precision);
    std::chars_format format = std::chars_format::general;
    if ((floatField & std::ios_base::floatfield) == std::ios_base::fixed)
        format = std::chars_format::fixed;
    else if ((floatField & std::ios_base::floatfield) == std::ios_base::scientific)
        format = std::chars_format::scientific;
    // The largest double has 309 digits before the point, so 400 plus the requested digits holds
    // any result and the error code needs no test.
    std::string text(400 + static_cast<std::size_t>(digits), '\0');
    // The general format treats precision 0 as 1, as %g does.
    const auto result = std::to_chars(text.data(), text.data() + text.size(), value, format,
                                      format == std::chars_format::general && digits == 0 ? 1 : digits);
    text.resize(static_cast<std::size_t>(result.ptr - text.data()));
    return text;
}

void writeXmlElement(std::ostream& out, std::string name, int value, std::string indent)
{
    writeElement(out, name, intToString(value), indent);
}

void writeXmlElement(std::ostream& out, std::string name, double value, std::string indent)
{
    writeElement(out, name, formatStreamDouble(value, out.flags(), out.precision()), indent);
}

void writeXmlElement(std::ostream& out, std::string name, const std::string& value, std::string indent)
{
    writeElement(out, name, escapeXml(value), indent);
}

void writeXmlElement(std::ostream& out, std::string name, const char* value, std::string indent)
{
    writeXmlElement(out, std::move(name), std::string(value ? value : ""), std::move(indent));
}

void writeXmlElement(std::ostream& out, std::string name, bool value, std::string indent)
{
    writeElement(out, name, value ? "1" : "0", indent);
}

void writeXmlTag(std::ostream& out, const std::string& tag, const std::string& indent)
{
    out << indent + "<" + tag + ">\n";
}

std::string stripShadePrefix(const std::string& shade)
{
    const std::size_t found = shade.find("SHADE");
    // 5 is the length of "SHADE", so "SHADEA2" gives "A2".
    return found == std::string::npos ? shade : shade.substr(found + 5);
}

std::string mapZirconiaShade(const std::string& shade)
{
    const std::string map = Config::getString("ZirconiaShade", "Map");
    const std::size_t found = map.find(shade);
    if (found == std::string::npos)
        return shade;
    // Skips the shade and its colon. With the map "A1:X;A2:Y;" and shade "A2", found is 5, first
    // is 8 and end is 9, which gives "Y".
    const std::size_t first = found + shade.size() + 1;
    if (first >= map.size())
        return "";
    const std::size_t end = map.find(';', found);
    // The last pair may lack its semicolon; its replacement then runs to the end of the map.
    if (end == std::string::npos || end < first)
        return map.substr(first);
    return map.substr(first, end - first);
}

} // namespace KTV
