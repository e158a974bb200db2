#pragma once
// Moves the margin centre so the margin clears the counterbore.

#include "design/constraints/ToothPartDesign.h"
#include "geometry/transforms/Transformer.h"
#include "geometry/vocabulary/Point3.h"
#include "geometry/vocabulary/Vector3.h"

namespace KTV
{

class Counterbore : public ToothPartDesign
{
public:
    Counterbore();
    ~Counterbore() override;

    void solve() override;

private:
    bool measureShortfall(const Transformer& frame, const Point3& point, const Vector3& direction,
                          double radius, double& length);
};

} // namespace KTV
