/*
 * Derives from ExportView itself and gives it the name and component. Construction then calls
 * KTV_PENDING, and the methods return that macro's value without using the path, stream or id.
 */
#include "export/crown/pcb/PcbCrownImageView.h"

#include "services/Pending.h"

namespace KTV
{

PcbCrownImageView::PcbCrownImageView(const std::string& name, brandel::Component* component)
    : ExportView(name, component)
{
    KTV_PENDING();
}

PcbCrownImageView::~PcbCrownImageView() = default;

bool PcbCrownImageView::definition(std::string)
{
    return KTV_PENDING();
}

bool PcbCrownImageView::body(std::ostream&)
{
    return KTV_PENDING();
}

int PcbCrownImageView::getTypeId() const
{
    return KTV_PENDING();
}

bool PcbCrownImageView::isA(int) const
{
    return KTV_PENDING();
}

} // namespace KTV
