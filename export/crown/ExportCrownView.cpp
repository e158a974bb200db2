#include "export/crown/ExportCrownView.h"

#include "services/Pending.h"

namespace KTV
{

ExportCrownView::ExportCrownView(const std::string& name, brandel::Component* component)
    : ExportStlView(name, component)
{
    KTV_PENDING();
}

ExportCrownView::~ExportCrownView() = default;

bool ExportCrownView::definition(std::string)
{
    return KTV_PENDING();
}

bool ExportCrownView::body(std::ostream&)
{
    return KTV_PENDING();
}

int ExportCrownView::getTypeId() const
{
    return KTV_PENDING();
}

bool ExportCrownView::isA(int) const
{
    return KTV_PENDING();
}

} // namespace KTV
