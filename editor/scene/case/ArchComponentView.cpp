/*
 * Builds and steers the child views of one dental arch. The two add methods walk the arch model's
 * crowns and connectors, look up the matching editor component for each and register a new view
 * with the scene as a child of this one. Visibility and opacity are then passed down to those
 * children, while update only recomputes the model and creates no views.
 */
#include "editor/scene/case/ArchComponentView.h"

#include "design/arch/Arch.h"
#include "design/lsmcrown/LSMCrown.h"
#include "editor/case/ACMComponent.h"
#include "editor/case/ArchComponent.h"
#include "editor/case/CrownConnectorComponent.h"
#include "editor/scene/SceneManager.h"
#include "editor/scene/abutment/ACMComponentView.h"
#include "editor/scene/case/CombinedArchComponentView.h"
#include "editor/scene/crown/CrownConnectorComponentView.h"

#include <string>

namespace brandel
{

ArchComponentView::ArchComponentView(Component* component, const std::string& name)
    : ComponentView(component, name), m_arch(dynamic_cast<ArchComponent*>(component))
{
}

ArchComponentView::~ArchComponentView() = default;

void ArchComponentView::update()
{
    if (m_arch && m_arch->getArchModel())
        m_arch->getArchModel()->update();
}

void ArchComponentView::setVisible(bool visible)
{
    // The loop runs over its own copy of the list, so it does not depend on the child list staying
    // unchanged meanwhile.
    const NodeList children = getChildren();
    for (ComponentView* child : children)
        child->setVisible(visible);
    ComponentView::setVisible(visible);
}

void ArchComponentView::addConnectorViews(const std::string& prefix)
{
    KTV::Arch* model = m_arch ? m_arch->getArchModel() : nullptr;
    SceneManager* scene = getSceneManager();
    if (!model || !scene)
        return;
    // Recomputed first, so that the crowns and connectors walked below are current.
    model->update();
    auto* combined = dynamic_cast<CombinedArchComponentView*>(getParent());
    // Written as i + 1 because size() - 1 would wrap around for an arch without crowns; four
    // crowns give the indices 0, 1 and 2.
    for (std::size_t i = 0; i + 1 < model->crowns.size(); ++i)
    {
        if (i >= model->connectors.size())
            break;
        CrownConnectorComponent* connector = m_arch->getConnectorComponent(model->connectors[i]);
        // A skipped connector still uses up its index, so names keep matching positions in the
        // model.
        if (!connector)
            continue;
        auto* view = new CrownConnectorComponentView(connector, prefix + std::to_string(i), combined);
        scene->addComponentView(view, this);
        view->setPickable(true, false);
    }
}

void ArchComponentView::addCrownViews(const std::string& prefix, const std::map<int, int>* neighbourTable,
                                      const bool* displayFlags)
{
    KTV::Arch* model = m_arch ? m_arch->getArchModel() : nullptr;
    SceneManager* scene = getSceneManager();
    if (!model || !scene)
        return;
    // The model is not recomputed here; the crowns are taken as they stand. If crown 1 of three
    // has no component, the views are named with 0 and 2.
    for (std::size_t i = 0; i < model->crowns.size(); ++i)
    {
        ACMComponent* crown =
            model->crowns[i] ? m_arch->getCrownComponent(model->crowns[i]->toothNumber) : nullptr;
        if (!crown)
            continue;
        auto* view = new ACMComponentView(crown, prefix + std::to_string(i), neighbourTable, displayFlags);
        scene->addComponentView(view, this);
        view->setPickable(true, false);
    }
}

void ArchComponentView::setOpacity(double opacity)
{
    // Kept for getOpacity; views added afterwards are not given this value by the add methods.
    m_opacity = opacity;
    const NodeList children = getChildren();
    for (ComponentView* child : children)
        if (auto* actorView = dynamic_cast<ActorComponentView*>(child))
            actorView->setOpacity(opacity);
}

} // namespace brandel
