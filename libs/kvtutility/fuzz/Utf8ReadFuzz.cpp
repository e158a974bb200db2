// libFuzzer entry: arbitrary bytes read through the UTF-8 wide stream. The characters delivered must
// encode back to exactly the leading bytes of the input, and all of them when the stream ended
// cleanly. Anything else, a crash or a sanitizer report is a finding.

#include "kvtutility/UTF8StreamWrapper.h"

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  std::istringstream source(bytes);
  std::wstring text;
  bool clean = false;
  {
    auto stream = kvt::CreateUTF8StreamWrapper(source);
    wchar_t c = 0;
    while (stream.get(c))
      text.push_back(c);
    clean = stream.eof() && !stream.bad();
  }
  std::ostringstream target;
  {
    auto stream = kvt::CreateUTF8StreamWrapper(target);
    stream << text;
    stream.flush();
    if (!stream.good())
      __builtin_trap();
  }
  const std::string encoded = target.str();
  if (bytes.compare(0, encoded.size(), encoded) != 0 || (clean && encoded.size() != bytes.size()))
    __builtin_trap();
  return 0;
}
