/*
 * Passes the name and component on to ExportView and then evaluates KTV_PENDING(); the other
 * members with a body read no argument and return what KTV_PENDING() yields, converted to bool or
 * int, and no state is kept here.
 */
#include "export/healing/HealingAbutmentTolvekVtkView.h"

#include "services/Pending.h"

namespace KTV
{

HealingAbutmentTolvekVtkView::HealingAbutmentTolvekVtkView(const std::string& name,
                                                           brandel::Component* component)
    : ExportView(name, component)
{
    KTV_PENDING();
}

HealingAbutmentTolvekVtkView::~HealingAbutmentTolvekVtkView() = default;

bool HealingAbutmentTolvekVtkView::definition(std::string)
{
    return KTV_PENDING();
}

bool HealingAbutmentTolvekVtkView::body(std::ostream&)
{
    return KTV_PENDING();
}

int HealingAbutmentTolvekVtkView::getTypeId() const
{
    return KTV_PENDING();
}

bool HealingAbutmentTolvekVtkView::isA(int) const
{
    return KTV_PENDING();
}

} // namespace KTV
