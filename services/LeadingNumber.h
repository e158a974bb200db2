#pragma once
// The number at the start of a settings value, read the same way whatever the process locale.

#include <string>

namespace KTV
{
namespace detail
{

// Decimal integer after leading white space and one optional sign ("12mm" gives 12).
// parsed: whether any digit was read (0 otherwise); fits: whether the value lies in the int
// range (out-of-range values saturate).
int leadingInt(const std::string& text, bool& parsed, bool& fits);

// Decimal number after leading white space and one optional sign, "." as decimal point,
// exponent allowed; reading stops at the first character that cannot continue the number.
// parsed: whether a number was read (0.0 otherwise). Too large a magnitude gives infinity,
// too small 0.
double leadingDouble(const std::string& text, bool& parsed);

} // namespace detail
} // namespace KTV
