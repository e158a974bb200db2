/*
 * Builds the ExportTextView base from the name and component, then runs KTV_PENDING() in the
 * constructor and in each member below the defaulted destructor. The definition, body and type
 * queries return the value it gives, while the write helpers return nothing. Parameters are
 * unnamed throughout, so no stream, text, number or matrix passed in is read or written here.
 */
#include "export/views/ExportXmlTextView.h"

#include "services/Pending.h"

namespace KTV
{

ExportXmlTextView::ExportXmlTextView(const std::string& name, brandel::Component* component)
    : ExportTextView(name, component)
{
    KTV_PENDING();
}

ExportXmlTextView::~ExportXmlTextView() = default;

bool ExportXmlTextView::definition(std::string)
{
    return KTV_PENDING();
}

bool ExportXmlTextView::body(std::ostream&)
{
    return KTV_PENDING();
}

int ExportXmlTextView::getTypeId() const
{
    return KTV_PENDING();
}

bool ExportXmlTextView::isA(int) const
{
    return KTV_PENDING();
}

void ExportXmlTextView::writeUnitAttributes(std::ostream&, int, int)
{
    KTV_PENDING();
}

void ExportXmlTextView::writeModel(std::ostream&, const std::string&, const std::string&, const std::string&,
                                   const std::string&)
{
    KTV_PENDING();
}

void ExportXmlTextView::writeMatrix(std::ostream&, const Transformer&)
{
    KTV_PENDING();
}

void ExportXmlTextView::writeViewTransform(std::ostream&)
{
    KTV_PENDING();
}

void ExportXmlTextView::writeLocation(std::ostream&, const std::string&)
{
    KTV_PENDING();
}

void ExportXmlTextView::writeImplant(std::ostream&)
{
    KTV_PENDING();
}

void ExportXmlTextView::writeRestoration(std::ostream&)
{
    KTV_PENDING();
}

void ExportXmlTextView::writeTriple(std::ostream&, double, double, double)
{
    KTV_PENDING();
}

} // namespace KTV
