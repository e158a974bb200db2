#pragma once
// Crown body STL of a partial cut-back crown, with the abutment STL beside it.

#include "export/crown/CrownBodyStlViewBase.h"

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace KTV
{

// Looks the abutment up after the body is written.
class PcbCrownStlView : public CrownBodyStlViewBase
{
public:
    static constexpr int kTypeId = 9282;

    PcbCrownStlView(const std::string& name, brandel::Component* component)
        : CrownBodyStlViewBase(name, component, {kTypeId})
    {
    }
};

} // namespace KTV
