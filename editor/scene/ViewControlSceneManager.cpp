#include "editor/scene/ViewControlSceneManager.h"

#include "services/Pending.h"

namespace brandel
{

ViewControlSceneManager::ViewControlSceneManager(const std::string& name, QVTKOpenGLNativeWidget* widget)
    : QuorvaneSceneManager(name, widget, nullptr)
{
}

ViewControlSceneManager::~ViewControlSceneManager() = default;

void ViewControlSceneManager::zoomTo(const std::list<std::string>&)
{
    KTV_PENDING();
}

void ViewControlSceneManager::updateComponentViews(ComponentView*)
{
    KTV_PENDING();
}

void ViewControlSceneManager::resetCurrentTooth()
{
    KTV_PENDING();
}

} // namespace brandel
