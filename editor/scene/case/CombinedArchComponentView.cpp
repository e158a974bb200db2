/*
 * Presents the upper and lower arches as one view that holds two child arch views and passes
 * update, visibility and opacity on to them. The constructor makes both arch views, but they join
 * the view tree only in addToScene, and until then this object owns them. createCrownViews later
 * fills each arch with crown and connector views, using the neighbour kinds loaded for the case
 * and the shared display flags. update also writes two of those flags back to the component as
 * crown options.
 */
#include "editor/scene/case/CombinedArchComponentView.h"

#include "design/crowninit/NeighborLoader.h"
#include "editor/case/ArchComponent.h"
#include "editor/case/CombinedArchComponent.h"
#include "editor/scene/SceneManager.h"
#include "editor/scene/case/ArchComponentView.h"

#include <map>

namespace brandel
{

CombinedArchComponentView::CombinedArchComponentView(Component* component)
    : ComponentView(component, "ArchView")
{
    // A component of another type still gets both arch views, each with a null component.
    auto* combined = dynamic_cast<CombinedArchComponent*>(component);
    m_upperArchView = new ArchComponentView(
        combined ? static_cast<Component*>(combined->getUpperArch()) : nullptr, "UpperArchView");
    m_lowerArchView = new ArchComponentView(
        combined ? static_cast<Component*>(combined->getLowerArch()) : nullptr, "LowerArchView");
}

CombinedArchComponentView::~CombinedArchComponentView()
{
    // Once added to the scene the arch views are children, which the tree deletes.
    for (ArchComponentView* view : {m_upperArchView, m_lowerArchView})
        if (view && view->getParent() != this)
            delete view;
    m_upperArchView = nullptr;
    m_lowerArchView = nullptr;
}

void CombinedArchComponentView::update()
{
    if (m_upperArchView)
        m_upperArchView->update();
    if (m_lowerArchView)
        m_lowerArchView->update();
    auto* combined = dynamic_cast<CombinedArchComponent*>(getComponent());
    if (!combined)
        return;
    // Option B is written only while flag 14 is on; with the flag off it keeps its last value and
    // only option A is reset.
    if (m_displayFlags[14])
    {
        combined->setCrownOptionA(1);
        combined->setCrownOptionB(m_displayFlags[15] ? 1 : 0);
    }
    else
    {
        combined->setCrownOptionA(0);
    }
}

void CombinedArchComponentView::setVisible(bool visible)
{
    // The combined arch carries no show switch of its own: the caller's value holds.
    m_visible = visible && getComponent() != nullptr;
    // Only views already in the tree are reached here, so arch views not yet added keep their own
    // state.
    for (ComponentView* child : getChildren())
        child->setVisible(m_visible);
    ComponentView::setVisible(m_visible);
}

bool CombinedArchComponentView::isVisible()
{
    return m_visible;
}

void CombinedArchComponentView::addToScene(SceneManager* sceneManager)
{
    if (!sceneManager)
        return;
    // The parent test keeps a second call from adding the same arch view twice.
    for (ArchComponentView* view : {m_upperArchView, m_lowerArchView})
        if (view && view->getParent() != this)
            sceneManager->addComponentView(view, this);
}

void CombinedArchComponentView::createCrownViews()
{
    Component* component = getComponent();
    KTV::NeighborLoader loader;
    // Without a component nothing is loaded, the neighbour map stays empty and the crown views are
    // still requested.
    if (component)
        loader.load(component->getCaseId().id, true);
    std::map<int, int> neighbours;
    for (const auto& entry : loader.neighborMap)
        neighbours[entry.first] = loader.neighborMap.getKind(entry.first);
    struct Arch
    {
        ArchComponentView* view;
        const char* crowns;
        const char* connectors;
    };
    for (const Arch& arch : {Arch{m_upperArchView, "UpperArchCrownView#", "UpperArchCrownConnectorView#"},
                             Arch{m_lowerArchView, "LowerArchCrownView#", "LowerArchCrownConnectorView#"}})
    {
        if (!arch.view)
            continue;
        // The neighbour map is a local, so the pointer handed over is valid only until this method
        // returns.
        arch.view->addCrownViews(arch.crowns, &neighbours, m_displayFlags.data());
        arch.view->addConnectorViews(arch.connectors);
        // Sets the opacity to its present value so that the setter runs again now that the crown
        // and connector views have been added.
        arch.view->setOpacity(arch.view->getOpacity());
    }
    // Passes the current visibility down once more, after the arches have gained new views.
    setVisible(isVisible());
}

const CombinedArchComponentView::DisplayFlags& CombinedArchComponentView::getDisplayFlags() const
{
    return m_displayFlags;
}

double CombinedArchComponentView::getUpperOpacity() const
{
    return m_upperArchView ? m_upperArchView->getOpacity() : 0.5;
}

double CombinedArchComponentView::getLowerOpacity() const
{
    return m_lowerArchView ? m_lowerArchView->getOpacity() : 0.5;
}

void CombinedArchComponentView::setUpperOpacity(double opacity)
{
    if (m_upperArchView)
        m_upperArchView->setOpacity(opacity);
}

void CombinedArchComponentView::setLowerOpacity(double opacity)
{
    if (m_lowerArchView)
        m_lowerArchView->setOpacity(opacity);
}

void CombinedArchComponentView::setOpacity(double opacity)
{
    setUpperOpacity(opacity);
    setLowerOpacity(opacity);
}

} // namespace brandel
