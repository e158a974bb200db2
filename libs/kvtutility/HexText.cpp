/*
 * Converts between bytes and wide hexadecimal text, high digit first. HexDigitValue gives -1 for a
 * non-digit, which parse_hex turns into an exception.
 */
#include "kvtutility/HexText.h"

#include <stdexcept>

namespace kvt {
namespace {

int HexDigitValue(wchar_t c) {
  if (c >= L'0' && c <= L'9')
    return c - L'0';
  if (c >= L'a' && c <= L'f')
    return c - L'a' + 10;
  if (c >= L'A' && c <= L'F')
    return c - L'A' + 10;
  return -1;
}

} // namespace

std::vector<std::uint8_t> parse_hex(const std::wstring& i_text) {
  std::vector<std::uint8_t> bytes;
  if (i_text.size() / 2 != 0)
    bytes.reserve(i_text.size() / 2);
  // The bound i + 1 stops before an unpaired last character: "abc" yields the single byte 0xab.
  for (std::size_t i = 0; i + 1 < i_text.size(); i += 2) {
    const int high = HexDigitValue(i_text[i]);
    const int low = HexDigitValue(i_text[i + 1]);
    if (high < 0 || low < 0)
      throw std::invalid_argument("i_text holds an invalid hexadecimal pair at offset " + std::to_string(i) +
                                  ".");
    // Both digits are 0 to 15 here, so the result fits a byte: "7F" gives 7 * 16 + 15 = 127.
    bytes.push_back(static_cast<std::uint8_t>(high * 16 + low));
  }
  return bytes;
}

std::wstring to_hex(const std::vector<std::uint8_t>& i_bytes) {
  static const wchar_t digits[] = L"0123456789abcdef";
  std::wstring text;
  text.reserve(i_bytes.size() * 2);
  for (const std::uint8_t byte : i_bytes) {
    text.push_back(digits[byte >> 4]);
    text.push_back(digits[byte & 0x0f]);
  }
  return text;
}

} // namespace kvt
