#pragma once
// JPEG picture of a temporary crown.

#include "export/crown/CrownImageViewBase.h"

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace KTV
{

// Renders off screen; body gives the same JPEG bytes to a binary stream.
class TempCrownImageView : public CrownImageViewBase
{
public:
    static constexpr int kTypeId = 9358;

    TempCrownImageView(const std::string& name, brandel::Component* component)
        : CrownImageViewBase(name, component, {kTypeId})
    {
    }
};

} // namespace KTV
