#pragma once
// Corner outline of a component's bounds, shown while a followed view is in focus.

#include "editor/scene/views/ActorComponentView.h"

class vtkOutlineCornerFilter;
class vtkPolyDataMapper;

namespace brandel
{

class BoundsComponentView : public ActorComponentView
{
public:
    BoundsComponentView(Component* component, const std::string& name);
    ~BoundsComponentView() override;

    void update() override;

    ComponentView* getFollowedView() const { return m_followedView; }
    void setFollowedView(ComponentView* view) { m_followedView = view; }

private:
    vtkPolyDataMapper* m_boundsMapper = nullptr;
    vtkOutlineCornerFilter* m_corners = nullptr;
    ComponentView* m_followedView = nullptr;
};

} // namespace brandel
