#pragma once
// Bounds that show while the followed view is in focus.

#include "editor/scene/views/BoundsComponentView.h"

namespace brandel
{

class CrownBoundsComponentView : public BoundsComponentView
{
public:
    CrownBoundsComponentView(Component* component, const std::string& name, ComponentView* followedView);
    ~CrownBoundsComponentView() override;
};

} // namespace brandel
