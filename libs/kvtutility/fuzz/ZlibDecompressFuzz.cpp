// libFuzzer entry: arbitrary bytes decompressed with an output limit. The stream must end or fail
// without letting an exception out and without delivering more than the limit.

#include "kvtutility/ZlibStreamWrapper.h"

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::istringstream source(std::string(reinterpret_cast<const char*>(data), size));
  auto stream = kvt::ZlibStreamWrapper::Decompress(source, 1 << 16);
  char piece[300];
  std::size_t total = 0;
  while (stream.read(piece, sizeof(piece)) || stream.gcount() > 0)
    total += static_cast<std::size_t>(stream.gcount());
  if (total > (1u << 16))
    __builtin_trap();
  return 0;
}
