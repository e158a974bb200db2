#pragma once
// JPEG picture of a cement-retained crown.

#include "export/crown/CrownImageViewBase.h"

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace KTV
{

// Renders off screen; body gives the same JPEG bytes to a binary stream.
class CRCrownImageView : public CrownImageViewBase
{
public:
    static constexpr int kTypeId = 9172;

    CRCrownImageView(const std::string& name, brandel::Component* component)
        : CrownImageViewBase(name, component, {kTypeId})
    {
    }
};

} // namespace KTV
