#pragma once
// The plug-in's main 3D scene: the product scene manager with its own selection "PELKO_SELECTION",
// which it owns.

#include "editor/scene/QuorvaneSceneManager.h"

#include <string>

class QVTKOpenGLNativeWidget;

namespace pelko
{

class PelkoSceneManager : public brandel::QuorvaneSceneManager
{
public:
    // The base makes the renderer.
    PelkoSceneManager(const std::string& name, QVTKOpenGLNativeWidget* widget);
    // Deletes the selection.
    ~PelkoSceneManager() override;
};

} // namespace pelko
