/*
 * Construction, the four overrides and the four write helpers each call KTV_PENDING(). The
 * overrides return its value; the helpers discard it, and their parameters are unnamed, so the
 * stream they are given is not touched.
 */
#include "export/crown/asa/AsaCrownViewXmlTextView.h"

#include "services/Pending.h"

namespace KTV
{

AsaCrownViewXmlTextView::AsaCrownViewXmlTextView(const std::string& name, brandel::Component* component)
    : ExportTextView(name, component)
{
    KTV_PENDING();
}

AsaCrownViewXmlTextView::~AsaCrownViewXmlTextView() = default;

bool AsaCrownViewXmlTextView::definition(std::string)
{
    return KTV_PENDING();
}

bool AsaCrownViewXmlTextView::body(std::ostream&)
{
    return KTV_PENDING();
}

int AsaCrownViewXmlTextView::getTypeId() const
{
    return KTV_PENDING();
}

bool AsaCrownViewXmlTextView::isA(int) const
{
    return KTV_PENDING();
}

void AsaCrownViewXmlTextView::writeUnitAttributes(std::ostream&, int, int)
{
    KTV_PENDING();
}

void AsaCrownViewXmlTextView::writeModel(std::ostream&, const std::string&, const std::string&,
                                         const std::string&, const std::string&)
{
    KTV_PENDING();
}

void AsaCrownViewXmlTextView::writeMatrix(std::ostream&, const Transformer&)
{
    KTV_PENDING();
}

// Takes the stream alone, so a transform to be written would have to come from the object itself,
// unlike in writeMatrix.
void AsaCrownViewXmlTextView::writeViewTransform(std::ostream&)
{
    KTV_PENDING();
}

} // namespace KTV
