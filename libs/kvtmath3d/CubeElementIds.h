#pragma once

#include "kvtmath3d/kvtmath3d_export.h"

#include <ostream>

namespace kvt {

// One numbering of the elements of the unit cube: id = mask * 8 + offset. The mask (bits 3 to 5)
// is the set of axes the element spans (x = 1, y = 2, z = 4); the offset (bits 0 to 2) is the
// vertex at the element's lowest corner. The isosurfacing tables rely on these exact values.
// Enumerator suffixes give the offset digits of the axes the element does not span.
namespace CubeElementIds {

enum Vertex : unsigned {
  Vertex000 = 0,
  Vertex100 = 1,
  Vertex010 = 2,
  Vertex110 = 3,
  Vertex001 = 4,
  Vertex101 = 5,
  Vertex011 = 6,
  Vertex111 = 7
};

enum Edge : unsigned {
  EdgeX00 = 8,
  EdgeX10 = 10,
  EdgeX01 = 12,
  EdgeX11 = 14, // along x, suffix (y, z)
  EdgeY00 = 16,
  EdgeY10 = 17,
  EdgeY01 = 20,
  EdgeY11 = 21, // along y, suffix (x, z)
  EdgeZ00 = 32,
  EdgeZ10 = 33,
  EdgeZ01 = 34,
  EdgeZ11 = 35 // along z, suffix (x, y)
};

enum Face : unsigned {
  FaceXY0 = 24,
  FaceXY1 = 28, // normal z, at z = 0 and z = 1
  FaceXZ0 = 40,
  FaceXZ1 = 42, // normal y
  FaceYZ0 = 48,
  FaceYZ1 = 49 // normal x
};

enum Cube : unsigned { CubeXYZ = 56 };

// Write a label and the value as an unsigned number; no line end.
KVTMATH3D_EXPORT std::ostream& operator<<(std::ostream& io_stream, Vertex i_value);
KVTMATH3D_EXPORT std::ostream& operator<<(std::ostream& io_stream, Edge i_value);
KVTMATH3D_EXPORT std::ostream& operator<<(std::ostream& io_stream, Face i_value);
KVTMATH3D_EXPORT std::ostream& operator<<(std::ostream& io_stream, Cube i_value);

} // namespace CubeElementIds
} // namespace kvt
