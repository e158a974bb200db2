#pragma once
// Occlusal curve IGES of a partial cut-back crown.

#include "export/crown/CrownCurveIgesViewBase.h"

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace KTV
{

class Logger;

class PcbCrownOcclusalCurveView : public CrownCurveIgesViewBase
{
public:
    static constexpr int kTypeId = 9280;

    PcbCrownOcclusalCurveView(const std::string& name, brandel::Component* component)
        : CrownCurveIgesViewBase(name, component, {kTypeId})
    {
    }
};

} // namespace KTV
