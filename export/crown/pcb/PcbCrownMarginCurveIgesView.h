#pragma once
// Margin curve IGES of a partial cut-back crown.

#include "export/crown/CrownCurveIgesViewBase.h"

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace KTV
{

class Logger;

class PcbCrownMarginCurveIgesView : public CrownCurveIgesViewBase
{
public:
    static constexpr int kTypeId = 9281;

    PcbCrownMarginCurveIgesView(const std::string& name, brandel::Component* component)
        : CrownCurveIgesViewBase(name, component, {kTypeId})
    {
    }
};

} // namespace KTV
