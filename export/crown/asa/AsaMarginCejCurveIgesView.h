#pragma once
// Second (CEJ) margin curve IGES of an angulated screw access crown.

#include "export/crown/CrownCurveIgesViewBase.h"

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace KTV
{

class Logger;

class AsaMarginCejCurveIgesView : public CrownCurveIgesViewBase
{
public:
    static constexpr int kTypeId = 9133;

    AsaMarginCejCurveIgesView(const std::string& name, brandel::Component* component)
        : CrownCurveIgesViewBase(name, component, {kTypeId})
    {
    }
};

} // namespace KTV
