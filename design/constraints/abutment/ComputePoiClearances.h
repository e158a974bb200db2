#pragma once
// Clearance of the neighbouring teeth from the path-of-insertion planes at the margin.

namespace KTV
{

class AdjacentToothComp;
class CrownComp;
class MarginComp;

// Lays a plane containing the insertion direction through the margin's left-most and right-most
// points and gives the smallest signed distance (mm) of the grid points of adjacent1 (side 1) and
// adjacent0 (side 0) near each point to its plane; negative when the tooth reaches across. The
// insertion direction comes from crown when given, else from the margin's path of insertion.
// A clearance with nothing to measure is 100.
void computePoiClearances(MarginComp* margin, CrownComp* crown, AdjacentToothComp* adjacent1,
                          AdjacentToothComp* adjacent0, double& clearance1, double& clearance0);

} // namespace KTV
