/*
 * Built directly on ExportView, with no STL or text base between; the constructor calls
 * KTV_PENDING() and the overrides return its value.
 */
#include "export/crown/asa/AsaCrownImageView.h"

#include "services/Pending.h"

namespace KTV
{

AsaCrownImageView::AsaCrownImageView(const std::string& name, brandel::Component* component)
    : ExportView(name, component)
{
    KTV_PENDING();
}

AsaCrownImageView::~AsaCrownImageView() = default;

bool AsaCrownImageView::definition(std::string)
{
    return KTV_PENDING();
}

// The stream is unnamed, so this body cannot write to it.
bool AsaCrownImageView::body(std::ostream&)
{
    return KTV_PENDING();
}

int AsaCrownImageView::getTypeId() const
{
    return KTV_PENDING();
}

bool AsaCrownImageView::isA(int) const
{
    return KTV_PENDING();
}

} // namespace KTV
