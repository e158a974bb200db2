#pragma once
// Margin curve IGES of a temporary crown.

#include "export/crown/CrownCurveIgesViewBase.h"

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace KTV
{

class Logger;

class TempCrownMarginCurveIgesView : public CrownCurveIgesViewBase
{
public:
    static constexpr int kTypeId = 9355;

    TempCrownMarginCurveIgesView(const std::string& name, brandel::Component* component)
        : CrownCurveIgesViewBase(name, component, {kTypeId})
    {
    }
};

} // namespace KTV
