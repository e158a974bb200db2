#pragma once
// One message being composed on a kvt::Log: insertions go to the log's stream while the wrapper holds
// the log's lock, released when the wrapper (normally a temporary) dies. It adds no line end.

#include "kvtlogging/kvtlogging_export.h"

#include <mutex>
#include <ostream>

namespace kvt {

class KVTLOGGING_EXPORT LogStreamWrapper {
public:
  using Lock = std::unique_lock<std::recursive_mutex>;

  // ip_stream may be null: insertions are then dropped.
  LogStreamWrapper(std::wostream* ip_stream, Lock&& io_lock);
  explicit LogStreamWrapper(std::wostream* ip_stream);
  // Takes the stream and the lock; the source keeps its stream but no lock.
  LogStreamWrapper(LogStreamWrapper&& io_other) noexcept;
  LogStreamWrapper(const LogStreamWrapper&) = delete;
  LogStreamWrapper& operator=(const LogStreamWrapper&) = delete;
  ~LogStreamWrapper();

  LogStreamWrapper& operator<<(std::wostream& (*ip_manipulator)(std::wostream&));

  template <class Value> LogStreamWrapper& operator<<(const Value& i_value) {
    if (mp_stream != nullptr)
      *mp_stream << i_value;
    return *this;
  }

private:
  std::wostream* mp_stream;
  Lock m_lock;
};

} // namespace kvt
