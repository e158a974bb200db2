/*
 * Lets ExportStlView take the name and component, with a KTV_PENDING call following in the
 * constructor. The methods return the macro's value directly and do not call one another.
 */
#include "export/crown/pcb/PcbCrownStlView.h"

#include "services/Pending.h"

namespace KTV
{

PcbCrownStlView::PcbCrownStlView(const std::string& name, brandel::Component* component)
    : ExportStlView(name, component)
{
    KTV_PENDING();
}

PcbCrownStlView::~PcbCrownStlView() = default;

bool PcbCrownStlView::definition(std::string)
{
    return KTV_PENDING();
}

bool PcbCrownStlView::body(std::ostream&)
{
    return KTV_PENDING();
}

int PcbCrownStlView::getTypeId() const
{
    return KTV_PENDING();
}

bool PcbCrownStlView::isA(int) const
{
    return KTV_PENDING();
}

} // namespace KTV
