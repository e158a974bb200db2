/*
 * Configures the shared curve IGES view for one curve by passing it type id 9210, along with the
 * caller's name and component.
 */
#pragma once
// Margin curve IGES of an abutment.

#include "export/abutment/AbutmentCurveIgesViewBase.h"

#include <iosfwd>
#include <memory>
#include <string>

namespace KTV
{

class Logger;

class ExportMarginCurveIgesView : public AbutmentCurveIgesViewBase
{
public:
    static constexpr int kTypeId = 9210;

    ExportMarginCurveIgesView(const std::string& name, brandel::Component* component)
        : AbutmentCurveIgesViewBase(name, component, {kTypeId})
    {
    }
};

} // namespace KTV
