#include "export/crown/temp/TempCrownTolvekVtkView.h"

#include "services/Pending.h"

namespace KTV
{

TempCrownTolvekVtkView::TempCrownTolvekVtkView(const std::string& name, brandel::Component* component)
    : ExportStlView(name, component)
{
    KTV_PENDING();
}

TempCrownTolvekVtkView::~TempCrownTolvekVtkView() = default;

bool TempCrownTolvekVtkView::definition(std::string)
{
    return KTV_PENDING();
}

bool TempCrownTolvekVtkView::body(std::ostream&)
{
    return KTV_PENDING();
}

int TempCrownTolvekVtkView::getTypeId() const
{
    return KTV_PENDING();
}

bool TempCrownTolvekVtkView::isA(int) const
{
    return KTV_PENDING();
}

} // namespace KTV
