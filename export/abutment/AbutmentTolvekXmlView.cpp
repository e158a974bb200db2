/*
 * Defines the constructor, which passes name and component on to ExportView, and four overrides
 * that each return the result of KTV_PENDING() and leave their arguments unused.
 */
#include "export/abutment/AbutmentTolvekXmlView.h"

#include "services/Pending.h"

namespace KTV
{

AbutmentTolvekXmlView::AbutmentTolvekXmlView(const std::string& name, brandel::Component* component)
    : ExportView(name, component)
{
}

AbutmentTolvekXmlView::~AbutmentTolvekXmlView() = default;

bool AbutmentTolvekXmlView::definition(std::string)
{
    return KTV_PENDING();
}

bool AbutmentTolvekXmlView::body(std::ostream&)
{
    return KTV_PENDING();
}

int AbutmentTolvekXmlView::getTypeId() const
{
    return KTV_PENDING();
}

bool AbutmentTolvekXmlView::isA(int) const
{
    return KTV_PENDING();
}

} // namespace KTV
