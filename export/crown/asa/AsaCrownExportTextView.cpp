/*
 * Construction calls KTV_PENDING() after the ExportTextView base is set up, and body and the two
 * type queries return its value without using their arguments.
 */
#include "export/crown/asa/AsaCrownExportTextView.h"

#include "services/Pending.h"

namespace KTV
{

AsaCrownExportTextView::AsaCrownExportTextView(const std::string& name, brandel::Component* component)
    : ExportTextView(name, component)
{
    KTV_PENDING();
}

AsaCrownExportTextView::~AsaCrownExportTextView() = default;

bool AsaCrownExportTextView::body(std::ostream&)
{
    return KTV_PENDING();
}

int AsaCrownExportTextView::getTypeId() const
{
    return KTV_PENDING();
}

bool AsaCrownExportTextView::isA(int) const
{
    return KTV_PENDING();
}

} // namespace KTV
