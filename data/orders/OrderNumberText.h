#pragma once
// The two text forms of an order number.

#include <string>

namespace KTV
{

// The decimal text of the number right-aligned in 10 characters, filled with blanks: the form
// of order numbers in the order tables. A longer text keeps its last 10 characters.
std::string toCoNum(int number);
void toCoNum(int number, std::string& text);

// The same filled with zeros ("0000000123", "00000000-5"): the form of order references.
std::string toOrderReference(int number);
std::string toOrderReference(const std::string& number);
void toOrderReference(int number, std::string& text);

} // namespace KTV
