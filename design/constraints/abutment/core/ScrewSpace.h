#pragma once
// The screw-head space of the screw-exposure rules.

namespace KTV
{

class AbutmentComp;
class ScrewExposure;
class TriangleMesh;
class Transformer;

namespace detail
{

// Once per rule: the channel radius rHead (head radius + 0.06), the depth of the seat depthTop
// (counterbore height + head height + 0.06), the chamfer height and the seat radius rSeat (rHead
// less the chamfer's run at its angle).
void computeScrewSpace(ScrewExposure& rule, const AbutmentComp& abutment);

// The index of the highest mesh vertex (the largest depth -y in frame) inside the screw space: at
// most rLimit from the axis and less deep than depthTop; -1 when no vertex is inside.
int highestVertexInside(const TriangleMesh& mesh, const Transformer& frame, double rLimit, double depthTop);

} // namespace detail
} // namespace KTV
