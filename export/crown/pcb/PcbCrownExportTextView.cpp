/*
 * Passes the name and component to ExportTextView and calls KTV_PENDING from the constructor, body
 * and the two type queries. Nothing is sent to the stream by the code here.
 */
#include "export/crown/pcb/PcbCrownExportTextView.h"

#include "services/Pending.h"

namespace KTV
{

PcbCrownExportTextView::PcbCrownExportTextView(const std::string& name, brandel::Component* component)
    : ExportTextView(name, component)
{
    KTV_PENDING();
}

PcbCrownExportTextView::~PcbCrownExportTextView() = default;

bool PcbCrownExportTextView::body(std::ostream&)
{
    return KTV_PENDING();
}

int PcbCrownExportTextView::getTypeId() const
{
    return KTV_PENDING();
}

bool PcbCrownExportTextView::isA(int) const
{
    return KTV_PENDING();
}

} // namespace KTV
