#pragma once
// JPEG picture of an angulated screw access crown.

#include "export/crown/CrownImageViewBase.h"

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace KTV
{

// Renders off screen; body gives the same JPEG bytes to a binary stream.
class AsaCrownImageView : public CrownImageViewBase
{
public:
    static constexpr int kTypeId = 9121;

    AsaCrownImageView(const std::string& name, brandel::Component* component)
        : CrownImageViewBase(name, component, {kTypeId})
    {
    }
};

} // namespace KTV
