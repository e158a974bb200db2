#pragma once
// The small view-control scene: follows the active tooth's abutment and the jaw's cast.

#include "editor/scene/QuorvaneSceneManager.h"

namespace brandel
{

class ViewControlSceneManager : public QuorvaneSceneManager
{
public:
    ViewControlSceneManager(const std::string& name, QVTKOpenGLNativeWidget* widget);
    ~ViewControlSceneManager() override;

    // Fits every visible actor, then looks at the active tooth's abutment.
    void zoomTo(const std::list<std::string>& viewNames) override;
    // The base update, then the views of a newly active tooth are shown and the camera follows.
    void updateComponentViews(ComponentView* view) override;

    void resetCurrentTooth();
    int getCurrentTooth() const { return m_currentTooth; }

private:
    int m_currentTooth = -1;
};

} // namespace brandel
