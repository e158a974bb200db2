#include "export/crown/sr/SRCrownXmlView.h"

#include "services/Pending.h"

namespace KTV
{

SRCrownXmlView::SRCrownXmlView(const std::string& name, brandel::Component* component)
    : ExportTextView(name, component)
{
    KTV_PENDING();
}

SRCrownXmlView::~SRCrownXmlView() = default;

bool SRCrownXmlView::definition(std::string)
{
    return KTV_PENDING();
}

bool SRCrownXmlView::body(std::ostream&)
{
    return KTV_PENDING();
}

int SRCrownXmlView::getTypeId() const
{
    return KTV_PENDING();
}

bool SRCrownXmlView::isA(int) const
{
    return KTV_PENDING();
}

void SRCrownXmlView::writeUnitAttributes(std::ostream&, int, int)
{
    KTV_PENDING();
}

void SRCrownXmlView::writeModel(std::ostream&, const std::string&, const std::string&, const std::string&,
                                const std::string&)
{
    KTV_PENDING();
}

void SRCrownXmlView::writeMatrix(std::ostream&, const Transformer&)
{
    KTV_PENDING();
}

void SRCrownXmlView::writeViewTransform(std::ostream&)
{
    KTV_PENDING();
}

void SRCrownXmlView::writeLocation(std::ostream&, const std::string&)
{
    KTV_PENDING();
}

void SRCrownXmlView::writeImplant(std::ostream&)
{
    KTV_PENDING();
}

void SRCrownXmlView::writeRestoration(std::ostream&)
{
    KTV_PENDING();
}

void SRCrownXmlView::writeTriple(std::ostream&, double, double, double)
{
    KTV_PENDING();
}

} // namespace KTV
