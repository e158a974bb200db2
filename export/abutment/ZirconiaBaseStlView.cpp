/*
 * Passes name and component to ExportStlView and lets KTV_PENDING() supply the result of each
 * output and type call. Neither the string given to definition nor the stream given to body is
 * used.
 */
#include "export/abutment/ZirconiaBaseStlView.h"

#include "services/Pending.h"

namespace KTV
{

ZirconiaBaseStlView::ZirconiaBaseStlView(const std::string& name, brandel::Component* component)
    : ExportStlView(name, component)
{
    KTV_PENDING();
}

ZirconiaBaseStlView::~ZirconiaBaseStlView() = default;

bool ZirconiaBaseStlView::definition(std::string)
{
    return KTV_PENDING();
}

bool ZirconiaBaseStlView::body(std::ostream&)
{
    return KTV_PENDING();
}

int ZirconiaBaseStlView::getTypeId() const
{
    return KTV_PENDING();
}

bool ZirconiaBaseStlView::isA(int) const
{
    return KTV_PENDING();
}

} // namespace KTV
