#pragma once
// Crown body STL of a Dovren crown with its counterbore cut.

#include "export/crown/CrownBodyStlViewBase.h"

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace KTV
{

// Stores no measures.
class DovrenCrownStlView : public CrownBodyStlViewBase
{
public:
    static constexpr int kTypeId = 9221;

    DovrenCrownStlView(const std::string& name, brandel::Component* component)
        : CrownBodyStlViewBase(name, component, {kTypeId})
    {
    }
};

} // namespace KTV
