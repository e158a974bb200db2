#include "export/crown/CrownCaseXmlViewBase.h"

#include "services/Pending.h"

namespace KTV
{

CrownCaseXmlViewBase::CrownCaseXmlViewBase(const std::string& name, brandel::Component* component,
                                           const ExportViewDescription& description)
    : ExportTextView(name, component, description)
{
    KTV_PENDING();
}

bool CrownCaseXmlViewBase::definition(std::string)
{
    return KTV_PENDING();
}

bool CrownCaseXmlViewBase::body(std::ostream&)
{
    return KTV_PENDING();
}

int CrownCaseXmlViewBase::writeCaseXml(CementedCrownComp*, const std::string&)
{
    return KTV_PENDING();
}

void CrownCaseXmlViewBase::writeXmlVectorElement(std::ostream&, const std::string&, double, double, double)
{
    KTV_PENDING();
}

} // namespace KTV
