#pragma once
// Margin curve IGES of an angulated screw access crown.

#include "export/crown/CrownCurveIgesViewBase.h"

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace KTV
{

class Logger;

class AsaCrownMarginCurveIgesView : public CrownCurveIgesViewBase
{
public:
    static constexpr int kTypeId = 9118;

    AsaCrownMarginCurveIgesView(const std::string& name, brandel::Component* component)
        : CrownCurveIgesViewBase(name, component, {kTypeId})
    {
    }
};

} // namespace KTV
