// The steps of the crown STL views: slot and external fixture, fixture model, core model.

#include "export/crown/CrownFixtureModelViewBase.h"
#include "export/crown/CrownSlotStlViewBase.h"
#include "export/crown/ExportCrownView.h"
#include "export/crown/sr/SRCrownCoreModelView.h"

#include "services/Pending.h"

namespace KTV
{

CrownSlotStlViewBase::CrownSlotStlViewBase(const std::string& name, brandel::Component* component,
                                           const ExportViewDescription& description)
    : ExportStlView(name, component, description)
{
    KTV_PENDING();
}

bool CrownSlotStlViewBase::definition(std::string)
{
    return KTV_PENDING();
}

bool CrownSlotStlViewBase::body(std::ostream&)
{
    return KTV_PENDING();
}

CrownFixtureModelViewBase::CrownFixtureModelViewBase(const std::string& name, brandel::Component* component,
                                                     const ExportViewDescription& description)
    : ExportStlView(name, component, description)
{
    KTV_PENDING();
}

bool CrownFixtureModelViewBase::definition(std::string)
{
    return KTV_PENDING();
}

bool CrownFixtureModelViewBase::body(std::ostream&)
{
    return KTV_PENDING();
}

SRCrownCoreModelView::SRCrownCoreModelView(const std::string& name, brandel::Component* component)
    : ExportStlView(name, component, {kTypeId})
{
    KTV_PENDING();
}

SRCrownCoreModelView::~SRCrownCoreModelView() = default;

bool SRCrownCoreModelView::definition(std::string)
{
    return KTV_PENDING();
}

bool SRCrownCoreModelView::body(std::ostream&)
{
    return KTV_PENDING();
}

} // namespace KTV
