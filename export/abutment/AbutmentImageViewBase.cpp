#include "export/abutment/AbutmentImageViewBase.h"

#include "services/Pending.h"

namespace KTV
{

AbutmentImageViewBase::AbutmentImageViewBase(const std::string& name, brandel::Component* component,
                                             const ExportViewDescription& description)
    : ExportView(name, component, description)
{
}

bool AbutmentImageViewBase::definition(std::string)
{
    return KTV_PENDING();
}

bool AbutmentImageViewBase::body(std::ostream&)
{
    return KTV_PENDING();
}

} // namespace KTV
