#pragma once
// Inside slot curve IGES of an angulated screw access crown, with its tube add-on STL.

#include "export/crown/CrownCBoreCurveIgesViewBase.h"

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace KTV
{

class Logger;

class AsaInsideCBoreIgesView : public CrownCBoreCurveIgesViewBase
{
public:
    static constexpr int kTypeId = 9131;

    AsaInsideCBoreIgesView(const std::string& name, brandel::Component* component)
        : CrownCBoreCurveIgesViewBase(name, component, {kTypeId})
    {
    }
};

} // namespace KTV
