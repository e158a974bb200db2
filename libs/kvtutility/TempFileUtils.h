#pragma once
// Random names and removal for the library's temporary files. Everything is private: only the classes
// named as friends may use it.

#include "kvtutility/kvtutility_export.h"

#include <mutex>
#include <random>
#include <string>

namespace kvt {
namespace internals {

struct TempFileUtilsAccess;

class KVTUTILITY_EXPORT TempFileUtils {
public:
  TempFileUtils& operator=(const TempFileUtils&) { return *this; }
  TempFileUtils& operator=(TempFileUtils&&) { return *this; }

private:
  friend struct TempFileUtilsAccess;

  // 16 random characters of [a-zA-Z0-9_=]; no folder, no extension.
  static std::wstring GetTempFilename();
  // Deletes the file; failures are ignored. The wide path is UTF-32 and converted to UTF-8.
  static void RemoveFile(const std::string& i_path);
  static void RemoveFile(const std::wstring& i_path);

  static std::mutex mg_mutex;
  static std::random_device mg_device;
};

} // namespace internals
} // namespace kvt
