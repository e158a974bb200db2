/*
 * Ties the shared curve view to one type id. No state or override is added, so the behaviour is
 * that of CrownCurveIgesViewBase.
 */
#pragma once
// Margin curve IGES of a cement-retained crown.

#include "export/crown/CrownCurveIgesViewBase.h"

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace KTV
{

class Logger;

class CRCrownMarginCurveIgesView : public CrownCurveIgesViewBase
{
public:
    // Also the sole entry in the id list given to the base.
    static constexpr int kTypeId = 9168;

    CRCrownMarginCurveIgesView(const std::string& name, brandel::Component* component)
        : CrownCurveIgesViewBase(name, component, {kTypeId})
    {
    }
};

} // namespace KTV
