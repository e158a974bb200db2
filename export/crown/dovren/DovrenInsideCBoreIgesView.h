#pragma once
// Inside counterbore curve IGES of a Dovren crown, with its tube add-on STL.

#include "export/crown/CrownCBoreCurveIgesViewBase.h"

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace KTV
{

class Logger;

class DovrenInsideCBoreIgesView : public CrownCBoreCurveIgesViewBase
{
public:
    static constexpr int kTypeId = 9224;

    DovrenInsideCBoreIgesView(const std::string& name, brandel::Component* component)
        : CrownCBoreCurveIgesViewBase(name, component, {kTypeId})
    {
    }
};

} // namespace KTV
