/*
 * Hands the name and component to ExportView before evaluating KTV_PENDING(); each other member
 * with a body reads no argument and answers with the result of KTV_PENDING() as a bool or an int,
 * and nothing is stored here.
 */
#include "export/healing/HealingAbutmentTolvekXmlView.h"

#include "services/Pending.h"

namespace KTV
{

HealingAbutmentTolvekXmlView::HealingAbutmentTolvekXmlView(const std::string& name,
                                                           brandel::Component* component)
    : ExportView(name, component)
{
    KTV_PENDING();
}

HealingAbutmentTolvekXmlView::~HealingAbutmentTolvekXmlView() = default;

bool HealingAbutmentTolvekXmlView::definition(std::string)
{
    return KTV_PENDING();
}

bool HealingAbutmentTolvekXmlView::body(std::ostream&)
{
    return KTV_PENDING();
}

int HealingAbutmentTolvekXmlView::getTypeId() const
{
    return KTV_PENDING();
}

bool HealingAbutmentTolvekXmlView::isA(int) const
{
    return KTV_PENDING();
}

} // namespace KTV
