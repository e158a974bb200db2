#pragma once
// The stored form of the case components' placements.

#include "geometry/transforms/Transformer.h"
#include "geometry/transforms/XForm.h"

namespace brandel
{

// True when all sixteen elements are exactly 0: a transform record that was never stored.
bool isAllZero(const KTV::Transformer& transform);
KTV::Transformer toTransformer(const KTV::XForm& transform);

} // namespace brandel
