/*
 * Each member body here consists of a call to KTV_PENDING(); the functions with a bool or int
 * result return what that call yields. Parameters are unnamed, so paths, streams and transforms
 * passed in are not read.
 */
#include "export/crown/CrownViewXmlTextView.h"

#include "services/Pending.h"

namespace KTV
{

CrownViewXmlTextView::CrownViewXmlTextView(const std::string& name, brandel::Component* component)
    : ExportTextView(name, component)
{
    KTV_PENDING();
}

CrownViewXmlTextView::~CrownViewXmlTextView() = default;

bool CrownViewXmlTextView::definition(std::string)
{
    return KTV_PENDING();
}

bool CrownViewXmlTextView::body(std::ostream&)
{
    return KTV_PENDING();
}

int CrownViewXmlTextView::getTypeId() const
{
    return KTV_PENDING();
}

bool CrownViewXmlTextView::isA(int) const
{
    return KTV_PENDING();
}

// The four write helpers return nothing, so a caller learns nothing from them about success.
void CrownViewXmlTextView::writeUnitAttributes(std::ostream&, int, int)
{
    KTV_PENDING();
}

void CrownViewXmlTextView::writeModel(std::ostream&, const std::string&, const std::string&,
                                      const std::string&, const std::string&)
{
    KTV_PENDING();
}

void CrownViewXmlTextView::writeMatrix(std::ostream&, const Transformer&)
{
    KTV_PENDING();
}

void CrownViewXmlTextView::writeViewTransform(std::ostream&)
{
    KTV_PENDING();
}

} // namespace KTV
