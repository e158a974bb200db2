#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <utility>

#include "kvtutility/Optional.h"

namespace kvt {

/// A value computed by its producer on first access, once, even when many threads ask at the same time.
/// After that a read takes no lock. A producer that throws leaves the value uncomputed; the next read
/// tries again.
template <typename T> class LazyValue {
public:
  /// Throws std::invalid_argument when i_function is empty.
  explicit LazyValue(std::function<T()> i_function) : m_function(std::move(i_function)) {
    if (!m_function) {
      throw std::invalid_argument("i_function must be callable.");
    }
  }
  LazyValue(const LazyValue&) = delete;
  LazyValue& operator=(const LazyValue&) = delete;

  const T& Get() const {
    if (!m_computed.load(std::memory_order_acquire)) {
      std::lock_guard<std::mutex> lock(m_mutex);
      if (!m_computed.load(std::memory_order_relaxed)) {
        m_value = m_function();
        m_computed.store(true, std::memory_order_release);
      }
    }
    return *m_value;
  }

private:
  mutable std::atomic<bool> m_computed{false};
  mutable optional<T> m_value;
  std::function<T()> m_function;
  mutable std::mutex m_mutex;
};

} // namespace kvt
