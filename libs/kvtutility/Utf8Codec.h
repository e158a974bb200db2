#pragma once
// UTF-8 of the whole code base: one encoder and one lenient decoder of single characters, the
// UTF-16 conversions built on them, and the library's strict UTF-32 stream codec.

#include "kvtutility/kvtutility_export.h"

#include <cstddef>
#include <string>

namespace kvt {

// Stands for what cannot be decoded or encoded.
constexpr char32_t kReplacementCharacter = 0xfffd;

// Appends the UTF-8 form of i_code; a surrogate or a value above U+10FFFF is written as U+FFFD.
KVTUTILITY_EXPORT void AppendUtf8(std::string& io_bytes, char32_t i_code);

// Decodes the character at io_from (before i_end) and moves past it. An invalid lead byte, a
// sequence cut short, an overlong form, a surrogate or a value above U+10FFFF gives U+FFFD;
// decoding resumes at the first byte that does not continue the broken sequence.
KVTUTILITY_EXPORT char32_t ReadUtf8(const char*& io_from, const char* i_end);

// UTF-8 to UTF-16 and back; what ReadUtf8 cannot decode and unpaired surrogates become U+FFFD.
KVTUTILITY_EXPORT std::u16string Utf8ToUtf16(const std::string& i_bytes);
KVTUTILITY_EXPORT std::string Utf16ToUtf8(const char16_t* i_text, std::size_t i_length);

// Strict forms (no overlong forms, no surrogates, nothing above U+10FFFF) for the library's
// streams.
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
