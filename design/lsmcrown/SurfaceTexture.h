#pragma once
// Texture values of a crown surface taken from a source surface (a diagnostic or mirrored cast):
// how far the source lies from each crown vertex along the vertex normal. The statistical crown
// stores them as its normal offsets, so applying them moves each vertex onto the source.

#include <vector>

namespace KTV
{

class CObj3D;

// Hits farther than this (mm) along a normal belong to another part of the source (the far side
// of a tooth, a neighbour) and give no texture.
inline constexpr double kTextureReach = 5.0;
// The stored texture is round(v * 2048) in 16 bits: values lie in [-16, 32767 / 2048].
inline constexpr double kTextureLowest = -16.0;
inline constexpr double kTextureHighest = 32767.0 / 2048.0;

// One value per vertex of surface, in its order: the signed distance (mm) from the vertex along
// its vertex normal (the normalised sum of its triangles' unit normals, as the offsets use) to
// the nearest crossing of source, searched both ways (positive outside the crown surface, along
// the normal); 0 for a vertex without a normal or without a crossing within reach; clamped into
// the storable range. source's octree is used when it is current, else the search runs on a copy
// with its own octree. Both objects are in one frame.
std::vector<double> computeSurfaceTexture(const CObj3D& surface, const CObj3D& source,
                                          double reach = kTextureReach);

} // namespace KTV
