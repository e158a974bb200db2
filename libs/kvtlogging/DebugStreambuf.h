#pragma once
// Wide string buffer whose text goes to the process's diagnostic output (standard error, UTF-8) at each
// sync, as one write, and at destruction.

#include "kvtlogging/kvtlogging_export.h"

#include <sstream>

namespace kvt {

class KVTLOGGING_EXPORT DebugStreambuf : public std::basic_stringbuf<wchar_t> {
public:
  DebugStreambuf();
  ~DebugStreambuf() override;

protected:
  int sync() override;
};

} // namespace kvt
