#pragma once
// Creation of the SoftTissueComp of a gap from its feature.

#include "editor/base/CaseId.h"

namespace KTV
{

class SoftTissueComp;
class FeatureSoftTissue;

// Null, with an INFO line, when the feature carries no usable grid.
class SoftTissueCompFactory
{
public:
    static SoftTissueComp* create(const brandel::CaseId& caseId, int tooth, const FeatureSoftTissue& feature);
};

} // namespace KTV
