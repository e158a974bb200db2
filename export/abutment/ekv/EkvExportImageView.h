#pragma once
// JPEG image of a healing abutment.

#include "export/abutment/AbutmentImageViewBase.h"

#include <iosfwd>
#include <string>

namespace KTV
{

// Renders off screen; false when no mesh could be had.
class EkvExportImageView : public AbutmentImageViewBase
{
public:
    static constexpr int kTypeId = 9101;

    EkvExportImageView(const std::string& name, brandel::Component* component)
        : AbutmentImageViewBase(name, component, {kTypeId})
    {
    }
};

} // namespace KTV
