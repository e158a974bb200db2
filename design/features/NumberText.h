#pragma once
// Locale-independent number conversions of the feature files.

#include <string>
#include <vector>

namespace KTV
{
namespace detail
{
// Whole-text conversions (optional sign, no blanks); anything else, also an out-of-range
// value, throws std::runtime_error "bad lexical cast: source type value could not be
// interpreted as target". strictDouble also takes inf, infinity and nan forms.
int strictInt(const std::string& text);
double strictDouble(const std::string& text);
// Decimal numbers separated by whitespace, appended to out up to the first text that is not
// one (the classic locale's stream extraction, whatever the process locale). A NaN or infinity
// text, a number beyond the range of double and a number of more than 63 characters throw
// std::runtime_error quoting the text.
void readNumbers(const std::string& text, std::vector<double>& out);
void readNumbers(const char16_t* begin, const char16_t* end, std::vector<double>& out);
} // namespace detail
} // namespace KTV
