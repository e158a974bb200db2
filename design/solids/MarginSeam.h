#pragma once
// The farthest apart (mm) two rims that bound one margin may lie and still be stitched into one seam:
// each samples the margin its own way (a statistical crown's rim its template's 64 vertices snapped
// onto it, the abutment surface's ring or base its own 40 to 100 points, a bridge member's ring some
// 450), so between the points each holds they part by up to about 0.3 mm under a cemented or
// screw-retained crown that meets its margin and 0.4 mm on a bridge member. Rims of other openings
// (the counterbore's, the screw channel's) lie millimetres away. Read by the cement-retained crown's
// and the screw-retained crown's solids and by the core's lab model.

namespace KTV
{

constexpr double kMarginSeamGap = 0.45;

} // namespace KTV
