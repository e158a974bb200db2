#pragma once
// The view of a mirrored cast; its mirror-plane widget is a child view.

#include "editor/scene/case/CastComponentView.h"

namespace brandel
{

class MirroredCastComponentView : public CastComponentView
{
public:
    MirroredCastComponentView(Component* component, const std::string& name);
    ~MirroredCastComponentView() override;

    void update() override;
    // Builds the mirror-plane widget under this view.
    void createMirrorPlaneWidget();
};

} // namespace brandel
