/*
 * Sets up an STL view by handing its name and component to ExportStlView, after which construction
 * and every method go straight to KTV_PENDING. The path and stream parameters stay unnamed because
 * no body reads them.
 */
#include "export/crown/cr/CRCrownFixtureModelView.h"

#include "services/Pending.h"

namespace KTV
{

CRCrownFixtureModelView::CRCrownFixtureModelView(const std::string& name, brandel::Component* component)
    : ExportStlView(name, component)
{
    KTV_PENDING();
}

CRCrownFixtureModelView::~CRCrownFixtureModelView() = default;

bool CRCrownFixtureModelView::definition(std::string)
{
    return KTV_PENDING();
}

bool CRCrownFixtureModelView::body(std::ostream&)
{
    return KTV_PENDING();
}

int CRCrownFixtureModelView::getTypeId() const
{
    return KTV_PENDING();
}

bool CRCrownFixtureModelView::isA(int) const
{
    return KTV_PENDING();
}

} // namespace KTV
