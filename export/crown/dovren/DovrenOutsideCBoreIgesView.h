#pragma once
// Outside counterbore curve IGES of a Dovren crown.

#include "export/crown/CrownCBoreCurveIgesViewBase.h"

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace KTV
{

class Logger;

class DovrenOutsideCBoreIgesView : public CrownCBoreCurveIgesViewBase
{
public:
    static constexpr int kTypeId = 9225;

    DovrenOutsideCBoreIgesView(const std::string& name, brandel::Component* component)
        : CrownCBoreCurveIgesViewBase(name, component, {kTypeId})
    {
    }
};

} // namespace KTV
