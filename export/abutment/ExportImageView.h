#pragma once
// JPEG image of an abutment.

#include "export/abutment/AbutmentImageViewBase.h"

#include <iosfwd>
#include <string>

namespace KTV
{

// Renders off screen; false when no mesh could be had.
class ExportImageView : public AbutmentImageViewBase
{
public:
    static constexpr int kTypeId = 9206;

    ExportImageView(const std::string& name, brandel::Component* component)
        : AbutmentImageViewBase(name, component, {kTypeId})
    {
    }
};

} // namespace KTV
