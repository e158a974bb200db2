/*
 * Takes the process's own memory figures from the kernel's status text. Each getter opens and
 * scans the file afresh, so nothing is cached and two calls can see different states.
 */
#include "kvtlogging/MemoryInformation.h"

#include <cstdio>
#include <cstring>

namespace kvt {
namespace {

// The byte count of one "Key:  N kB" line of /proc/self/status; 0 when missing.
unsigned long long ReadStatusBytes(const char* i_key) {
  std::FILE* file = std::fopen("/proc/self/status", "r");
  if (file == nullptr)
    return 0;
  char line[256];
  unsigned long long kib = 0;
  const std::size_t key_length = std::strlen(i_key);
  while (std::fgets(line, sizeof(line), file) != nullptr) {
    // The colon check matches the whole key, so a longer name that merely starts with it is passed
    // over.
    if (std::strncmp(line, i_key, key_length) == 0 && line[key_length] == ':') {
      if (std::sscanf(line + key_length + 1, "%llu", &kib) != 1)
        kib = 0;
      break;
    }
  }
  std::fclose(file);
  // For example, 2048 kB becomes 2097152 bytes, which ToMiB turns into 2.0.
  return kib * 1024ull;
}

float ToMiB(unsigned long long i_bytes) {
  return static_cast<float>(static_cast<double>(i_bytes)) * (1.0f / 1048576.0f);
}

} // namespace

float MemoryInformation::GetWorkingSetMiB() const {
  return ToMiB(ReadStatusBytes("VmRSS"));
}

float MemoryInformation::GetPeakWorkingSetMiB() const {
  return ToMiB(ReadStatusBytes("VmHWM"));
}

std::shared_ptr<IMemoryInformation> CreateMemoryInformation() {
  return std::make_shared<MemoryInformation>();
}

} // namespace kvt
