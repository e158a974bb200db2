#pragma once
// Fixed-width texts for order numbers and references.

#include <cstddef>
#include <string>

namespace KTV
{

// A text of exactly `width` characters: `text` right-aligned, `fill` on the left.
// A longer text keeps only its last `width` characters.
std::string padLeft(const std::string& text, std::size_t width, char fill);

// The decimal form of `value` ("-" first when negative) through padLeft.
std::string formatPadded(long long value, std::size_t width, char fill);
std::string padLeft(long long value, std::size_t width, char fill);

} // namespace KTV
