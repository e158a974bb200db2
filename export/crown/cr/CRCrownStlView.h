#pragma once
// Crown body STL of a cement-retained crown, with the abutment STL beside it.

#include "export/crown/CrownBodyStlViewBase.h"

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace KTV
{

// Stores the crown's export measures; the crown solid's screw-access and counterbore switches are
// put back on every path.
class CRCrownStlView : public CrownBodyStlViewBase
{
public:
    static constexpr int kTypeId = 9169;

    CRCrownStlView(const std::string& name, brandel::Component* component)
        : CrownBodyStlViewBase(name, component, {kTypeId})
    {
    }
};

} // namespace KTV
