#pragma once
// The process-wide log that library code writes to. Empty until Set installs one; Set is meant for
// start-up, before other threads log (it takes no lock of its own).

#include "kvtlogging/Log.h"
#include "kvtlogging/kvtlogging_export.h"

#include <memory>
#include <string>

namespace kvt {

class KVTLOGGING_EXPORT DefaultLog {
public:
  static std::shared_ptr<Log> Get();
  static void Set(const std::shared_ptr<Log>& ip_log);
  // Writes through the installed log; does nothing when none is installed.
  static void Write(const std::wstring& i_text, Log::ELevel i_level);

  DefaultLog& operator=(const DefaultLog&) { return *this; }
  DefaultLog& operator=(DefaultLog&&) { return *this; }

private:
  static std::shared_ptr<Log> mgp_log;
};

} // namespace kvt
