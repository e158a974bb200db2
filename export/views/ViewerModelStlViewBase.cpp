#include "export/views/ViewerModelStlViewBase.h"

#include "services/Pending.h"

namespace KTV
{

ViewerModelStlViewBase::ViewerModelStlViewBase(const std::string& name, brandel::Component* component,
                                               const ExportViewDescription& description)
    : ExportStlView(name, component, description)
{
    KTV_PENDING();
}

bool ViewerModelStlViewBase::definition(std::string)
{
    return KTV_PENDING();
}

bool ViewerModelStlViewBase::body(std::ostream&)
{
    return KTV_PENDING();
}

} // namespace KTV
