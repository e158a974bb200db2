#include "export/abutment/AbutmentKeyValueTextViewBase.h"

#include "services/Logger.h"
#include "services/Pending.h"

namespace KTV
{

AbutmentKeyValueTextViewBase::AbutmentKeyValueTextViewBase(const std::string& name,
                                                           brandel::Component* component,
                                                           const ExportViewDescription& description)
    : ExportTextView(name, component, description)
{
}

bool AbutmentKeyValueTextViewBase::body(std::ostream&)
{
    return KTV_PENDING();
}

} // namespace KTV
