/*
 * Gives the base scene manager a selection on construction and deletes it on destruction.
 */
#include "plugin/PelkoSceneManager.h"

#include "editor/scene/QuorvaneSelection.h"

namespace pelko
{

PelkoSceneManager::PelkoSceneManager(const std::string& name, QVTKOpenGLNativeWidget* widget)
    : brandel::QuorvaneSceneManager(name, widget, nullptr)
{
    setSelection(new brandel::QuorvaneSelection("PELKO_SELECTION", this));
}

PelkoSceneManager::~PelkoSceneManager()
{
    delete getSelection();
    // Cleared so that the base destructor, which runs next, finds no dangling pointer.
    setSelection(nullptr);
}

} // namespace pelko
