#include "export/crown/CrownExternalFixtureView.h"

#include "services/Pending.h"

namespace KTV
{

CrownExternalFixtureView::CrownExternalFixtureView(const std::string& name, brandel::Component* component)
    : ExportStlView(name, component)
{
    KTV_PENDING();
}

CrownExternalFixtureView::~CrownExternalFixtureView() = default;

bool CrownExternalFixtureView::definition(std::string)
{
    return KTV_PENDING();
}

bool CrownExternalFixtureView::body(std::ostream&)
{
    return KTV_PENDING();
}

int CrownExternalFixtureView::getTypeId() const
{
    return KTV_PENDING();
}

bool CrownExternalFixtureView::isA(int) const
{
    return KTV_PENDING();
}

} // namespace KTV
