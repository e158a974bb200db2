#pragma once
// Checks the solid mesh of a healing abutment against the screw-head space.

#include "design/constraints/abutment/core/ScrewExposure.h"

namespace KTV
{

// Named apart from the plain screw-exposure rule, so that both stay in a validation list.
class ScrewExposureCHA : public ScrewExposure
{
public:
    ScrewExposureCHA();
    void solve() override;
    bool allowDuplicate() override;
};

} // namespace KTV
