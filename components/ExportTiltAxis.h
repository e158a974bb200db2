#pragma once
// The tilt axis the crown and abutment export texts print.

namespace KTV
{

class BaseSurface;
struct Transformer;

// The base surface's steepest emergence direction (brought up to date), taken back through the
// inverse of placement and turned by the rotation part of exportMatrix; zeros without a surface.
void exportTiltAxis(BaseSurface* base, const Transformer& placement, const Transformer& exportMatrix,
                    double& x, double& y, double& z);

} // namespace KTV
