#include "plugin/PelkoSceneManager.h"

#include "services/Pending.h"

namespace pelko
{

PelkoSceneManager::PelkoSceneManager(const std::string& name, QVTKOpenGLNativeWidget* widget)
    : brandel::QuorvaneSceneManager(name, widget, nullptr)
{
    KTV_PENDING();
}

PelkoSceneManager::~PelkoSceneManager()
{
    KTV_PENDING();
}

} // namespace pelko
