#pragma once
// Body of a screw-retained crown; a crown that is not zirconia is written in its viewer frame.

#include "export/crown/CrownBodyStlViewBase.h"

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace KTV
{

// Stores the export measures, with the counterbore height, always in the export frame.
class SRCrownStlView : public CrownBodyStlViewBase
{
public:
    static constexpr int kTypeId = 9340;

    SRCrownStlView(const std::string& name, brandel::Component* component)
        : CrownBodyStlViewBase(name, component, {kTypeId})
    {
    }
};

} // namespace KTV
