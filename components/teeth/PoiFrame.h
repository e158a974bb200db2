#pragma once
// The path-of-insertion frame of a tooth part (abutment or margin): its local frame in the unit frame.

#include "geometry/transforms/Transformer.h"

namespace KTV
{

class TransformParameters;

// makePoiTransformRotated of t's centres, angles and hex rotation; the identity without a record.
Transformer poiFrameOf(const TransformParameters* t);

} // namespace KTV
