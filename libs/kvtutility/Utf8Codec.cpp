#include "kvtutility/Utf8Codec.h"

namespace kvt {
namespace detail {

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
    if (lead >= 0xc2 && lead <= 0xdf) {
      length = 2;
      code = lead & 0x1f;
      minimum = 0x80;
    } else if (lead >= 0xe0 && lead <= 0xef) {
      length = 3;
      code = lead & 0x0f;
      minimum = 0x800;
    } else if (lead >= 0xf0 && lead <= 0xf4) {
      length = 4;
      code = lead & 0x07;
      minimum = 0x10000;
    } else
      return Utf8Result::Error;
    const auto available = static_cast<std::size_t>(i_from_end - io_from);
    // Validate the continuation bytes that are present before deciding an incomplete tail.
    for (std::size_t i = 1; i < length && i < available; ++i) {
      if ((p[i] & 0xc0) != 0x80)
        return Utf8Result::Error;
      code = (code << 6) | (p[i] & 0x3f);
    }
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
    if (code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff))
      return Utf8Result::Error;
    const std::size_t length = code < 0x80 ? 1 : code < 0x800 ? 2 : code < 0x10000 ? 3 : 4;
    if (static_cast<std::size_t>(i_to_end - io_to) < length)
      return Utf8Result::Partial;
    auto* out = reinterpret_cast<unsigned char*>(io_to);
    switch (length) {
    case 1:
      out[0] = static_cast<unsigned char>(code);
      break;
    case 2:
      out[0] = static_cast<unsigned char>(0xc0 | (code >> 6));
      out[1] = static_cast<unsigned char>(0x80 | (code & 0x3f));
      break;
    case 3:
      out[0] = static_cast<unsigned char>(0xe0 | (code >> 12));
      out[1] = static_cast<unsigned char>(0x80 | ((code >> 6) & 0x3f));
      out[2] = static_cast<unsigned char>(0x80 | (code & 0x3f));
      break;
    default:
      out[0] = static_cast<unsigned char>(0xf0 | (code >> 18));
      out[1] = static_cast<unsigned char>(0x80 | ((code >> 12) & 0x3f));
      out[2] = static_cast<unsigned char>(0x80 | ((code >> 6) & 0x3f));
      out[3] = static_cast<unsigned char>(0x80 | (code & 0x3f));
      break;
    }
    io_to += length;
    ++io_from;
  }
  return Utf8Result::Ok;
}

bool EncodeUtf8(const std::wstring& i_text, std::string& o_bytes) {
  o_bytes.assign(i_text.size() * 4, '\0');
  const wchar_t* from = i_text.data();
  char* to = &o_bytes[0];
  const Utf8Result result = EncodeUtf8(from, i_text.data() + i_text.size(), to, to + o_bytes.size());
  o_bytes.resize(static_cast<std::size_t>(to - o_bytes.data()));
  return result == Utf8Result::Ok;
}

} // namespace detail
} // namespace kvt
