/*
 * Holds one static shared pointer through which Write forwards; Get returns copies that outlive a
 * later Set.
 */
#include "kvtlogging/DefaultLog.h"

namespace kvt {

std::shared_ptr<Log> DefaultLog::mgp_log;

std::shared_ptr<Log> DefaultLog::Get() {
  return mgp_log;
}

void DefaultLog::Set(const std::shared_ptr<Log>& ip_log) {
  mgp_log = ip_log;
}

void DefaultLog::Write(const std::wstring& i_text, Log::ELevel i_level) {
  if (mgp_log)
    mgp_log->Write(i_text, i_level);
}

} // namespace kvt
