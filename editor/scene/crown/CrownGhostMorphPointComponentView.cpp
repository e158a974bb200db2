#include "editor/scene/crown/CrownGhostMorphPointComponentView.h"

#include "services/Pending.h"

namespace brandel
{

CrownGhostMorphPointComponentView::CrownGhostMorphPointComponentView(Component* component,
                                                                     const std::string& name)
    : ActorComponentView(component, name)
{
    KTV_PENDING();
}

CrownGhostMorphPointComponentView::~CrownGhostMorphPointComponentView()
{
    KTV_PENDING();
}

void CrownGhostMorphPointComponentView::update()
{
    KTV_PENDING();
}

void CrownGhostMorphPointComponentView::createPipeline()
{
    KTV_PENDING();
}

} // namespace brandel
