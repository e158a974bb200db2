#pragma once
// Checks that every control point of the screw-retained crown lies inside the milling blank.

#include "design/constraints/ToothPartDesign.h"
#include "geometry/vocabulary/Point3.h"

namespace KTV
{

class Transformer;

class SRCBlankValidator : public ToothPartDesign
{
public:
    SRCBlankValidator();
    ~SRCBlankValidator() override;

    void solve() override;
    bool allowDuplicate() override;
    // True when the point, carried by transform and with its height dropped, lies within
    // radius + 0.1 mm of the axis.
    static bool isWithinWidth(const Point3& point, const Transformer& transform, double radius);
};

} // namespace KTV
