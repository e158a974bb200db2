#include "editor/scene/QuorvaneSceneManager.h"

#include "services/Pending.h"

namespace brandel
{

QuorvaneSceneManager::QuorvaneSceneManager(const std::string& name, QVTKOpenGLNativeWidget* widget,
                                           vtkRenderer* renderer)
    : SceneManager(name, widget, renderer)
{
    KTV_PENDING();
}

QuorvaneSceneManager::~QuorvaneSceneManager()
{
    KTV_PENDING();
}

void QuorvaneSceneManager::reset()
{
    KTV_PENDING();
}

ComponentView* QuorvaneSceneManager::addComponentView(ComponentView*, ComponentView*)
{
    return KTV_PENDING();
}

void QuorvaneSceneManager::removeComponentView(ComponentView*)
{
    KTV_PENDING();
}

StatusPair QuorvaneSceneManager::getProperty(const std::string&, boost::any&)
{
    return KTV_PENDING();
}

void QuorvaneSceneManager::setProperty(const std::string&, boost::any)
{
    KTV_PENDING();
}

void QuorvaneSceneManager::getComponentViewProperty(const std::string&, const std::string&, boost::any&)
{
    KTV_PENDING();
}

void QuorvaneSceneManager::setComponentViewProperty(const std::string&, const std::string&, boost::any)
{
    KTV_PENDING();
}

void QuorvaneSceneManager::resetCasts(bool, bool)
{
    KTV_PENDING();
}

void QuorvaneSceneManager::resetDiagnostics()
{
    KTV_PENDING();
}

} // namespace brandel
