/*
 * Configures the shared curve IGES view for one curve by passing it type id 9209; name and
 * component go through to the base unchanged.
 */
#pragma once
// Counterbore curve IGES of an abutment.

#include "export/abutment/AbutmentCurveIgesViewBase.h"

#include <iosfwd>
#include <memory>
#include <string>

namespace KTV
{

class Logger;

class ExportCBoreCurveIgesView : public AbutmentCurveIgesViewBase
{
public:
    static constexpr int kTypeId = 9209;

    ExportCBoreCurveIgesView(const std::string& name, brandel::Component* component)
        : AbutmentCurveIgesViewBase(name, component, {kTypeId})
    {
    }
};

} // namespace KTV
