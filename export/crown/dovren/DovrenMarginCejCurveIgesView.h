#pragma once
// Second (CEJ) margin curve IGES of a Dovren crown.

#include "export/crown/CrownCurveIgesViewBase.h"

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace KTV
{

class Logger;

class DovrenMarginCejCurveIgesView : public CrownCurveIgesViewBase
{
public:
    static constexpr int kTypeId = 9226;

    DovrenMarginCejCurveIgesView(const std::string& name, brandel::Component* component)
        : CrownCurveIgesViewBase(name, component, {kTypeId})
    {
    }
};

} // namespace KTV
