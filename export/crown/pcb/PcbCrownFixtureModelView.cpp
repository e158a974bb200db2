/*
 * Gives ExportStlView the name and component; everything after that is a KTV_PENDING call. The
 * class keeps no fields of its own, so what the view remembers between calls lives in the base.
 */
#include "export/crown/pcb/PcbCrownFixtureModelView.h"

#include "services/Pending.h"

namespace KTV
{

PcbCrownFixtureModelView::PcbCrownFixtureModelView(const std::string& name, brandel::Component* component)
    : ExportStlView(name, component)
{
    KTV_PENDING();
}

PcbCrownFixtureModelView::~PcbCrownFixtureModelView() = default;

bool PcbCrownFixtureModelView::definition(std::string)
{
    return KTV_PENDING();
}

bool PcbCrownFixtureModelView::body(std::ostream&)
{
    return KTV_PENDING();
}

int PcbCrownFixtureModelView::getTypeId() const
{
    return KTV_PENDING();
}

bool PcbCrownFixtureModelView::isA(int) const
{
    return KTV_PENDING();
}

} // namespace KTV
