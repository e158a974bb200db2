#pragma once
// Screw-access slot curve IGES of a titanium abutment.

#include "export/abutment/AbutmentCurveIgesViewBase.h"

#include <iosfwd>
#include <memory>
#include <string>

namespace KTV
{

class Logger;

class AsaTiSlotCurveIgesView : public AbutmentCurveIgesViewBase
{
public:
    static constexpr int kTypeId = 9128;

    AsaTiSlotCurveIgesView(const std::string& name, brandel::Component* component)
        : AbutmentCurveIgesViewBase(name, component, {kTypeId})
    {
    }
};

} // namespace KTV
