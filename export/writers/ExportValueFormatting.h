#pragma once
// Element lines and value texts of the export files. Names and values are written unescaped.

#include <iosfwd>
#include <string>

namespace KTV
{

// indent, "<" name ">", the value, "</" name ">" and a line end. A double takes the stream's
// format and precision; a flag is written 1 or 0. A character string goes through
// writeXmlCStringElement, since it would convert to the flag.
void writeXmlElement(std::ostream& out, std::string name, int value, std::string indent);
void writeXmlElement(std::ostream& out, std::string name, double value, std::string indent);
void writeXmlElement(std::ostream& out, std::string name, const std::string& value, std::string indent);
void writeXmlElement(std::ostream& out, std::string name, bool value, std::string indent);
// indent, "<" tag ">" and a line end; a closing tag is passed as "/" and the name.
void writeXmlTag(std::ostream& out, const std::string& tag, const std::string& indent);

// The shade without its prefix.
std::string stripShadePrefix(const std::string& shade);
// The shade's entry in the "ZirconiaShade" "Map" setting; the shade itself when it has none.
std::string mapZirconiaShade(const std::string& shade);

} // namespace KTV
