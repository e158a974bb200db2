#pragma once
// UTF-8 to and from UTF-32 wchar_t, strict (no overlong forms, no surrogates, nothing above U+10FFFF).
// Internal to the library.

#include <string>

namespace kvt {
namespace detail {

enum class Utf8Result {
  Ok,      // the whole source was converted
  Partial, // the target is full, or the source ends inside a sequence (left unconsumed)
  Error    // the source holds an invalid sequence at the returned position
};

// Decodes bytes from [io_from, i_from_end) into [io_to, i_to_end); both first pointers advance past
// what was converted.
Utf8Result DecodeUtf8(const char*& io_from, const char* i_from_end, wchar_t*& io_to, wchar_t* i_to_end);

// Encodes characters from [io_from, i_from_end) into [io_to, i_to_end); Error at a character that has
// no UTF-8 form (a surrogate or a value above U+10FFFF).
Utf8Result EncodeUtf8(const wchar_t*& io_from, const wchar_t* i_from_end, char*& io_to, char* i_to_end);

// Whole-string conversion; false when the text cannot be encoded.
bool EncodeUtf8(const std::wstring& i_text, std::string& o_bytes);

} // namespace detail
} // namespace kvt
