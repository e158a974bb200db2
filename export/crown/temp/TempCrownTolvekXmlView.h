#pragma once
// Part element of a temporary crown for the Tolvek design package.

#include "export/machining/TolvekXmlTextViewBase.h"

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace KTV
{

class TempCrownTolvekXmlView : public TolvekXmlTextViewBase
{
public:
    static constexpr int kTypeId = 9361;

    TempCrownTolvekXmlView(const std::string& name, brandel::Component* component)
        : TolvekXmlTextViewBase(name, component, {kTypeId})
    {
    }
};

} // namespace KTV
