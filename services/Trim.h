#pragma once
// Trimming of character sets from the ends of a text.

#include <string>

namespace KTV
{

// Each returns a new text; `set` lists the characters to remove.
// A text made only of such characters gives the empty text.
std::string trimRight(const std::string& text, const std::string& set);
std::string trimLeft(const std::string& text, const std::string& set);

// trimLeft(trimRight(text, rightSet), leftSet).
std::string trim(const std::string& text, const std::string& rightSet, const std::string& leftSet);
// Both ends with the same set.
std::string trim(const std::string& text, const std::string& set);

} // namespace KTV
