#include "export/crown/temp/TempCrownViewXmlTextView.h"

#include "services/Pending.h"

namespace KTV
{

TempCrownViewXmlTextView::TempCrownViewXmlTextView(const std::string& name, brandel::Component* component)
    : ExportTextView(name, component)
{
    KTV_PENDING();
}

TempCrownViewXmlTextView::~TempCrownViewXmlTextView() = default;

bool TempCrownViewXmlTextView::definition(std::string)
{
    return KTV_PENDING();
}

bool TempCrownViewXmlTextView::body(std::ostream&)
{
    return KTV_PENDING();
}

int TempCrownViewXmlTextView::getTypeId() const
{
    return KTV_PENDING();
}

bool TempCrownViewXmlTextView::isA(int) const
{
    return KTV_PENDING();
}

void TempCrownViewXmlTextView::writeUnitAttributes(std::ostream&, int, int)
{
    KTV_PENDING();
}

void TempCrownViewXmlTextView::writeModel(std::ostream&, const std::string&, const std::string&,
                                          const std::string&, const std::string&)
{
    KTV_PENDING();
}

void TempCrownViewXmlTextView::writeMatrix(std::ostream&, const Transformer&)
{
    KTV_PENDING();
}

void TempCrownViewXmlTextView::writeViewTransform(std::ostream&)
{
    KTV_PENDING();
}

} // namespace KTV
