#pragma once
// Wide output stream to the diagnostic output; text passes on at flushes and at destruction. Not
// guarded: meant as the target of one kvt::Log, whose lock serialises it.

#include "kvtlogging/kvtlogging_export.h"

#include <ostream>

namespace kvt {

class KVTLOGGING_EXPORT DebugOutStream : public std::basic_ostream<wchar_t> {
public:
  DebugOutStream();
  ~DebugOutStream() override;
  DebugOutStream(const DebugOutStream&) = delete;
  DebugOutStream& operator=(const DebugOutStream&) = delete;
};

} // namespace kvt
