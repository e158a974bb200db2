/*
 * Builds the ExportStlView base, then runs KTV_PENDING() in the constructor and in each override;
 * the overrides return its value and leave their unnamed arguments unread.
 */
#include "export/views/ExportViewStlView.h"

#include "services/Pending.h"

namespace KTV
{

ExportViewStlView::ExportViewStlView(const std::string& name, brandel::Component* component)
    : ExportStlView(name, component)
{
    KTV_PENDING();
}

ExportViewStlView::~ExportViewStlView() = default;

bool ExportViewStlView::definition(std::string)
{
    return KTV_PENDING();
}

bool ExportViewStlView::body(std::ostream&)
{
    return KTV_PENDING();
}

int ExportViewStlView::getTypeId() const
{
    return KTV_PENDING();
}

bool ExportViewStlView::isA(int) const
{
    return KTV_PENDING();
}

} // namespace KTV
