// The steps of the Tolvek views of crowns and abutments.

#include "export/machining/AbutmentTolvekVtkViewBase.h"
#include "export/machining/AbutmentTolvekXmlViewBase.h"
#include "export/machining/TolvekVtkStlViewBase.h"
#include "export/machining/TolvekXmlTextViewBase.h"

#include "services/Pending.h"

namespace KTV
{

TolvekVtkStlViewBase::TolvekVtkStlViewBase(const std::string& name, brandel::Component* component,
                                           const ExportViewDescription& description)
    : ExportStlView(name, component, description)
{
    KTV_PENDING();
}

bool TolvekVtkStlViewBase::definition(std::string)
{
    return KTV_PENDING();
}

bool TolvekVtkStlViewBase::body(std::ostream&)
{
    return KTV_PENDING();
}

TolvekXmlTextViewBase::TolvekXmlTextViewBase(const std::string& name, brandel::Component* component,
                                             const ExportViewDescription& description)
    : ExportTextView(name, component, description)
{
    KTV_PENDING();
}

bool TolvekXmlTextViewBase::definition(std::string)
{
    return KTV_PENDING();
}

bool TolvekXmlTextViewBase::body(std::ostream&)
{
    return KTV_PENDING();
}

AbutmentTolvekVtkViewBase::AbutmentTolvekVtkViewBase(const std::string& name, brandel::Component* component,
                                                     const ExportViewDescription& description)
    : ExportView(name, component, description)
{
    KTV_PENDING();
}

bool AbutmentTolvekVtkViewBase::definition(std::string)
{
    return KTV_PENDING();
}

bool AbutmentTolvekVtkViewBase::body(std::ostream&)
{
    return KTV_PENDING();
}

AbutmentTolvekXmlViewBase::AbutmentTolvekXmlViewBase(const std::string& name, brandel::Component* component,
                                                     const ExportViewDescription& description)
    : ExportView(name, component, description)
{
    KTV_PENDING();
}

bool AbutmentTolvekXmlViewBase::definition(std::string)
{
    return KTV_PENDING();
}

bool AbutmentTolvekXmlViewBase::body(std::ostream&)
{
    return KTV_PENDING();
}

} // namespace KTV
