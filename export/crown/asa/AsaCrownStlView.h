#pragma once
// Crown body STL of an angulated screw access crown, with the abutment STL beside it.

#include "export/crown/CrownBodyStlViewBase.h"

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace KTV
{

class AsaCrownStlView : public CrownBodyStlViewBase
{
public:
    static constexpr int kTypeId = 9119;

    AsaCrownStlView(const std::string& name, brandel::Component* component)
        : CrownBodyStlViewBase(name, component, {kTypeId})
    {
    }
};

} // namespace KTV
