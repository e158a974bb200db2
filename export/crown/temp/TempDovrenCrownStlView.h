#pragma once
// Crown body STL of a temporary Dovren crown with its counterbore cut.

#include "export/crown/CrownBodyStlViewBase.h"

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace KTV
{

class TempDovrenCrownStlView : public CrownBodyStlViewBase
{
public:
    static constexpr int kTypeId = 9363;

    TempDovrenCrownStlView(const std::string& name, brandel::Component* component)
        : CrownBodyStlViewBase(name, component, {kTypeId})
    {
    }
};

} // namespace KTV
