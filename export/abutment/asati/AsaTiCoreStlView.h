#pragma once
// Core STL of an angulated screw access titanium abutment.

#include "export/abutment/AbutmentBodyStlViewBase.h"

#include <iosfwd>
#include <string>

namespace KTV
{

class AsaTiCoreStlView : public AbutmentBodyStlViewBase
{
public:
    static constexpr int kTypeId = 9123;

    AsaTiCoreStlView(const std::string& name, brandel::Component* component)
        : AbutmentBodyStlViewBase(name, component, {kTypeId})
    {
    }
};

} // namespace KTV
