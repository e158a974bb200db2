#pragma once
// Element lines and value texts of the export files. Values are escaped (& < > " ') so order
// texts cannot break the XML; numbers never depend on the locale.

#include <ios>
#include <iosfwd>
#include <string>

namespace KTV
{

// indent, "<" name ">", the value, "</" name ">" and a line end. A double takes the stream's
// floating format and precision; a flag is written 1 or 0. A character string (null as empty) is
// written as the text, never as the flag it would convert to. The stream is not tested.
void writeXmlElement(std::ostream& out, std::string name, int value, std::string indent);
void writeXmlElement(std::ostream& out, std::string name, double value, std::string indent);
void writeXmlElement(std::ostream& out, std::string name, const std::string& value, std::string indent);
void writeXmlElement(std::ostream& out, std::string name, const char* value, std::string indent);
void writeXmlElement(std::ostream& out, std::string name, bool value, std::string indent);
// indent, "<" tag ">" and a line end; a closing tag is passed as "/" and the name.
void writeXmlTag(std::ostream& out, const std::string& tag, const std::string& indent);

// The shade after its first "SHADE"; the shade itself when it has none.
std::string stripShadePrefix(const std::string& shade);
// The shade's entry in the "ZirconiaShade" "Map" setting (pairs "shade:replacement;", the shade
// found as a plain substring); the shade itself when it has none.
std::string mapZirconiaShade(const std::string& shade);

// A double as an output stream with the given floating format (fixed, scientific or neither)
// and precision writes it in the classic locale.
std::string formatStreamDouble(double value, std::ios_base::fmtflags floatField, std::streamsize precision);

} // namespace KTV
