#pragma once
// A neighbour entry of the case's neighbour map: the neighbour tooth number, its kind (100: no
// neighbour) and its transform.

#include "geometry/transforms/XForm.h"

#include <cstdint>

namespace KTV
{

class NeighborInfo
{
public:
    // Identity transform.
    NeighborInfo();
    NeighborInfo(const NeighborInfo& other) = default;
    // Copies the two integers and the matrix.
    NeighborInfo& operator=(const NeighborInfo& other) = default;

    std::int32_t tooth = 0;
    std::int32_t kind = 0;
    XForm xform;
};

} // namespace KTV
