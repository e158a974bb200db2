/*
 * Leaves all curve export work to CrownCurveIgesViewBase; the class adds only its type id, handed
 * up in a one-element list beside name and component.
 */
#pragma once
// Margin curve IGES of a screw-retained crown.

#include "export/crown/CrownCurveIgesViewBase.h"

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace KTV
{

class Logger;

class SRCrownMarginCurveIgesView : public CrownCurveIgesViewBase
{
public:
    static constexpr int kTypeId = 9339;

    SRCrownMarginCurveIgesView(const std::string& name, brandel::Component* component)
        : CrownCurveIgesViewBase(name, component, {kTypeId})
    {
    }
};

} // namespace KTV
