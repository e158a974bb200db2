#include "export/abutment/ekv/EkvExportViewStlView.h"

#include "services/Pending.h"

namespace KTV
{

EkvExportViewStlView::EkvExportViewStlView(const std::string& name, brandel::Component* component)
    : ExportStlView(name, component, {kTypeId})
{
    KTV_PENDING();
}

EkvExportViewStlView::~EkvExportViewStlView() = default;

bool EkvExportViewStlView::definition(std::string)
{
    return KTV_PENDING();
}

bool EkvExportViewStlView::body(std::ostream&)
{
    return KTV_PENDING();
}

} // namespace KTV
