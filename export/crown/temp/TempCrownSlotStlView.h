#pragma once
// Screw channel slot STL of a temporary crown with angulated screw access.

#include "export/crown/CrownSlotStlViewBase.h"

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace KTV
{

class TempCrownSlotStlView : public CrownSlotStlViewBase
{
public:
    static constexpr int kTypeId = 9365;

    TempCrownSlotStlView(const std::string& name, brandel::Component* component)
        : CrownSlotStlViewBase(name, component, {kTypeId})
    {
    }
};

} // namespace KTV
