/*
 * Defines the view's out-of-line members: the constructor hands name and component to ExportView,
 * and the four overrides return whatever KTV_PENDING() yields without using their arguments.
 */
#include "export/abutment/AbutmentTolvekVtkView.h"

#include "services/Pending.h"

namespace KTV
{

AbutmentTolvekVtkView::AbutmentTolvekVtkView(const std::string& name, brandel::Component* component)
    : ExportView(name, component)
{
}

AbutmentTolvekVtkView::~AbutmentTolvekVtkView() = default;

bool AbutmentTolvekVtkView::definition(std::string)
{
    return KTV_PENDING();
}

bool AbutmentTolvekVtkView::body(std::ostream&)
{
    return KTV_PENDING();
}

int AbutmentTolvekVtkView::getTypeId() const
{
    return KTV_PENDING();
}

bool AbutmentTolvekVtkView::isA(int) const
{
    return KTV_PENDING();
}

} // namespace KTV
