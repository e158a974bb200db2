#include "export/crown/CrownKeyValueTextViewBase.h"

#include "services/Pending.h"

namespace KTV
{

CrownKeyValueTextViewBase::CrownKeyValueTextViewBase(const std::string& name, brandel::Component* component,
                                                     const ExportViewDescription& description)
    : ExportTextView(name, component, description)
{
    KTV_PENDING();
}

bool CrownKeyValueTextViewBase::body(std::ostream&)
{
    return KTV_PENDING();
}

} // namespace KTV
