#pragma once
// Bounds that show while the followed view is in focus.

#include "editor/scene/views/BoundsComponentView.h"

namespace brandel
{

class AbutmentCoreBoundsComponentView : public BoundsComponentView
{
public:
    AbutmentCoreBoundsComponentView(Component* component, const std::string& name,
                                    ComponentView* followedView);
    ~AbutmentCoreBoundsComponentView() override;
};

} // namespace brandel
