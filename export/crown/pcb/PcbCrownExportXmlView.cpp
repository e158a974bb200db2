/*
 * Constructs the ExportTextView base from the name and component, then calls KTV_PENDING, as does
 * each method. Neither the logger nor indent is set in the constructor, so they begin as an empty
 * pointer and an empty string.
 */
#include "export/crown/pcb/PcbCrownExportXmlView.h"

#include "services/Pending.h"

namespace KTV
{

PcbCrownExportXmlView::PcbCrownExportXmlView(const std::string& name, brandel::Component* component)
    : ExportTextView(name, component)
{
    KTV_PENDING();
}

PcbCrownExportXmlView::~PcbCrownExportXmlView() = default;

bool PcbCrownExportXmlView::definition(std::string)
{
    return KTV_PENDING();
}

bool PcbCrownExportXmlView::body(std::ostream&)
{
    return KTV_PENDING();
}

int PcbCrownExportXmlView::getTypeId() const
{
    return KTV_PENDING();
}

bool PcbCrownExportXmlView::isA(int) const
{
    return KTV_PENDING();
}

int PcbCrownExportXmlView::writeCaseXml(CementedCrownComp*, const std::string&)
{
    return KTV_PENDING();
}

void PcbCrownExportXmlView::writeXmlVectorElement(std::ostream&, const std::string&, double, double, double)
{
    KTV_PENDING();
}

} // namespace KTV
