#pragma once
// Cut-back transition curve IGES of a temporary crown, with its tube add-on STL.

#include "export/crown/CrownCutbackCurveIgesViewBase.h"

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace KTV
{

class Logger;

// Shares the partial cut-back view's transition curve.
class TempCrownTransCurveIgesView : public CrownCutbackCurveIgesViewBase
{
public:
    static constexpr int kTypeId = 9364;

    TempCrownTransCurveIgesView(const std::string& name, brandel::Component* component)
        : CrownCutbackCurveIgesViewBase(name, component, {kTypeId})
    {
    }
};

} // namespace KTV
