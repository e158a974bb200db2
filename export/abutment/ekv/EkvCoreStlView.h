#pragma once
// Core STL of a healing abutment.

#include "export/abutment/AbutmentBodyStlViewBase.h"

#include <iosfwd>
#include <string>

namespace KTV
{

class EkvCoreStlView : public AbutmentBodyStlViewBase
{
public:
    static constexpr int kTypeId = 9102;

    EkvCoreStlView(const std::string& name, brandel::Component* component)
        : AbutmentBodyStlViewBase(name, component, {kTypeId})
    {
    }
};

} // namespace KTV
