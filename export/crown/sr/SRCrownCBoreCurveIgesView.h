#pragma once
// Counterbore rim curve IGES of a screw-retained crown.

#include "export/crown/CrownCBoreCurveIgesViewBase.h"

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace KTV
{

class Logger;

class SRCrownCBoreCurveIgesView : public CrownCBoreCurveIgesViewBase
{
public:
    static constexpr int kTypeId = 9338;

    SRCrownCBoreCurveIgesView(const std::string& name, brandel::Component* component)
        : CrownCBoreCurveIgesViewBase(name, component, {kTypeId})
    {
    }
};

} // namespace KTV
