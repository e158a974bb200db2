#pragma once
// Part element of the virtual crown over an abutment for the Tolvek design package.

#include "export/machining/TolvekXmlTextViewBase.h"

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace KTV
{

class VirtualCrownTolvekXmlView : public TolvekXmlTextViewBase
{
public:
    static constexpr int kTypeId = 9396;

    VirtualCrownTolvekXmlView(const std::string& name, brandel::Component* component)
        : TolvekXmlTextViewBase(name, component, {kTypeId})
    {
    }
};

} // namespace KTV
