#include "export/crown/temp/TempDovrenCrownStlView.h"

#include "services/Pending.h"

namespace KTV
{

TempDovrenCrownStlView::TempDovrenCrownStlView(const std::string& name, brandel::Component* component)
    : ExportStlView(name, component)
{
    KTV_PENDING();
}

TempDovrenCrownStlView::~TempDovrenCrownStlView() = default;

bool TempDovrenCrownStlView::definition(std::string)
{
    return KTV_PENDING();
}

bool TempDovrenCrownStlView::body(std::ostream&)
{
    return KTV_PENDING();
}

int TempDovrenCrownStlView::getTypeId() const
{
    return KTV_PENDING();
}

bool TempDovrenCrownStlView::isA(int) const
{
    return KTV_PENDING();
}

} // namespace KTV
