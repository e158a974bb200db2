/*
 * Overrides body and the type queries but not definition, which stays with the base; each returns
 * the value of KTV_PENDING(), which the constructor calls too.
 */
#include "export/crown/cr/CRCrownExportTextView.h"

#include "services/Pending.h"

namespace KTV
{

CRCrownExportTextView::CRCrownExportTextView(const std::string& name, brandel::Component* component)
    : ExportTextView(name, component)
{
    KTV_PENDING();
}

CRCrownExportTextView::~CRCrownExportTextView() = default;

bool CRCrownExportTextView::body(std::ostream&)
{
    return KTV_PENDING();
}

int CRCrownExportTextView::getTypeId() const
{
    return KTV_PENDING();
}

bool CRCrownExportTextView::isA(int) const
{
    return KTV_PENDING();
}

} // namespace KTV
