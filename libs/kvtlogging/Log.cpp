/*
 * Prefixes messages with their level and writes them to a borrowed stream under one recursive
 * mutex. Write finishes a whole line in one call, while operator<< moves the lock into the
 * returned wrapper, so text streamed into it stays unbroken until the wrapper is destroyed.
 */
#include "kvtlogging/Log.h"

namespace kvt {

LogStreamWrapper::LogStreamWrapper(std::wostream* ip_stream, Lock&& io_lock)
    : mp_stream(ip_stream), m_lock(std::move(io_lock)) {}

LogStreamWrapper::LogStreamWrapper(std::wostream* ip_stream) : mp_stream(ip_stream) {}

LogStreamWrapper::LogStreamWrapper(LogStreamWrapper&& io_other) noexcept
    : mp_stream(io_other.mp_stream), m_lock(std::move(io_other.m_lock)) {}

LogStreamWrapper::~LogStreamWrapper() = default;

LogStreamWrapper& LogStreamWrapper::operator<<(std::wostream& (*ip_manipulator)(std::wostream&)) {
  if (mp_stream != nullptr)
    ip_manipulator(*mp_stream);
  return *this;
}

Log::Log(std::wostream& io_stream) : m_stream(io_stream) {}

Log::~Log() = default;

void Log::Write(const std::wstring& i_text, ELevel i_level) const {
  std::lock_guard<std::recursive_mutex> lock(m_mutex);
  m_stream << _LevelToString(i_level) << i_text << std::endl;
}

// Keeping the wrapper in a named variable blocks other threads' logging for its lifetime; the same
// thread can still log, because the mutex is recursive.
LogStreamWrapper Log::operator<<(ELevel i_level) const {
  LogStreamWrapper::Lock lock(m_mutex);
  m_stream << _LevelToString(i_level);
  return LogStreamWrapper(&m_stream, std::move(lock));
}

std::wstring Log::_LevelToString(ELevel i_level) {
  switch (i_level) {
  case Trace:
    return L"TRACE: ";
  case Info:
    return L"INFO: ";
  case Warning:
    return L"WARNING: ";
  case Error:
    return L"ERROR: ";
  case Fatal:
    return L"FATAL: ";
  default:
    return L"UNKNOWN: ";
  }
}

} // namespace kvt
