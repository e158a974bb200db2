#include "export/abutment/AbutmentCurveIgesViewBase.h"

#include "services/Logger.h"
#include "services/Pending.h"

namespace KTV
{

AbutmentCurveIgesViewBase::AbutmentCurveIgesViewBase(const std::string& name, brandel::Component* component,
                                                     const ExportViewDescription& description)
    : ExportIgesView(name, component, description)
{
}

bool AbutmentCurveIgesViewBase::definition(std::string)
{
    return KTV_PENDING();
}

bool AbutmentCurveIgesViewBase::body(std::ostream&)
{
    return KTV_PENDING();
}

} // namespace KTV
