#pragma once
// Core margin curve of an abutment, as IGES or as a point file.

#include "export/abutment/AbutmentCurveIgesViewBase.h"

#include <iosfwd>
#include <memory>
#include <string>

namespace KTV
{

class Logger;

class ExportCoreMarginCurveView : public AbutmentCurveIgesViewBase
{
public:
    static constexpr int kTypeId = 9200;

    ExportCoreMarginCurveView(const std::string& name, brandel::Component* component)
        : AbutmentCurveIgesViewBase(name, component, {kTypeId})
    {
    }

    // Core margin points instead of margin points.
    bool useCoreMargin = false;
    // False: plain point file.
    bool asIges = true;
    // Places the points with the case's stored transform.
    bool iTeroTransform = false;
    // Adds the jaw's quarter turn about x.
    bool iTeroOrientation = false;
    // Points of the plain point file.
    int sampleCount = 100;
};

} // namespace KTV
