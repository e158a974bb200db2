#pragma once
// Core margin curve of an abutment, as IGES or as a point file.

#include "export/views/ExportIgesView.h"

#include <iosfwd>
#include <memory>
#include <string>

namespace KTV
{

class Logger;

class ExportCoreMarginCurveView : public ExportIgesView
{
public:
    ExportCoreMarginCurveView(const std::string& name, brandel::Component* component);
    ~ExportCoreMarginCurveView() override;

    bool definition(std::string path) override;
    bool body(std::ostream& out) override;
    int getTypeId() const override;
    bool isA(int typeId) const override;

protected:
    std::shared_ptr<Logger> m_logger;

public:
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
