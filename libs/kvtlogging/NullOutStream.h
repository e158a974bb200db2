#pragma once
// Empty, assignable tag for "no output stream".

#include "kvtlogging/kvtlogging_export.h"

namespace kvt {

struct KVTLOGGING_EXPORT NullOutStream {
  NullOutStream& operator=(const NullOutStream&) = default;
  NullOutStream& operator=(NullOutStream&&) = default;
};

} // namespace kvt
