#pragma once
// A stored placement that only moves (test helper).

#include "geometry/transforms/Transformer.h"

namespace KTV::test
{

// The record of the translation by (x, y, z).
inline Transformer translationRecord(double x, double y, double z)
{
    Transformer t;
    t.m[0] = t.m[5] = t.m[10] = t.m[15] = 1.0;
    t.m[3] = x;
    t.m[7] = y;
    t.m[11] = z;
    return t;
}

} // namespace KTV::test
