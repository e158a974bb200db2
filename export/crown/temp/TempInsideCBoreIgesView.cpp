#include "export/crown/temp/TempInsideCBoreIgesView.h"

#include "services/Pending.h"

namespace KTV
{

TempInsideCBoreIgesView::TempInsideCBoreIgesView(const std::string& name, brandel::Component* component)
    : ExportIgesView(name, component)
{
    KTV_PENDING();
}

TempInsideCBoreIgesView::~TempInsideCBoreIgesView() = default;

bool TempInsideCBoreIgesView::definition(std::string)
{
    return KTV_PENDING();
}

bool TempInsideCBoreIgesView::body(std::ostream&)
{
    return KTV_PENDING();
}

int TempInsideCBoreIgesView::getTypeId() const
{
    return KTV_PENDING();
}

bool TempInsideCBoreIgesView::isA(int) const
{
    return KTV_PENDING();
}

} // namespace KTV
