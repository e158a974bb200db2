#pragma once
// Core STL of a titanium abutment.

#include "export/abutment/AbutmentBodyStlViewBase.h"

#include <iosfwd>
#include <string>

namespace KTV
{

// Records the core measures on the component.
class TitaniumCoreStlView : public AbutmentBodyStlViewBase
{
public:
    static constexpr int kTypeId = 9372;

    TitaniumCoreStlView(const std::string& name, brandel::Component* component)
        : AbutmentBodyStlViewBase(name, component, {kTypeId})
    {
    }
};

} // namespace KTV
