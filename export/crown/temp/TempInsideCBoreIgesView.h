#pragma once
// Inside counterbore curve IGES of a temporary crown, with its tube add-on STL.

#include "export/crown/CrownCBoreCurveIgesViewBase.h"

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace KTV
{

class Logger;

class TempInsideCBoreIgesView : public CrownCBoreCurveIgesViewBase
{
public:
    static constexpr int kTypeId = 9366;

    TempInsideCBoreIgesView(const std::string& name, brandel::Component* component)
        : CrownCBoreCurveIgesViewBase(name, component, {kTypeId})
    {
    }
};

} // namespace KTV
