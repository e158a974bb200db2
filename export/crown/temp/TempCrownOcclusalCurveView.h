#pragma once
// Occlusal curve IGES of a temporary crown.

#include "export/crown/CrownCurveIgesViewBase.h"

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace KTV
{

class Logger;

class TempCrownOcclusalCurveView : public CrownCurveIgesViewBase
{
public:
    static constexpr int kTypeId = 9354;

    TempCrownOcclusalCurveView(const std::string& name, brandel::Component* component)
        : CrownCurveIgesViewBase(name, component, {kTypeId})
    {
    }
};

} // namespace KTV
