/*
 * Uses the canonical element's index directly as the bit position; flags can be set here but not
 * cleared.
 */
#include "kvtoctree/OELNodeState.h"

namespace kvt {
namespace octree {

bool OELNodeState::Get(const CanonicalCubeElement& i_element) const {
  return m_flags.test(i_element.GetIndex());
}

void OELNodeState::Set(const CanonicalCubeElement& i_element) {
  m_flags.set(i_element.GetIndex());
}

void OELNodeState::SetAll() {
  m_flags.set();
}

} // namespace octree
} // namespace kvt
