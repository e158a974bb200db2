#include "export/crown/CrownImageViewBase.h"

#include "services/Pending.h"

namespace KTV
{

CrownImageViewBase::CrownImageViewBase(const std::string& name, brandel::Component* component,
                                       const ExportViewDescription& description)
    : ExportView(name, component, description)
{
    KTV_PENDING();
}

bool CrownImageViewBase::definition(std::string)
{
    return KTV_PENDING();
}

bool CrownImageViewBase::body(std::ostream&)
{
    return KTV_PENDING();
}

} // namespace KTV
