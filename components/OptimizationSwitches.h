#pragma once
// The switch record of the tooth-part optimisers and of the constraint set-ups.

#include <cstdint>

namespace KTV
{

// 64 one-byte switches (0 off, anything else on), passed by pointer and copied by value; optimisers
// copy it as sixteen 4-byte words. Bytes the abutment reads: 6 margin heights free, 7 margin widths
// free, 8 margin diagonal offsets free, 9 margin location free, 10 core rules on, 11 and 12 crown
// facial-lingual and mesial-distal angles free, 13 cusp and occlusal shape free, 14 shoulders and
// margin heights free (core rules on), 15 bevels free, 17 emergence start height free, 18 path of
// insertion free, 19 path of insertion follows the core axis, 60 the alternative crown table. Bytes
// 52-55 hold an integer; bytes 56-59 the material integer (1 when an order option marks zirconia).
class OptimizationSwitches
{
public:
    // Bytes 6, 7, 9 and 50 on; 0-21, 32, 33, 48, 49 and 52-55, 60, 62, 63 off.
    OptimizationSwitches();

    std::uint8_t bytes[64];
};

static_assert(sizeof(OptimizationSwitches) == 64, "optimisers copy the switches as sixteen words");

} // namespace KTV
