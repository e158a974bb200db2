#pragma once
// Text with substring tests that may retry without regard to case.

#include <string>

namespace KTV
{

// A standard string with a virtual destructor; the operations work on bytes.
class stringex : public std::string
{
public:
    using std::string::string;
    stringex(const stringex& other) = default;
    stringex& operator=(const stringex& other) = default;
    virtual ~stringex();

    // True when text occurs; when it does not and exactOnly is false, both texts are lower-cased
    // and the search is repeated.
    bool contains(const std::string& text, bool exactOnly) const;
    // The text before the first occurrence of separator; empty when it does not occur or occurs at
    // the start.
    stringex before(const std::string& separator) const;
    // Every upper-case letter to lower case, in place.
    stringex& toLower();
};

} // namespace KTV
