#pragma once
// Creation of the AdjacentToothComp of a gap from its feature.

#include "editor/base/CaseId.h"

#include <string>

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
    // The same under the name of the component\'s role.
    static AdjacentToothComp* create(const brandel::CaseId& caseId, int tooth,
                                     const FeatureAdjacentTooth& feature, int side, const std::string& name);
};

} // namespace KTV
