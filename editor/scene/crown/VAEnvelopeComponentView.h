#pragma once
// The virtual articulator's envelope, shown while the envelope component is visible.

#include "editor/scene/views/ActorComponentView.h"

namespace brandel
{

class VAEnvelopeComponentView : public ActorComponentView
{
public:
    VAEnvelopeComponentView(Component* component, const std::string& name);
    ~VAEnvelopeComponentView() override;

    void update() override;
};

} // namespace brandel
