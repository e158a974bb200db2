#pragma once
// A view that draws nothing itself and forwards to member views of the same tooth.

#include "editor/scene/views/ActorComponentView.h"

#include <list>
#include <string>

namespace brandel
{

class CompositeActorComponentView : public ActorComponentView
{
public:
    CompositeActorComponentView(Component* component, const std::string& name);
    ~CompositeActorComponentView() override;

    void update() override;
    void setVisible(bool visible) override;
    // The first existing member's answer, and only while this view is visible.
    bool isVisible() override;
    void updateGeometry() override;
    // Builds the member views.
    virtual void createPipeline() = 0;

protected:
    std::list<std::string>& memberNames() { return m_memberNames; }

private:
    std::list<std::string> m_memberNames;
    bool m_visible = false;
};

} // namespace brandel
