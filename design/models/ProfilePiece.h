#pragma once
// One piece of an emergence profile curve: the segment it was built from and its parameter range in
// the joined curve.

#include <cstdint>

namespace KTV
{

struct ProfilePiece
{
    // 1 straight, 2 fillet arc, 3 conic arc, 4 straight where a fillet was asked for.
    std::int16_t kind = 0;
    // Index 0 to 8 of the source segment.
    std::int16_t segment = 0;
    // -1 until the pieces are joined.
    double t0 = -1.0;
    double t1 = -1.0;
};

} // namespace KTV
