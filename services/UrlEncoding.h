#pragma once
// Form encoding of the names and values of web request parameters.

#include <string>

namespace KTV
{

// Byte by byte: a blank becomes "+"; A-Z, a-z, 0-9 and "-", ".", "_", "~" stay; every other
// byte (UTF-8 bytes and NUL included) becomes "%" and two upper-case hexadecimal digits.
std::string urlFormEncode(const std::string& in);

} // namespace KTV
