#include "kvtlogging/DebugOutStream.h"

#include "kvtlogging/DebugStreambuf.h"
#include "kvtutility/Utf8Codec.h"

#include <cerrno>
#include <string>
#include <unistd.h>

namespace kvt {
namespace {

// UTF-32 to UTF-8; characters without a UTF-8 form become U+FFFD.
std::string ToUtf8(const std::wstring& i_text) {
  std::string out;
  out.reserve(i_text.size());
  for (wchar_t c : i_text)
    AppendUtf8(out, static_cast<char32_t>(c));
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
