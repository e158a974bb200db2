#include "export/crown/CrownCutbackCurveIgesViewBase.h"

#include "services/Pending.h"

namespace KTV
{

CrownCutbackCurveIgesViewBase::CrownCutbackCurveIgesViewBase(const std::string& name,
                                                             brandel::Component* component,
                                                             const ExportViewDescription& description)
    : ExportIgesView(name, component, description)
{
    KTV_PENDING();
}

bool CrownCutbackCurveIgesViewBase::definition(std::string)
{
    return KTV_PENDING();
}

bool CrownCutbackCurveIgesViewBase::body(std::ostream&)
{
    return KTV_PENDING();
}

} // namespace KTV
