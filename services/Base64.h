#pragma once
// Base64 text form of bytes (RFC 4648 alphabet, "=" padding).

#include <string>

namespace KTV
{

// Bytes (any values, held in a string) to base64 text padded to a multiple of four.
std::string base64Encode(const std::string& bytes);

// Base64 text to bytes. Characters outside the alphabet other than "=" are skipped (line
// breaks, blanks); "=" counts as padding. Each group of four counted characters gives three
// bytes less one per padding character; a final group of two or three gives one or two
// bytes; a final single character gives nothing.
std::string base64Decode(const std::string& text);

} // namespace KTV
