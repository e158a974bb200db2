/*
 * Ties a titanium STL view to the ExportStlView base: the constructor passes name and component
 * up, and the definition, body and type queries return the result of KTV_PENDING without reading
 * their arguments.
 */
#include "export/TitaniumWilleminStlView.h"

#include "services/Pending.h"

namespace KTV
{

TitaniumWilleminStlView::TitaniumWilleminStlView(const std::string& name, brandel::Component* component)
    : ExportStlView(name, component)
{
    KTV_PENDING();
}

TitaniumWilleminStlView::~TitaniumWilleminStlView() = default;

bool TitaniumWilleminStlView::definition(std::string)
{
    return KTV_PENDING();
}

bool TitaniumWilleminStlView::body(std::ostream&)
{
    return KTV_PENDING();
}

int TitaniumWilleminStlView::getTypeId() const
{
    return KTV_PENDING();
}

bool TitaniumWilleminStlView::isA(int) const
{
    return KTV_PENDING();
}

} // namespace KTV
