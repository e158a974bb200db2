#pragma once
// Margin curve IGES of a healing abutment.

#include "export/abutment/AbutmentCurveIgesViewBase.h"

#include <iosfwd>
#include <memory>
#include <string>

namespace KTV
{

class Logger;

class EkvExportMarginCurveIgesView : public AbutmentCurveIgesViewBase
{
public:
    static constexpr int kTypeId = 9106;

    EkvExportMarginCurveIgesView(const std::string& name, brandel::Component* component)
        : AbutmentCurveIgesViewBase(name, component, {kTypeId})
    {
    }
};

} // namespace KTV
