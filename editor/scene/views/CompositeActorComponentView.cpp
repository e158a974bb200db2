/*
 * Makes a group of views answer as one by forwarding updates, geometry refreshes and visibility to
 * its members. Only member names are stored; each call looks the views up again through the scene
 * manager, so members may come and go between calls and no stale pointers are kept. The scene
 * manager must therefore be set before forwarding has any effect.
 */
#include "editor/scene/views/CompositeActorComponentView.h"

#include "editor/model/Component.h"
#include "editor/scene/SceneManager.h"

namespace brandel
{

namespace
{

// The member views that exist, in member order.
std::vector<ActorComponentView*> membersOf(CompositeActorComponentView& view,
                                           const std::list<std::string>& names)
{
    std::vector<ActorComponentView*> members;
    SceneManager* scene = view.getSceneManager();
    Component* component = view.getComponent();
    if (!scene || !component)
        return members;
    // The component turns a member name into the full view name. Names without a view, or whose
    // view is not an actor view, are skipped silently.
    for (const std::string& name : names)
        if (auto* member =
                dynamic_cast<ActorComponentView*>(scene->getComponentView(makeViewName(name, *component))))
            members.push_back(member);
    return members;
}

} // namespace

CompositeActorComponentView::CompositeActorComponentView(Component* component, const std::string& name)
    : ActorComponentView(component, name)
{
}

CompositeActorComponentView::~CompositeActorComponentView() = default;

void CompositeActorComponentView::update()
{
    for (ActorComponentView* member : membersOf(*this, m_memberNames))
        member->update();
}

void CompositeActorComponentView::setVisible(bool visible)
{
    // The wish is stored even when no member exists yet, but a member created later is not shown
    // by it until setVisible() is called again.
    m_visible = visible;
    for (ActorComponentView* member : membersOf(*this, m_memberNames))
        member->setVisible(visible);
}

bool CompositeActorComponentView::isVisible()
{
    const std::vector<ActorComponentView*> members = membersOf(*this, m_memberNames);
    // The first member speaks for all: with the first shown and the second hidden the answer is
    // true, the other way round it is false. A member shown on its own does not make the group
    // visible while m_visible is false.
    return !members.empty() && members.front()->isVisible() && m_visible;
}

void CompositeActorComponentView::updateGeometry()
{
    for (ActorComponentView* member : membersOf(*this, m_memberNames))
        member->updateGeometry();
}

} // namespace brandel
