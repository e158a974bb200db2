/*
 * Passes name and component on to ExportStlView and returns the result of KTV_PENDING() from each
 * output and type call. The stream given to body is unnamed and so receives nothing from this
 * code.
 */
#include "export/abutment/TitaniumCoreStlView.h"

#include "services/Pending.h"

namespace KTV
{

TitaniumCoreStlView::TitaniumCoreStlView(const std::string& name, brandel::Component* component)
    : ExportStlView(name, component)
{
    KTV_PENDING();
}

TitaniumCoreStlView::~TitaniumCoreStlView() = default;

bool TitaniumCoreStlView::definition(std::string)
{
    return KTV_PENDING();
}

bool TitaniumCoreStlView::body(std::ostream&)
{
    return KTV_PENDING();
}

int TitaniumCoreStlView::getTypeId() const
{
    return KTV_PENDING();
}

bool TitaniumCoreStlView::isA(int) const
{
    return KTV_PENDING();
}

} // namespace KTV
