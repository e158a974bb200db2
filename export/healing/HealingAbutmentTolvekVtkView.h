#pragma once
// VTK data file of a healing abutment for the Tolvek design package.

#include "export/machining/AbutmentTolvekVtkViewBase.h"

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace KTV
{

class HealingAbutmentTolvekVtkView : public AbutmentTolvekVtkViewBase
{
public:
    static constexpr int kTypeId = 9414;

    HealingAbutmentTolvekVtkView(const std::string& name, brandel::Component* component)
        : AbutmentTolvekVtkViewBase(name, component, {kTypeId})
    {
    }
};

} // namespace KTV
