#include "export/views/ViewerXmlTextViewBase.h"

#include "services/Pending.h"

namespace KTV
{

ViewerXmlTextViewBase::ViewerXmlTextViewBase(const std::string& name, brandel::Component* component,
                                             const ExportViewDescription& description)
    : ExportTextView(name, component, description)
{
    KTV_PENDING();
}

bool ViewerXmlTextViewBase::definition(std::string)
{
    return KTV_PENDING();
}

bool ViewerXmlTextViewBase::body(std::ostream&)
{
    return KTV_PENDING();
}

void ViewerXmlTextViewBase::writeUnitAttributes(std::ostream&, int, int)
{
    KTV_PENDING();
}

void ViewerXmlTextViewBase::writeModel(std::ostream&, const std::string&, const std::string&,
                                       const std::string&, const std::string&)
{
    KTV_PENDING();
}

void ViewerXmlTextViewBase::writeMatrix(std::ostream&, const Transformer&)
{
    KTV_PENDING();
}

void ViewerXmlTextViewBase::writeViewTransform(std::ostream&)
{
    KTV_PENDING();
}

void ViewerXmlTextViewBase::writeLocation(std::ostream&, const std::string&)
{
    KTV_PENDING();
}

void ViewerXmlTextViewBase::writeImplant(std::ostream&)
{
    KTV_PENDING();
}

void ViewerXmlTextViewBase::writeRestoration(std::ostream&)
{
    KTV_PENDING();
}

void ViewerXmlTextViewBase::writeTriple(std::ostream&, double, double, double)
{
    KTV_PENDING();
}

} // namespace KTV
