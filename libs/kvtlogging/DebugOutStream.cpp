#include "kvtlogging/DebugOutStream.h"

#include "kvtlogging/DebugStreambuf.h"

#include <cerrno>
#include <string>
#include <unistd.h>

namespace kvt {
namespace {

// UTF-32 to UTF-8; characters without a UTF-8 form become U+FFFD.
std::string ToUtf8(const std::wstring& i_text) {
  std::string out;
  out.reserve(i_text.size());
  for (wchar_t c : i_text) {
    auto code = static_cast<char32_t>(c);
    if (code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff))
      code = 0xfffd;
    if (code < 0x80)
      out.push_back(static_cast<char>(code));
    else if (code < 0x800) {
      out.push_back(static_cast<char>(0xc0 | (code >> 6)));
      out.push_back(static_cast<char>(0x80 | (code & 0x3f)));
    } else if (code < 0x10000) {
      out.push_back(static_cast<char>(0xe0 | (code >> 12)));
      out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3f)));
      out.push_back(static_cast<char>(0x80 | (code & 0x3f)));
    } else {
      out.push_back(static_cast<char>(0xf0 | (code >> 18)));
      out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3f)));
      out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3f)));
      out.push_back(static_cast<char>(0x80 | (code & 0x3f)));
    }
  }
  return out;
}

} // namespace

DebugStreambuf::DebugStreambuf() : std::basic_stringbuf<wchar_t>(std::ios_base::in | std::ios_base::out) {}

DebugStreambuf::~DebugStreambuf() {
  sync();
}

int DebugStreambuf::sync() {
  const std::wstring text = str();
  if (text.empty())
    return 0;
  const std::string bytes = ToUtf8(text);
  // One write per sync, so that a line is not split among other writers of the same output.
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t result = ::write(STDERR_FILENO, bytes.data() + written, bytes.size() - written);
    if (result < 0 && errno == EINTR)
      continue;
    if (result <= 0)
      break;
    written += static_cast<std::size_t>(result);
  }
  str(std::wstring());
  return 0;
}

DebugOutStream::DebugOutStream() : std::basic_ostream<wchar_t>(nullptr) {
  rdbuf(new DebugStreambuf());
}

DebugOutStream::~DebugOutStream() {
  delete rdbuf();
}

} // namespace kvt
