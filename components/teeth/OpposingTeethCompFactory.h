#pragma once
// Creation of the OpposingTeethComp of a gap from its feature.

#include "editor/base/CaseId.h"

#include <string>

namespace KTV
{

class OpposingTeethComp;
class FeatureOpposingTeeth;

// Null, with an INFO line, when the feature carries no usable grid.
class OpposingTeethCompFactory
{
public:
    static OpposingTeethComp* create(const brandel::CaseId& caseId, int tooth,
                                     const FeatureOpposingTeeth& feature);
    // The same under the name of the component\'s role.
    static OpposingTeethComp* create(const brandel::CaseId& caseId, int tooth,
                                     const FeatureOpposingTeeth& feature, const std::string& name);
};

} // namespace KTV
