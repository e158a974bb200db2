#pragma once
// The base surface (emergence profile) model of an abutment.

#include "design/models/ModelBase.h"

namespace KTV
{

class BaseSurface : public ModelBase
{
public:
    BaseSurface();
    ~BaseSurface() override;

    int update() override;
    bool needsUpdate() override;
};

} // namespace KTV
