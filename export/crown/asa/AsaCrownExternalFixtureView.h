#pragma once
// External fixture STL of an angulated screw access crown.

#include "export/crown/CrownSlotStlViewBase.h"

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace KTV
{

class AsaCrownExternalFixtureView : public CrownSlotStlViewBase
{
public:
    static constexpr int kTypeId = 9116;

    AsaCrownExternalFixtureView(const std::string& name, brandel::Component* component)
        : CrownSlotStlViewBase(name, component, {kTypeId})
    {
    }
};

} // namespace KTV
