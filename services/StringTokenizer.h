#pragma once
// Splits a text into tokens separated by runs of delimiter characters.

#include <string>

namespace KTV
{

// Walks one text from its start. Each nextToken skips any delimiters, then returns the text
// up to the next delimiter or the end; once nothing is left it returns the empty text.
// Empty fields between delimiters are never returned ("a,,b" gives a, b).
class StringTokenizer
{
public:
    StringTokenizer(const std::string& text, const std::string& delimiters);

    std::string nextToken();

private:
    std::string m_text;
    std::string m_delimiters;
    std::string::size_type m_position = 0;
};

} // namespace KTV
