/*
 * Passes the component and name to the bounds view base and then sets the followed view; both
 * happen once, in the constructor.
 */
#include "editor/scene/abutment/AbutmentCoreBoundsComponentView.h"

#include "services/Pending.h"

namespace brandel
{

AbutmentCoreBoundsComponentView::AbutmentCoreBoundsComponentView(Component* component,
                                                                 const std::string& name,
                                                                 ComponentView* followedView)
    : BoundsComponentView(component, name)
{
    setFollowedView(followedView);
}

AbutmentCoreBoundsComponentView::~AbutmentCoreBoundsComponentView() = default;

} // namespace brandel
