#include "export/crown/temp/TempCrownFixtureModelView.h"

#include "services/Pending.h"

namespace KTV
{

TempCrownFixtureModelView::TempCrownFixtureModelView(const std::string& name, brandel::Component* component)
    : ExportStlView(name, component)
{
    KTV_PENDING();
}

TempCrownFixtureModelView::~TempCrownFixtureModelView() = default;

bool TempCrownFixtureModelView::definition(std::string)
{
    return KTV_PENDING();
}

bool TempCrownFixtureModelView::body(std::ostream&)
{
    return KTV_PENDING();
}

int TempCrownFixtureModelView::getTypeId() const
{
    return KTV_PENDING();
}

bool TempCrownFixtureModelView::isA(int) const
{
    return KTV_PENDING();
}

} // namespace KTV
