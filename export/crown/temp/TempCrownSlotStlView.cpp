#include "export/crown/temp/TempCrownSlotStlView.h"

#include "services/Pending.h"

namespace KTV
{

TempCrownSlotStlView::TempCrownSlotStlView(const std::string& name, brandel::Component* component)
    : ExportStlView(name, component)
{
    KTV_PENDING();
}

TempCrownSlotStlView::~TempCrownSlotStlView() = default;

bool TempCrownSlotStlView::definition(std::string)
{
    return KTV_PENDING();
}

bool TempCrownSlotStlView::body(std::ostream&)
{
    return KTV_PENDING();
}

int TempCrownSlotStlView::getTypeId() const
{
    return KTV_PENDING();
}

bool TempCrownSlotStlView::isA(int) const
{
    return KTV_PENDING();
}

} // namespace KTV
