#pragma once
// The product scene manager: selection, context selection and focus, and the handle-view groups.

#include "editor/scene/SceneManager.h"

#include <string>
#include <vector>

namespace brandel
{

class QuorvaneSelection;

class QuorvaneSceneManager : public SceneManager
{
public:
    QuorvaneSceneManager(const std::string& name, QVTKOpenGLNativeWidget* widget, vtkRenderer* renderer);
    ~QuorvaneSceneManager() override;

    // The base reset, then every handle group is emptied.
    void reset() override;
    ComponentView* addComponentView(ComponentView* view, ComponentView* parent) override;
    void removeComponentView(ComponentView* view) override;
    using SceneManager::removeComponentView;
    StatusPair getProperty(const std::string& key, boost::any& value) override;
    void setProperty(const std::string& key, boost::any value) override;
    void getComponentViewProperty(const std::string& viewName, const std::string& key,
                                  boost::any& value) override;
    void setComponentViewProperty(const std::string& viewName, const std::string& key,
                                  boost::any value) override;

    // Drops the clipping of the upper and/or lower cast views.
    void resetCasts(bool upper, bool lower);
    // Drops the clipping of the restoration views.
    void resetDiagnostics();

    QuorvaneSelection* getSelection() const { return m_selection; }
    void setSelection(QuorvaneSelection* selection) { m_selection = selection; }
    QuorvaneSelection* getContextSelection() const { return m_contextSelection; }
    QuorvaneSelection* getFocus() const { return m_focus; }
    int getActiveHandleId() const { return m_activeHandleId; }
    void setActiveHandleId(int id) { m_activeHandleId = id; }

private:
    std::vector<std::string> m_emergenceAndBaseHandles;
    std::vector<std::string> m_marginHandles;
    std::vector<std::string> m_abutmentHandles;
    std::vector<std::string> m_healingAbutmentHandles;
    std::vector<std::string> m_otherAbutmentHandles;
    std::vector<std::string> m_crownHandles;
    std::vector<std::string> m_temporarySRHandles;
    std::vector<std::string> m_srHandles;
    QuorvaneSelection* m_selection = nullptr;
    QuorvaneSelection* m_contextSelection = nullptr;
    QuorvaneSelection* m_focus = nullptr;
    int m_activeHandleId = -1;
};

} // namespace brandel
