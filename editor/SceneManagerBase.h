#pragma once
// What the case editor asks of a scene manager.

#include "editor/BrandelObject.h"

#include <list>
#include <string>
#include <vector>

namespace brandel
{

// A scene manager shows the case in one view area. It registers its own commands under its name
// when made and removes them when destroyed.
class SceneManagerBase : public BrandelObject
{
public:
    using BrandelObject::BrandelObject;

    // Camera to the listed views; the whole scene when the list is empty.
    virtual void resetCamera(const std::list<std::string>& viewNames) = 0;
    // Renders when there is a render window; repaints the widget when repaint is set.
    virtual void render(bool repaint) = 0;
    // Updates the view of that name and its children; every view when the name is empty or
    // names no view of this manager.
    virtual void updateComponentViews(const std::string& viewName) = 0;
    // Writes an image of the views whose names match the patterns (each followed by ".*").
    virtual void screenshot(const std::string& fileName, const std::vector<std::string>& viewPatterns,
                            int width, int height) = 0;
    // Removes every view and forgets selection and picking state.
    virtual void clear() = 0;
    // Installs the zoom-selection interaction, or restores the previous one.
    virtual void enableZoomSelection(bool enable) = 0;
};

} // namespace brandel
