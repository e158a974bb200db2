#pragma once
// VTK data file of a temporary crown for the Tolvek design package.

#include "export/machining/TolvekVtkStlViewBase.h"

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace KTV
{

class TempCrownTolvekVtkView : public TolvekVtkStlViewBase
{
public:
    static constexpr int kTypeId = 9362;

    TempCrownTolvekVtkView(const std::string& name, brandel::Component* component)
        : TolvekVtkStlViewBase(name, component, {kTypeId})
    {
    }
};

} // namespace KTV
