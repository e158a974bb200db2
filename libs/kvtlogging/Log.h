#pragma once
// Level-prefixed lines of wide text written to a stream under a lock, so that lines from different
// threads never mix. The stream is lent and must outlive the log. The lock is recursive: a thread that
// logs while it is composing a message on the same log (for example from a value's insertion
// operator) writes into that message instead of blocking forever.

#include "kvtlogging/LogStreamWrapper.h"
#include "kvtlogging/kvtlogging_export.h"

#include <mutex>
#include <ostream>
#include <string>

namespace kvt {

class KVTLOGGING_EXPORT Log {
public:
  // Any int is a level (Write names the unknown ones), hence the fixed underlying type.
  enum ELevel : int { Trace = 0, Info = 1, Warning = 2, Error = 3, Fatal = 4 };

  explicit Log(std::wostream& io_stream);
  ~Log();
  Log(const Log&) = delete;
  Log& operator=(const Log&) = delete;

  // Writes the level's prefix, the text and std::endl (line feed and flush) as one line. Stream
  // errors are the stream's; they are not reported here.
  void Write(const std::wstring& i_text, ELevel i_level) const;

  // Starts a message: writes the prefix and returns a wrapper that holds the lock until it dies.
  // The caller ends the line itself (std::endl).
  LogStreamWrapper operator<<(ELevel i_level) const;

protected:
  // "TRACE: ", "INFO: ", "WARNING: ", "ERROR: ", "FATAL: ", "UNKNOWN: " for any other value.
  static std::wstring _LevelToString(ELevel i_level);

private:
  std::wostream& m_stream;
  mutable std::recursive_mutex m_mutex;
};

} // namespace kvt
