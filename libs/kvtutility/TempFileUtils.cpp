/*
 * Produces random file names from one shared random device and removes files by narrow or wide
 * path, without reporting failures.
 */
#include "kvtutility/TempFileUtils.h"

#include "kvtutility/Utf8Codec.h"

#include <cstdio>
#include <unistd.h>

namespace kvt {
namespace internals {

std::mutex TempFileUtils::mg_mutex;
std::random_device TempFileUtils::mg_device;

std::wstring TempFileUtils::GetTempFilename() {
  // std::random_device does not promise thread-safe calls, so the lock is held for the whole name.
  std::lock_guard<std::mutex> lock(mg_mutex);
  static const std::wstring alphabet = L"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_=";
  std::wstring name;
  name.reserve(16);
  for (int i = 0; i < 16; ++i) {
    const auto r = static_cast<std::uint32_t>(mg_device());
    // 64 divides 2^32 evenly, so the remainder favours no character; r = 130 gives index 2, which
    // is c.
    name.push_back(alphabet[r % 64]);
  }
  return name;
}

void TempFileUtils::RemoveFile(const std::string& i_path) {
  std::remove(i_path.c_str());
}

void TempFileUtils::RemoveFile(const std::wstring& i_path) {
  std::string path;
  if (detail::EncodeUtf8(i_path, path))
    ::unlink(path.c_str());
}

} // namespace internals
} // namespace kvt
