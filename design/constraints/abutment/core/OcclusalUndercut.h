#pragma once
// Checks the abutment core for occlusal undercuts.

#include "design/constraints/AbutmentDesign.h"

namespace KTV
{

class OptWeightConfig;

class OcclusalUndercut : public AbutmentDesign
{
public:
    OcclusalUndercut();
    OcclusalUndercut(int mode, const OptWeightConfig* weights);
    ~OcclusalUndercut() override;

    void solve() override;
    bool allowDuplicate() override;
};

} // namespace KTV
