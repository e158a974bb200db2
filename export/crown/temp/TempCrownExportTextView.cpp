#include "export/crown/temp/TempCrownExportTextView.h"

#include "services/Pending.h"

namespace KTV
{

TempCrownExportTextView::TempCrownExportTextView(const std::string& name, brandel::Component* component)
    : ExportTextView(name, component)
{
    KTV_PENDING();
}

TempCrownExportTextView::~TempCrownExportTextView() = default;

bool TempCrownExportTextView::body(std::ostream&)
{
    return KTV_PENDING();
}

int TempCrownExportTextView::getTypeId() const
{
    return KTV_PENDING();
}

bool TempCrownExportTextView::isA(int) const
{
    return KTV_PENDING();
}

} // namespace KTV
