#pragma once
// Bounds that show while the followed view is in focus.

#include "editor/scene/views/BoundsComponentView.h"

namespace brandel
{

class AbutmentBaseBoundsComponentView : public BoundsComponentView
{
public:
    AbutmentBaseBoundsComponentView(Component* component, const std::string& name,
                                    ComponentView* followedView);
    ~AbutmentBaseBoundsComponentView() override;
};

} // namespace brandel
