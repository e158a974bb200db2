#pragma once
// Creation of the OpposingTeethComp of a gap from its feature.

#include "editor/CaseId.h"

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
};

} // namespace KTV
