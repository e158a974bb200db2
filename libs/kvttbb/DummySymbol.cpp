/*
 * Defines these members out of line; with no data, assignment just returns the object.
 */
#include "kvttbb/DummySymbol.h"

namespace kvttbb {

DummySymbol::DummySymbol() = default;

DummySymbol& DummySymbol::operator=(const DummySymbol&) {
  return *this;
}

DummySymbol& DummySymbol::operator=(DummySymbol&&) {
  return *this;
}

} // namespace kvttbb
