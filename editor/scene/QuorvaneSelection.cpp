/*
 * Keeps a list of view pointers; the overloads taking a name resolve it through the scene manager
 * and hand over to those taking a pointer.
 */
#include "editor/scene/QuorvaneSelection.h"

#include "editor/scene/SceneManager.h"
#include "editor/scene/views/ComponentView.h"

#include <algorithm>

namespace brandel
{

QuorvaneSelection::QuorvaneSelection(const std::string& name, SceneManager* sceneManager)
    : BrandelObject(name), m_sceneManager(sceneManager)
{
}

QuorvaneSelection::~QuorvaneSelection() = default;

bool QuorvaneSelection::isEmpty() const
{
    return m_views.empty();
}

bool QuorvaneSelection::contains(const ComponentView* view) const
{
    return std::find(m_views.begin(), m_views.end(), view) != m_views.end();
}

bool QuorvaneSelection::contains(const std::string& viewName) const
{
    // Without a scene manager, or for an unknown name, the answer is false.
    ComponentView* view = m_sceneManager ? m_sceneManager->getComponentView(viewName) : nullptr;
    return view && contains(view);
}

void QuorvaneSelection::add(ComponentView* view)
{
    m_views.push_back(view);
}

void QuorvaneSelection::add(const std::string& viewName)
{
    if (ComponentView* view = m_sceneManager ? m_sceneManager->getComponentView(viewName) : nullptr)
        add(view);
}

void QuorvaneSelection::remove(const ComponentView* view)
{
    // Only addresses are compared; the views are not read.
    m_views.remove_if([view](const ComponentView* each) { return each == view; });
}

void QuorvaneSelection::remove(const std::string& viewName)
{
    // The name must still resolve, so removal by name has to happen before the view leaves the
    // scene.
    if (ComponentView* view = m_sceneManager ? m_sceneManager->getComponentView(viewName) : nullptr)
        remove(view);
}

void QuorvaneSelection::clear()
{
    m_views.clear();
}

} // namespace brandel
