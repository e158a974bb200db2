#pragma once
// The statistical crown templates a test program's tests share (test helper).

#include "design/lsmcrown/LSMCrownData.h"
#include "tools/fixtures/LsmTemplates.h"

#include <string>

namespace KTV::test
{

// The program's data root of the tag with every arch template, made the data root on each call;
// shape data loaded meanwhile from another root is forgotten.
inline const fixtures::DataRoot& programShapeData(const std::string& tag)
{
    bool changed = false;
    const fixtures::DataRoot& data = fixtures::programArchTemplates(tag, &changed);
    if (changed)
        LSMCrownData::forgetLoaded();
    return data;
}

} // namespace KTV::test
