#pragma once
// Screw channel slot STL of an angulated screw access crown.

#include "export/crown/CrownSlotStlViewBase.h"

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace KTV
{

class AsaCrownSlotStlView : public CrownSlotStlViewBase
{
public:
    static constexpr int kTypeId = 9120;

    AsaCrownSlotStlView(const std::string& name, brandel::Component* component)
        : CrownSlotStlViewBase(name, component, {kTypeId})
    {
    }
};

} // namespace KTV
