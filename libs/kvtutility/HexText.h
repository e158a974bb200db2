#pragma once
// Bytes to and from hexadecimal wide text (two digits per byte).

#include "kvtutility/kvtutility_export.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kvt {

// Parses pairs of hexadecimal digits (either case) into bytes. A single character left at the end is
// ignored. Throws std::invalid_argument naming i_text and the offset of the first pair that is not two
// hexadecimal digits; nothing is returned then.
KVTUTILITY_EXPORT std::vector<std::uint8_t> parse_hex(const std::wstring& i_text);

// Two lower-case, zero-padded digits per byte.
KVTUTILITY_EXPORT std::wstring to_hex(const std::vector<std::uint8_t>& i_bytes);

} // namespace kvt
