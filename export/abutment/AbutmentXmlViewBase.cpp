#include "export/abutment/AbutmentXmlViewBase.h"

#include "services/Logger.h"
#include "services/Pending.h"

namespace KTV
{

AbutmentXmlViewBase::AbutmentXmlViewBase(const std::string& name, brandel::Component* component,
                                         const ExportViewDescription& description)
    : ExportTextView(name, component, description)
{
}

bool AbutmentXmlViewBase::definition(std::string)
{
    return KTV_PENDING();
}

bool AbutmentXmlViewBase::body(std::ostream&)
{
    return KTV_PENDING();
}

} // namespace KTV
