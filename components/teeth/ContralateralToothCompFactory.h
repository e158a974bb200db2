#pragma once
// Creation of the ContralateralToothComp of a gap from its feature.

#include "editor/base/CaseId.h"

#include <string>

namespace KTV
{

class ContralateralToothComp;
class FeatureContralateralTeeth;

// Null, with an INFO line, when the feature carries no usable grid.
class ContralateralToothCompFactory
{
public:
    static ContralateralToothComp* create(const brandel::CaseId& caseId, int tooth,
                                          const FeatureContralateralTeeth& feature);
    // The same under the name of the component\'s role.
    static ContralateralToothComp* create(const brandel::CaseId& caseId, int tooth,
                                          const FeatureContralateralTeeth& feature, const std::string& name);
};

} // namespace KTV
