#pragma once
// A base surface over its own margin model, both watching one transform record (upright by
// default), with a lead-in of radius 2.0 (test helper).

#include "data/records/TransformParameters.h"
#include "design/models/BaseSurface.h"
#include "design/models/Margin.h"

namespace KTV::test
{

struct PlacedBaseSurface
{
    PlacedBaseSurface()
    {
        margin.setTransformParameters(&placement);
        base.margin = &margin;
        base.setTransformParameters(&placement);
        base.leadIn = LeadIn(2.0, 2.4, 0.5, 2.4, 0.0);
    }
    PlacedBaseSurface(const PlacedBaseSurface&) = delete;
    PlacedBaseSurface& operator=(const PlacedBaseSurface&) = delete;

    TransformParameters placement;
    Margin margin{100};
    BaseSurface base;
};

} // namespace KTV::test
