/*
 * Forwards the name and component to ExportStlView and calls KTV_PENDING in the constructor and in
 * each method. What a caller gets back is the macro's value, converted to bool or int.
 */
#include "export/crown/cr/CRCrownStlView.h"

#include "services/Pending.h"

namespace KTV
{

CRCrownStlView::CRCrownStlView(const std::string& name, brandel::Component* component)
    : ExportStlView(name, component)
{
    KTV_PENDING();
}

CRCrownStlView::~CRCrownStlView() = default;

bool CRCrownStlView::definition(std::string)
{
    return KTV_PENDING();
}

bool CRCrownStlView::body(std::ostream&)
{
    return KTV_PENDING();
}

int CRCrownStlView::getTypeId() const
{
    return KTV_PENDING();
}

bool CRCrownStlView::isA(int) const
{
    return KTV_PENDING();
}

} // namespace KTV
