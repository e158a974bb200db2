#include "export/crown/CrownCurveIgesViewBase.h"

#include "services/Pending.h"

namespace KTV
{

CrownCurveIgesViewBase::CrownCurveIgesViewBase(const std::string& name, brandel::Component* component,
                                               const ExportViewDescription& description)
    : ExportIgesView(name, component, description)
{
    KTV_PENDING();
}

bool CrownCurveIgesViewBase::definition(std::string)
{
    return KTV_PENDING();
}

bool CrownCurveIgesViewBase::body(std::ostream&)
{
    return KTV_PENDING();
}

} // namespace KTV
