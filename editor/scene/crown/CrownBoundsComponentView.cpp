/*
 * Ties a bounds view to another view: the constructor registers the followed view, and
 * BoundsComponentView supplies the remaining behaviour.
 */
#include "editor/scene/crown/CrownBoundsComponentView.h"

#include "services/Pending.h"

namespace brandel
{

CrownBoundsComponentView::CrownBoundsComponentView(Component* component, const std::string& name,
                                                   ComponentView* followedView)
    : BoundsComponentView(component, name)
{
    setFollowedView(followedView);
}

CrownBoundsComponentView::~CrownBoundsComponentView() = default;

} // namespace brandel
