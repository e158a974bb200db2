#pragma once
// Crown body STL of a temporary crown, with the abutment STL beside it.

#include "export/crown/CrownBodyStlViewBase.h"

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace KTV
{

class TempCrownStlView : public CrownBodyStlViewBase
{
public:
    static constexpr int kTypeId = 9351;

    TempCrownStlView(const std::string& name, brandel::Component* component)
        : CrownBodyStlViewBase(name, component, {kTypeId})
    {
    }
};

} // namespace KTV
