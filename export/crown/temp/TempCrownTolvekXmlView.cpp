#include "export/crown/temp/TempCrownTolvekXmlView.h"

#include "services/Pending.h"

namespace KTV
{

TempCrownTolvekXmlView::TempCrownTolvekXmlView(const std::string& name, brandel::Component* component)
    : ExportTextView(name, component)
{
    KTV_PENDING();
}

TempCrownTolvekXmlView::~TempCrownTolvekXmlView() = default;

bool TempCrownTolvekXmlView::definition(std::string)
{
    return KTV_PENDING();
}

bool TempCrownTolvekXmlView::body(std::ostream&)
{
    return KTV_PENDING();
}

int TempCrownTolvekXmlView::getTypeId() const
{
    return KTV_PENDING();
}

bool TempCrownTolvekXmlView::isA(int) const
{
    return KTV_PENDING();
}

} // namespace KTV
