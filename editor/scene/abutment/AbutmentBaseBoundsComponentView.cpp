/*
 * Hands the component and name to BoundsComponentView, then names the view to follow through
 * setFollowedView once the base is constructed; the rest of the behaviour is inherited.
 */
#include "editor/scene/abutment/AbutmentBaseBoundsComponentView.h"

#include "services/Pending.h"

namespace brandel
{

AbutmentBaseBoundsComponentView::AbutmentBaseBoundsComponentView(Component* component,
                                                                 const std::string& name,
                                                                 ComponentView* followedView)
    : BoundsComponentView(component, name)
{
    setFollowedView(followedView);
}

AbutmentBaseBoundsComponentView::~AbutmentBaseBoundsComponentView() = default;

} // namespace brandel
