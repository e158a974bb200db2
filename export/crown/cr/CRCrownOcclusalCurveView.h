#pragma once
// Occlusal curve IGES of a cement-retained crown, from the fixture view's points.

#include "export/crown/CrownCurveIgesViewBase.h"

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace KTV
{

class Logger;

class CRCrownOcclusalCurveView : public CrownCurveIgesViewBase
{
public:
    static constexpr int kTypeId = 9167;

    CRCrownOcclusalCurveView(const std::string& name, brandel::Component* component)
        : CrownCurveIgesViewBase(name, component, {kTypeId})
    {
    }
};

} // namespace KTV
