/*
 * Passes the name and component on to ExportStlView, with KTV_PENDING as the whole of the
 * constructor body and of each method. The bool and int results are whatever the macro gives for
 * them.
 */
#include "export/crown/dovren/DovrenCrownStlView.h"

#include "services/Pending.h"

namespace KTV
{

DovrenCrownStlView::DovrenCrownStlView(const std::string& name, brandel::Component* component)
    : ExportStlView(name, component)
{
    KTV_PENDING();
}

DovrenCrownStlView::~DovrenCrownStlView() = default;

bool DovrenCrownStlView::definition(std::string)
{
    return KTV_PENDING();
}

bool DovrenCrownStlView::body(std::ostream&)
{
    return KTV_PENDING();
}

int DovrenCrownStlView::getTypeId() const
{
    return KTV_PENDING();
}

bool DovrenCrownStlView::isA(int) const
{
    return KTV_PENDING();
}

} // namespace KTV
