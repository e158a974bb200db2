#pragma once
// Rotations about the tooth axis (y).

namespace KTV
{

struct Transformer;

// out := the rotation about y by angleDeg degrees.
void rotationAboutY(double angleDeg, Transformer& out);
// out := m x rotationAboutY(angleDeg).
void rotateAboutY(const Transformer& m, double angleDeg, Transformer& out);

} // namespace KTV
