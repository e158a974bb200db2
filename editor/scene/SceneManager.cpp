#include "editor/scene/SceneManager.h"

#include "editor/model/Component.h"
#include "editor/scene/views/ComponentView.h"
#include "services/Pending.h"

#include <string>

namespace brandel
{

std::string makeViewName(const std::string& baseName, int toothNumber)
{
    return baseName + "#" + std::to_string(toothNumber);
}

std::string makeViewName(const std::string& baseName, const Component& component)
{
    return makeViewName(baseName, component.getToothNumber());
}

SceneManager::SceneManager(const std::string& name, QVTKOpenGLNativeWidget* widget, vtkRenderer* renderer)
    : BrandelObject(name), m_viewTree(name + " Tree"), m_renderer(renderer), m_widget(widget)
{
    KTV_PENDING();
}

SceneManager::~SceneManager()
{
    KTV_PENDING();
}

void SceneManager::reset()
{
    KTV_PENDING();
}

void SceneManager::zoomTo(const std::list<std::string>&)
{
    KTV_PENDING();
}

void SceneManager::render(bool)
{
    KTV_PENDING();
}

void SceneManager::updateComponentViews(ComponentView*)
{
    KTV_PENDING();
}

void SceneManager::setAllViewsVisible(bool)
{
    KTV_PENDING();
}

void SceneManager::setComponentViewVisible(const std::string&, bool)
{
    KTV_PENDING();
}

bool SceneManager::isComponentViewVisible(const std::string&)
{
    return KTV_PENDING();
}

int SceneManager::getVisibilityState()
{
    return KTV_PENDING();
}

ComponentView* SceneManager::addComponentView(ComponentView*, ComponentView*)
{
    return KTV_PENDING();
}

void SceneManager::removeComponentView(ComponentView*)
{
    KTV_PENDING();
}

void SceneManager::removeComponentView(const std::string&)
{
    KTV_PENDING();
}

void SceneManager::saveImage(const std::string&, const std::vector<std::string>&, int, int)
{
    KTV_PENDING();
}

void SceneManager::removeAllComponentViews()
{
    KTV_PENDING();
}

StatusPair SceneManager::getProperty(const std::string&, boost::any&)
{
    return KTV_PENDING();
}

void SceneManager::setProperty(const std::string&, boost::any)
{
    KTV_PENDING();
}

void SceneManager::getComponentViewProperty(const std::string&, const std::string&, boost::any&)
{
    KTV_PENDING();
}

void SceneManager::setComponentViewProperty(const std::string&, const std::string&, boost::any)
{
    KTV_PENDING();
}

void SceneManager::onCameraEvent(vtkObject*, unsigned long, void*)
{
    KTV_PENDING();
}

void SceneManager::setPredefinedView(const std::string&, int)
{
    KTV_PENDING();
}

void SceneManager::setViewVisible(ComponentView*, bool)
{
    KTV_PENDING();
}

ComponentView* SceneManager::getComponentView(const std::string&) const
{
    return KTV_PENDING();
}

std::vector<ComponentView*> SceneManager::findComponentViews(const std::string&) const
{
    return KTV_PENDING();
}

std::list<std::string> SceneManager::getComponentViewNames() const
{
    return KTV_PENDING();
}

void SceneManager::setScale(double)
{
    KTV_PENDING();
}

void SceneManager::setInteractorStyle(vtkInteractorObserver*)
{
    KTV_PENDING();
}

void SceneManager::setPerspective(bool)
{
    KTV_PENDING();
}

void SceneManager::setZoomSelection(bool)
{
    KTV_PENDING();
}

void SceneManager::setDepthPeelingLayers(int)
{
    KTV_PENDING();
}

ActorComponentView* SceneManager::pick(int, int, bool)
{
    return KTV_PENDING();
}

bool SceneManager::pickPoint(int, int, ComponentView*, KTV::Point3&)
{
    return KTV_PENDING();
}

void SceneManager::fitCamera(const Box&)
{
    KTV_PENDING();
}

void SceneManager::setCamera(const KTV::Point3&, const KTV::Point3&, const KTV::Vector3&)
{
    KTV_PENDING();
}

void SceneManager::resetView()
{
    KTV_PENDING();
}

ActorComponentView* SceneManager::pickView(int, int, const std::vector<ActorComponentView*>&, bool)
{
    return KTV_PENDING();
}

} // namespace brandel
