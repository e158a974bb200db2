/*
 * Forwards name and component to ExportStlView and lets KTV_PENDING() stand behind each operation:
 * a caller gets whatever it yields, converted to bool or int, and neither path, stream nor type id
 * is read.
 */
#include "export/crown/pcb/PcbCrownViewStlView.h"

#include "services/Pending.h"

namespace KTV
{

PcbCrownViewStlView::PcbCrownViewStlView(const std::string& name, brandel::Component* component)
    : ExportStlView(name, component)
{
    KTV_PENDING();
}

PcbCrownViewStlView::~PcbCrownViewStlView() = default;

bool PcbCrownViewStlView::definition(std::string)
{
    return KTV_PENDING();
}

bool PcbCrownViewStlView::body(std::ostream&)
{
    return KTV_PENDING();
}

int PcbCrownViewStlView::getTypeId() const
{
    return KTV_PENDING();
}

bool PcbCrownViewStlView::isA(int) const
{
    return KTV_PENDING();
}

} // namespace KTV
