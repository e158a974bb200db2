#pragma once
// JPEG picture of a screw-retained crown with its abutment.

#include "export/crown/CrownImageViewBase.h"

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace KTV
{

// Renders off screen; body gives the same JPEG bytes to a binary stream.
class SRCrownImageView : public CrownImageViewBase
{
public:
    static constexpr int kTypeId = 9336;

    SRCrownImageView(const std::string& name, brandel::Component* component)
        : CrownImageViewBase(name, component, {kTypeId})
    {
    }
};

} // namespace KTV
