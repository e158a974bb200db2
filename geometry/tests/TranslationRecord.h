#pragma once
// Stored placements that only move (test helpers).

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

// The record of the unmoved placement.
inline Transformer identityRecord()
{
    Transformer t;
    t.m[0] = t.m[5] = t.m[10] = t.m[15] = 1.0;
    return t;
}

} // namespace KTV::test
