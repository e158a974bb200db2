/*
 * Encodes and decodes UTF-8 in a lenient and a strict manner over shared helpers. The lenient
 * functions put U+FFFD in place of whatever is malformed and carry on, which is what the UTF-16
 * conversions build on. The strict functions in detail stop at the offending position and tell a
 * broken sequence from one that merely needs more bytes or more room, so a stream can resume
 * there. Both decoders classify the lead byte first, then gather continuation bits, then check the
 * assembled value.
 */
#include "kvtutility/Utf8Codec.h"

namespace kvt {

namespace {

bool IsScalar(char32_t i_code) {
  return i_code <= 0x10ffff && (i_code < 0xd800 || i_code > 0xdfff);
}

// Expects a scalar value; the bounds are where 7, 11 and 16 payload bits run out.
std::size_t Utf8Length(char32_t i_code) {
  return i_code < 0x80 ? 1 : i_code < 0x800 ? 2 : i_code < 0x10000 ? 3 : 4;
}

// Writes a scalar value's bytes; returns their count.
std::size_t WriteUtf8(char32_t i_code, unsigned char* o_bytes) {
  const std::size_t length = Utf8Length(i_code);
  static const unsigned char lead[] = {0, 0x00, 0xc0, 0xe0, 0xf0};
  // Filled from the back because the lowest six bits belong in the last byte. U+20AC has length 3:
  // byte 2 becomes AC, byte 1 becomes 82, and the remaining 2 joins the lead E0 to give E2.
  for (std::size_t i = length - 1; i > 0; --i) {
    o_bytes[i] = static_cast<unsigned char>(0x80 | (i_code & 0x3f));
    i_code >>= 6;
  }
  o_bytes[0] = static_cast<unsigned char>(lead[length] | i_code);
  return length;
}

// The sequence length, the lead's value bits and the smallest value of that length for a lead
// byte of a multi-byte sequence; false for any other byte.
bool ReadLead(unsigned char i_lead, std::size_t& o_length, char32_t& o_code, char32_t& o_minimum) {
  // C0 and C1 are left out because they could only start overlong forms, and F5 upwards because
  // they would exceed U+10FFFF. Bytes 80 to BF are continuations and fall through to false.
  if (i_lead >= 0xc2 && i_lead <= 0xdf) {
    o_length = 2;
    o_code = i_lead & 0x1f;
    o_minimum = 0x80;
  } else if (i_lead >= 0xe0 && i_lead <= 0xef) {
    o_length = 3;
    o_code = i_lead & 0x0f;
    o_minimum = 0x800;
  } else if (i_lead >= 0xf0 && i_lead <= 0xf4) {
    o_length = 4;
    o_code = i_lead & 0x07;
    o_minimum = 0x10000;
  } else
    return false;
  return true;
}

} // namespace

void AppendUtf8(std::string& io_bytes, char32_t i_code) {
  unsigned char bytes[4];
  const std::size_t length = WriteUtf8(IsScalar(i_code) ? i_code : kReplacementCharacter, bytes);
  io_bytes.append(reinterpret_cast<const char*>(bytes), length);
}

char32_t ReadUtf8(const char*& io_from, const char* i_end) {
  const auto* p = reinterpret_cast<const unsigned char*>(io_from);
  // Read without a bounds check, so the caller must ensure that io_from is before i_end.
  const unsigned char lead = p[0];
  if (lead < 0x80) {
    ++io_from;
    return lead;
  }
  std::size_t length = 0;
  char32_t code = 0;
  char32_t minimum = 0;
  if (!ReadLead(lead, length, code, minimum)) {
    ++io_from;
    return kReplacementCharacter;
  }
  const auto available = static_cast<std::size_t>(i_end - io_from);
  std::size_t taken = 1;
  // Stops at the first byte that is no continuation and leaves it unread. For E2 41, taken stays
  // 1, the result is U+FFFD, and the next call returns 'A'.
  for (; taken < length && taken < available; ++taken) {
    if ((p[taken] & 0xc0) != 0x80)
      break;
    code = (code << 6) | (p[taken] & 0x3f);
  }
  io_from += taken;
  // The minimum catches overlong forms: E0 80 80 assembles to 0, below 0x800. IsScalar catches
  // surrogates such as ED A0 80, which gives 0xD800. In both cases the whole sequence is already
  // consumed and yields one U+FFFD.
  if (taken < length || code < minimum || !IsScalar(code))
    return kReplacementCharacter;
  return code;
}

std::u16string Utf8ToUtf16(const std::string& i_bytes) {
  std::u16string result;
  // An upper bound: no sequence yields more UTF-16 units than it has bytes, and four bytes give
  // two units.
  result.reserve(i_bytes.size());
  const char* from = i_bytes.data();
  const char* const end = from + i_bytes.size();
  while (from < end) {
    char32_t code = ReadUtf8(from, end);
    // Splits the 20 bits above 0x10000 into a surrogate pair: U+1F600 leaves 0xF600, whose upper
    // ten bits give D83D and lower ten DE00.
    if (code >= 0x10000) {
      code -= 0x10000;
      result.push_back(static_cast<char16_t>(0xd800 + (code >> 10)));
      result.push_back(static_cast<char16_t>(0xdc00 + (code & 0x3ff)));
    } else
      result.push_back(static_cast<char16_t>(code));
  }
  return result;
}

std::string Utf16ToUtf8(const char16_t* i_text, std::size_t i_length) {
  std::string result;
  result.reserve(i_length);
  for (std::size_t i = 0; i < i_length; ++i) {
    char32_t code = i_text[i];
    // The bound on i + 1 is tested before the next unit is read. A valid pair is joined and ++i
    // skips its second half; D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. An unpaired
    // surrogate passes through unchanged and AppendUtf8 replaces it.
    if (code >= 0xd800 && code <= 0xdbff && i + 1 < i_length && i_text[i + 1] >= 0xdc00 &&
        i_text[i + 1] <= 0xdfff)
      code = 0x10000 + ((code - 0xd800) << 10) + (char32_t(i_text[++i]) - 0xdc00);
    AppendUtf8(result, code);
  }
  return result;
}

namespace detail {

// Both pointers move only after a complete, valid character, so on Partial or Error io_from stands
// at the start of the sequence concerned and the caller can keep those bytes.
Utf8Result DecodeUtf8(const char*& io_from, const char* i_from_end, wchar_t*& io_to, wchar_t* i_to_end) {
  while (io_from < i_from_end) {
    if (io_to >= i_to_end)
      return Utf8Result::Partial;
    const auto* p = reinterpret_cast<const unsigned char*>(io_from);
    const unsigned char lead = p[0];
    std::size_t length = 0;
    char32_t code = 0;
    char32_t minimum = 0;
    if (lead < 0x80) {
      *io_to++ = static_cast<wchar_t>(lead);
      ++io_from;
      continue;
    }
    if (!ReadLead(lead, length, code, minimum))
      return Utf8Result::Error;
    const auto available = static_cast<std::size_t>(i_from_end - io_from);
    // Validate the continuation bytes that are present before deciding an incomplete tail.
    for (std::size_t i = 1; i < length && i < available; ++i) {
      if ((p[i] & 0xc0) != 0x80)
        return Utf8Result::Error;
      code = (code << 6) | (p[i] & 0x3f);
    }
    // E2 82 alone is Partial, since a third byte may complete it. E0 80 is an Error at once,
    // because after E0 a second byte below A0 can only give a value under 0x800.
    if (available < length) {
      // Reject prefixes that can never become valid (overlong or out of range second byte).
      if (available >= 2 && ((lead == 0xe0 && p[1] < 0xa0) || (lead == 0xed && p[1] > 0x9f) ||
                             (lead == 0xf0 && p[1] < 0x90) || (lead == 0xf4 && p[1] > 0x8f)))
        return Utf8Result::Error;
      return Utf8Result::Partial;
    }
    if (code < minimum || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff))
      return Utf8Result::Error;
    *io_to++ = static_cast<wchar_t>(code);
    io_from += length;
  }
  return Utf8Result::Ok;
}

Utf8Result EncodeUtf8(const wchar_t*& io_from, const wchar_t* i_from_end, char*& io_to, char* i_to_end) {
  while (io_from < i_from_end) {
    const auto code = static_cast<char32_t>(*io_from);
    if (!IsScalar(code))
      return Utf8Result::Error;
    // Room is checked for the whole character first, so the target never ends in half a sequence.
    if (static_cast<std::size_t>(i_to_end - io_to) < Utf8Length(code))
      return Utf8Result::Partial;
    const std::size_t length = WriteUtf8(code, reinterpret_cast<unsigned char*>(io_to));
    io_to += length;
    ++io_from;
  }
  return Utf8Result::Ok;
}

bool EncodeUtf8(const std::wstring& i_text, std::string& o_bytes) {
  // Four bytes per character is the worst case, so the target cannot fill up and the only failure
  // left is a character without a UTF-8 form.
  o_bytes.assign(i_text.size() * 4, '\0');
  const wchar_t* from = i_text.data();
  char* to = &o_bytes[0];
  const Utf8Result result = EncodeUtf8(from, i_text.data() + i_text.size(), to, to + o_bytes.size());
  // Cuts off the unused space; on failure o_bytes keeps the encoding of the characters before the
  // offending one.
  o_bytes.resize(static_cast<std::size_t>(to - o_bytes.data()));
  return result == Utf8Result::Ok;
}

} // namespace detail
} // namespace kvt
