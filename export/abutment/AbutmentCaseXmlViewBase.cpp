#include "export/abutment/AbutmentCaseXmlViewBase.h"

#include "services/Logger.h"
#include "services/Pending.h"

namespace KTV
{

AbutmentCaseXmlViewBase::AbutmentCaseXmlViewBase(const std::string& name, brandel::Component* component,
                                                 const ExportViewDescription& description)
    : ExportTextView(name, component, description)
{
}

bool AbutmentCaseXmlViewBase::definition(std::string)
{
    return KTV_PENDING();
}

bool AbutmentCaseXmlViewBase::body(std::ostream&)
{
    return KTV_PENDING();
}

int AbutmentCaseXmlViewBase::writeConusXml(ConusAbutmentComp*, const std::string&)
{
    return KTV_PENDING();
}

int AbutmentCaseXmlViewBase::writeTitaniumXml(TitaniumAbutmentComp*, const std::string&)
{
    return KTV_PENDING();
}

int AbutmentCaseXmlViewBase::writeZirconiaXml(ZirconiaAbutmentComp*, const std::string&)
{
    return KTV_PENDING();
}

} // namespace KTV
