/*
 * Sends the constructor and the four overrides through KTV_PENDING(), whose result the overrides
 * return. Nothing here reads the path or type number, or writes to the stream.
 */
#include "export/abutment/ekv/EkvWilleminStlView.h"

#include "services/Pending.h"

namespace KTV
{

EkvWilleminStlView::EkvWilleminStlView(const std::string& name, brandel::Component* component)
    : ExportStlView(name, component)
{
    KTV_PENDING();
}

EkvWilleminStlView::~EkvWilleminStlView() = default;

bool EkvWilleminStlView::definition(std::string)
{
    return KTV_PENDING();
}

bool EkvWilleminStlView::body(std::ostream&)
{
    return KTV_PENDING();
}

int EkvWilleminStlView::getTypeId() const
{
    return KTV_PENDING();
}

bool EkvWilleminStlView::isA(int) const
{
    return KTV_PENDING();
}

} // namespace KTV
