#pragma once
// VTK data file of the virtual crown over an abutment for the Tolvek design package.

#include "export/machining/TolvekVtkStlViewBase.h"

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace KTV
{

class VirtualCrownTolvekVtkView : public TolvekVtkStlViewBase
{
public:
    static constexpr int kTypeId = 9397;

    VirtualCrownTolvekVtkView(const std::string& name, brandel::Component* component)
        : TolvekVtkStlViewBase(name, component, {kTypeId})
    {
    }
};

} // namespace KTV
