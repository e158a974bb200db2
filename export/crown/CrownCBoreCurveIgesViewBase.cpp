#include "export/crown/CrownCBoreCurveIgesViewBase.h"

#include "services/Pending.h"

namespace KTV
{

CrownCBoreCurveIgesViewBase::CrownCBoreCurveIgesViewBase(const std::string& name,
                                                         brandel::Component* component,
                                                         const ExportViewDescription& description)
    : ExportIgesView(name, component, description)
{
    KTV_PENDING();
}

bool CrownCBoreCurveIgesViewBase::definition(std::string)
{
    return KTV_PENDING();
}

bool CrownCBoreCurveIgesViewBase::body(std::ostream&)
{
    return KTV_PENDING();
}

} // namespace KTV
