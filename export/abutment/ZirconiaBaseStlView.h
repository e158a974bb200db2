#pragma once
// Body STL of a zirconia abutment.

#include "export/abutment/AbutmentBodyStlViewBase.h"

#include <iosfwd>
#include <string>

namespace KTV
{

// Records the body measures on the component.
class ZirconiaBaseStlView : public AbutmentBodyStlViewBase
{
public:
    static constexpr int kTypeId = 9401;

    ZirconiaBaseStlView(const std::string& name, brandel::Component* component)
        : AbutmentBodyStlViewBase(name, component, {kTypeId})
    {
    }
};

} // namespace KTV
