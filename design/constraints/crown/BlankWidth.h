#pragma once
// Moves the margin centre so the margin fits into the milling blank.

#include "design/constraints/ToothPartDesign.h"
#include "geometry/transforms/Transformer.h"
#include "geometry/vocabulary/Point3.h"
#include "geometry/vocabulary/Vector3.h"

namespace KTV
{

class BlankWidth : public ToothPartDesign
{
public:
    BlankWidth();
    ~BlankWidth() override;

    void solve() override;

private:
    bool measureExcess(const Transformer& frame, const Point3& point, const Vector3& direction, double radius,
                       double& length);
};

} // namespace KTV
