#include "export/crown/temp/TempCrownStlView.h"

#include "services/Pending.h"

namespace KTV
{

TempCrownStlView::TempCrownStlView(const std::string& name, brandel::Component* component)
    : ExportStlView(name, component)
{
    KTV_PENDING();
}

TempCrownStlView::~TempCrownStlView() = default;

bool TempCrownStlView::definition(std::string)
{
    return KTV_PENDING();
}

bool TempCrownStlView::body(std::ostream&)
{
    return KTV_PENDING();
}

int TempCrownStlView::getTypeId() const
{
    return KTV_PENDING();
}

bool TempCrownStlView::isA(int) const
{
    return KTV_PENDING();
}

} // namespace KTV
