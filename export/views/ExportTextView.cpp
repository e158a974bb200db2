#include "export/views/ExportTextView.h"

#include "editor/TypeIds.h"
#include "services/Pending.h"

namespace KTV
{

ExportTextView::ExportTextView(const std::string& name, brandel::Component* component)
    : ExportTextView(name, component, {TypeIds::ExportTextView})
{
}

ExportTextView::ExportTextView(const std::string& name, brandel::Component* component,
                               const ExportViewDescription& description)
    : ExportView(name, component, description)
{
}

bool ExportTextView::isA(int typeId) const
{
    return typeId == TypeIds::ExportTextView || ExportView::isA(typeId);
}

double ExportTextView::zeroIfSmall(double, double)
{
    return KTV_PENDING();
}

std::string ExportTextView::getShadeCode(const std::string&) const
{
    return KTV_PENDING();
}

std::string ExportTextView::getProductTag() const
{
    return KTV_PENDING();
}

void ExportTextView::writeCaseOpen(std::ostream&, const std::string&)
{
    KTV_PENDING();
}

void ExportTextView::writeCaseClose(std::ostream&, const std::string&)
{
    KTV_PENDING();
}

void ExportTextView::writeImplantElement(std::ostream&)
{
    KTV_PENDING();
}

void ExportTextView::writeViewTransformElement(std::ostream&)
{
    KTV_PENDING();
}

void writeXmlCStringElement(std::ostream&, const std::string&, const char*, const std::string&)
{
    KTV_PENDING();
}

} // namespace KTV
