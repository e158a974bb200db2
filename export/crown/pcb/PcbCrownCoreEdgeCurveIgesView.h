#pragma once
// Core edge curve IGES of a partial cut-back crown.

#include "export/crown/CrownCutbackCurveIgesViewBase.h"

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace KTV
{

class Logger;

class PcbCrownCoreEdgeCurveIgesView : public CrownCutbackCurveIgesViewBase
{
public:
    static constexpr int kTypeId = 9274;

    PcbCrownCoreEdgeCurveIgesView(const std::string& name, brandel::Component* component)
        : CrownCutbackCurveIgesViewBase(name, component, {kTypeId})
    {
    }
};

} // namespace KTV
