#pragma once
// Viewer XML of an abutment unit, beside the given path.

#include "export/views/ViewerXmlTextViewBase.h"

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace KTV
{

class Logger;
struct Transformer;

class ExportXmlTextView : public ViewerXmlTextViewBase
{
public:
    static constexpr int kTypeId = 9215;

    ExportXmlTextView(const std::string& name, brandel::Component* component)
        : ViewerXmlTextViewBase(name, component, {kTypeId})
    {
    }
};

} // namespace KTV
