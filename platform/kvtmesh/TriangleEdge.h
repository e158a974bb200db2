#pragma once

#include "kvtmesh/Subsimplex.h"

namespace kvt
{

/// One edge of one triangle of a mesh: the triangle index and the edge among its three.
struct TriangleEdge
{
    unsigned int triangle;
    Subsimplex<2, 1> edge;
};

} // namespace kvt
