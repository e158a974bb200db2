/*
 * Each function with a result returns the value of KTV_PENDING(), and the constructor and the
 * vector element writer call it for its effect alone.
 */
#include "export/crown/asa/AsaCrownExportXmlView.h"

#include "services/Pending.h"

namespace KTV
{

AsaCrownExportXmlView::AsaCrownExportXmlView(const std::string& name, brandel::Component* component)
    : ExportTextView(name, component)
{
    KTV_PENDING();
}

AsaCrownExportXmlView::~AsaCrownExportXmlView() = default;

bool AsaCrownExportXmlView::definition(std::string)
{
    return KTV_PENDING();
}

bool AsaCrownExportXmlView::body(std::ostream&)
{
    return KTV_PENDING();
}

int AsaCrownExportXmlView::getTypeId() const
{
    return KTV_PENDING();
}

bool AsaCrownExportXmlView::isA(int) const
{
    return KTV_PENDING();
}

// The result is an int, unlike the bool of definition and body, so callers must not treat the two
// alike.
int AsaCrownExportXmlView::writeCaseXml(CementedCrownComp*, const std::string&)
{
    return KTV_PENDING();
}

void AsaCrownExportXmlView::writeXmlVectorElement(std::ostream&, const std::string&, double, double, double)
{
    KTV_PENDING();
}

} // namespace KTV
