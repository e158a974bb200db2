/*
 * Routes the constructor and the overrides to KTV_PENDING() and returns its result from those with
 * a value. No body reads its path, stream or type number.
 */
#include "export/abutment/ekv/EkvCoreStlView.h"

#include "services/Pending.h"

namespace KTV
{

EkvCoreStlView::EkvCoreStlView(const std::string& name, brandel::Component* component)
    : ExportStlView(name, component)
{
    KTV_PENDING();
}

EkvCoreStlView::~EkvCoreStlView() = default;

bool EkvCoreStlView::definition(std::string)
{
    return KTV_PENDING();
}

bool EkvCoreStlView::body(std::ostream&)
{
    return KTV_PENDING();
}

int EkvCoreStlView::getTypeId() const
{
    return KTV_PENDING();
}

bool EkvCoreStlView::isA(int) const
{
    return KTV_PENDING();
}

} // namespace KTV
