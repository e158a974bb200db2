#pragma once
// Viewer XML of a screw-retained crown as an abutment unit.

#include "export/views/ViewerXmlTextViewBase.h"

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace KTV
{

class Logger;
struct Transformer;

class SRCrownXmlView : public ViewerXmlTextViewBase
{
public:
    static constexpr int kTypeId = 9345;

    SRCrownXmlView(const std::string& name, brandel::Component* component)
        : ViewerXmlTextViewBase(name, component, {kTypeId})
    {
    }
};

} // namespace KTV
