#include "export/crown/temp/TempCrownViewStlView.h"

#include "services/Pending.h"

namespace KTV
{

TempCrownViewStlView::TempCrownViewStlView(const std::string& name, brandel::Component* component)
    : ExportStlView(name, component)
{
    KTV_PENDING();
}

TempCrownViewStlView::~TempCrownViewStlView() = default;

bool TempCrownViewStlView::definition(std::string)
{
    return KTV_PENDING();
}

bool TempCrownViewStlView::body(std::ostream&)
{
    return KTV_PENDING();
}

int TempCrownViewStlView::getTypeId() const
{
    return KTV_PENDING();
}

bool TempCrownViewStlView::isA(int) const
{
    return KTV_PENDING();
}

} // namespace KTV
