#pragma once

namespace kvt {

// The eight elements that touch vertex 0, one of each kind and orientation. The value is the
// mask of the element, so canonical index m names the cube element with id m * 8.
namespace CanonicalCubeElementIds {

enum CanonicalVertex : unsigned { CanonicalOrigin = 0 };

enum CanonicalEdge : unsigned { CanonicalEdgeX = 1, CanonicalEdgeY = 2, CanonicalEdgeZ = 4 };

enum CanonicalFace : unsigned { CanonicalFaceXY = 3, CanonicalFaceXZ = 5, CanonicalFaceYZ = 6 };

enum CanonicalCube : unsigned { CanonicalCell = 7 };

} // namespace CanonicalCubeElementIds
} // namespace kvt
