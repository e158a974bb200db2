#pragma once
// The lines of the virtual articulator's frame.

#include "editor/scene/views/ActorComponentView.h"

namespace brandel
{

class VAFrameComponentView : public ActorComponentView
{
public:
    VAFrameComponentView(Component* component, const std::string& name);
    ~VAFrameComponentView() override;
};

} // namespace brandel
