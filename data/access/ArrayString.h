#pragma once
// The text of a list-valued record field as the data access objects store it in one column.

#include <istream>
#include <string>

namespace KTV
{

class ArrayString : public std::string
{
public:
    using std::string::string;
    ArrayString() = default;
    ArrayString(const std::string& text) : std::string(text) {}
    virtual ~ArrayString() = default;
};

// Reads a bracketed list text from a dump: skips blanks, tabs and line ends; when the next
// character is "[" the text becomes everything up to the closing "]" (consumed, not kept).
// Otherwise the stream is put back where it was and the text stays unchanged; when the stream
// ends before "]" the text is emptied and the stream put back (its state cleared of eof).
std::istream& operator>>(std::istream& in, ArrayString& text);

} // namespace KTV
