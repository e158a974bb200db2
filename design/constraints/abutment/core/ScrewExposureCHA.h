#pragma once
// Checks the solid mesh of a healing abutment against the screw-head space.

#include "design/constraints/abutment/core/ScrewExposure.h"

namespace KTV
{

class ScrewExposureCHA : public ScrewExposure
{
public:
    void solve() override;
    bool allowDuplicate() override;
};

} // namespace KTV
