/*
 * Searches text byte by byte and folds only the letters A to Z, so accented and multi-byte
 * characters have to match exactly and no locale plays a part.
 */
#include "components/stringex.h"

#include <algorithm>

namespace KTV
{

namespace
{
std::string lowered(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; });
    return text;
}
} // namespace

stringex::~stringex() = default;

bool stringex::contains(const std::string& text, bool exactOnly) const
{
    if (find(text) != npos)
        return true;
    // The folded search copies both texts, so it runs only after the exact search has failed.
    if (exactOnly)
        return false;
    return lowered(*this).find(lowered(text)) != npos;
}

stringex stringex::before(const std::string& separator) const
{
    stringex result;
    const size_type at = find(separator);
    if (at != npos)
        result.assign(*this, 0, at);
    return result;
}

stringex& stringex::toLower()
{
    for (char& c : *this)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return *this;
}

} // namespace KTV
