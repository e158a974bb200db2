#pragma once

#include "kvttbb/kvtkvttbb_export.h"

namespace kvttbb {

// Empty exported class: gives the shim library one symbol so that it links and ships like
// the other geometry libraries.
class KVTKVTTBB_EXPORT DummySymbol {
public:
  DummySymbol();
  DummySymbol(const DummySymbol&) = default;
  DummySymbol(DummySymbol&&) = default;
  DummySymbol& operator=(const DummySymbol& i_other);
  DummySymbol& operator=(DummySymbol&& i_other);
  ~DummySymbol() = default;
};

} // namespace kvttbb
