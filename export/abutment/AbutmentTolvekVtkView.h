#pragma once
// VTK data file of an abutment for the Tolvek design package.

#include "export/machining/AbutmentTolvekVtkViewBase.h"

#include <iosfwd>
#include <string>

namespace KTV
{

// False when the component is no abutment or the VTK writer fails.
class AbutmentTolvekVtkView : public AbutmentTolvekVtkViewBase
{
public:
    static constexpr int kTypeId = 9412;

    AbutmentTolvekVtkView(const std::string& name, brandel::Component* component)
        : AbutmentTolvekVtkViewBase(name, component, {kTypeId})
    {
    }
};

} // namespace KTV
