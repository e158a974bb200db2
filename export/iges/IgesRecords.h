#pragma once
// Fixed-column records of the IGES sections. Numbers are formatted in the classic form, never
// through the locale; sections are kept in memory with "\n" line ends (CR LF once written).

#include <string>

namespace KTV
{

// "%d".
std::string igesInteger(int value);
// "%.<decimals>lf".
std::string igesReal(double value, int decimals);
// The byte length, "H" and the text.
std::string hollerith(const std::string& text);
// The text after blanks up to width columns; a longer text stays whole.
std::string rightJustify(const std::string& text, int width);
// One 80-column record: data blank-padded (or cut) to 72 columns, the section letter in column
// 73, the sequence number right-justified in 74-80, then "\n".
void appendRecord(std::string& section, const std::string& data, char letter, int sequence);

} // namespace KTV
