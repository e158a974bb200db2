#pragma once
// Creation of the AdjacentToothComp of a gap from its feature.

#include "editor/CaseId.h"

namespace KTV
{

class AdjacentToothComp;
class FeatureAdjacentTooth;

// Null, with an INFO line, when the feature carries no usable grid.
class AdjacentToothCompFactory
{
public:
    static AdjacentToothComp* create(const brandel::CaseId& caseId, int tooth,
                                     const FeatureAdjacentTooth& feature, int side);
};

} // namespace KTV
