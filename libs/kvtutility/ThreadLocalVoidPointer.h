#pragma once
// One operating-system thread-local slot per object, allocated lazily at the first Get or Set and
// released by the destructor. Values stored by threads are not freed. Get and Set may run on any thread;
// the destructor must not run while other threads still use the object.

#include "kvtutility/kvtutility_export.h"

#include <atomic>
#include <cstdint>
#include <mutex>

namespace kvt {

class KVTUTILITY_EXPORT ThreadLocalVoidPointer {
public:
  ThreadLocalVoidPointer() = default;
  ~ThreadLocalVoidPointer();
  ThreadLocalVoidPointer(const ThreadLocalVoidPointer&) = delete;
  ThreadLocalVoidPointer& operator=(const ThreadLocalVoidPointer&) = delete;

  // The calling thread's value, null for a thread that never set one. Throws std::runtime_error
  // "Failed to create TLS slot" when no slot can be allocated (tried again at the next call).
  void* Get();
  // Stores the calling thread's value. Throws std::runtime_error "TlsSetValue failed" when the system
  // refuses, and the slot error above.
  void Set(void* ip_value);

private:
  std::uint64_t GetKey();

  std::atomic<bool> m_created{false};
  std::atomic<std::uint64_t> m_key{0};
  std::mutex m_mutex;
};

} // namespace kvt
