#include "export/crown/temp/TempCrownImageView.h"

#include "services/Pending.h"

namespace KTV
{

TempCrownImageView::TempCrownImageView(const std::string& name, brandel::Component* component)
    : ExportView(name, component)
{
    KTV_PENDING();
}

TempCrownImageView::~TempCrownImageView() = default;

bool TempCrownImageView::definition(std::string)
{
    return KTV_PENDING();
}

bool TempCrownImageView::body(std::ostream&)
{
    return KTV_PENDING();
}

int TempCrownImageView::getTypeId() const
{
    return KTV_PENDING();
}

bool TempCrownImageView::isA(int) const
{
    return KTV_PENDING();
}

} // namespace KTV
