/*
 * Parses a bracketed list text from a stream, and rewinds the stream when none can be read.
 */
#include "data/access/ArrayString.h"

namespace KTV
{

std::istream& operator>>(std::istream& in, ArrayString& text)
{
    if (!in.good())
        return in;
    const std::istream::pos_type start = in.tellg();
    // Reading past the end sets failbit, and seekg does nothing while that is set, so the state is
    // cleared first.
    auto restore = [&]()
    {
        in.clear();
        in.seekg(start);
    };
    int c = in.peek();
    while (c == ' ' || c == '\t' || c == '\n' || c == '\r')
    {
        in.get();
        c = in.peek();
    }
    if (c != '[')
    {
        restore();
        return in;
    }
    in.get();
    std::string collected;
    while (true)
    {
        const int next = in.get();
        if (next == std::char_traits<char>::eof())
        {
            text.clear();
            restore();
            return in;
        }
        // Brackets do not nest: "[a[b]c]" yields "a[b" and leaves "c]".
        if (next == ']')
            break;
        collected += static_cast<char>(next);
    }
    text.assign(collected);
    return in;
}

} // namespace KTV
