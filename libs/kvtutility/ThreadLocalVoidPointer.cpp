/*
 * Gives each object one pthread key, and thereby a separate pointer per thread. Get and Set both
 * obtain the key from GetKey, which creates it on first use with double-checked locking: the usual
 * path reads two atomics, and the mutex is taken only until a key exists.
 */
#include "kvtutility/ThreadLocalVoidPointer.h"

#include <pthread.h>
#include <stdexcept>

namespace kvt {

ThreadLocalVoidPointer::~ThreadLocalVoidPointer() {
  try {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_created.load(std::memory_order_acquire))
      pthread_key_delete(static_cast<pthread_key_t>(m_key.load()));
  } catch (...) {
  }
}

std::uint64_t ThreadLocalVoidPointer::GetKey() {
  if (m_created.load(std::memory_order_acquire))
    return m_key.load();
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    // Checked again because another thread may have created the key while this one waited for the
    // lock; a second key would leak the first.
    if (!m_created.load(std::memory_order_acquire)) {
      pthread_key_t key{};
      const bool allocated = pthread_key_create(&key, nullptr) == 0;
      // Stored before the release store of m_created, so a thread that sees true also sees the
      // key. Zero can be a valid key, so the flag alone tells whether one exists.
      m_key.store(allocated ? static_cast<std::uint64_t>(key) : 0);
      m_created.store(allocated, std::memory_order_release);
    }
  }
  if (!m_created.load(std::memory_order_acquire))
    throw std::runtime_error("Failed to create TLS slot");
  return m_key.load();
}

void* ThreadLocalVoidPointer::Get() {
  return pthread_getspecific(static_cast<pthread_key_t>(GetKey()));
}

void ThreadLocalVoidPointer::Set(void* ip_value) {
  if (pthread_setspecific(static_cast<pthread_key_t>(GetKey()), ip_value) != 0)
    throw std::runtime_error("TlsSetValue failed");
}

} // namespace kvt
