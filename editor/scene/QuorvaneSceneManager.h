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

    // The handle groups, in the order their views were added.
    const std::vector<std::string>& getEmergenceAndBaseHandles() const { return m_emergenceAndBaseHandles; }
    const std::vector<std::string>& getMarginHandles() const { return m_marginHandles; }
    const std::vector<std::string>& getAbutmentHandles() const { return m_abutmentHandles; }
    const std::vector<std::string>& getHealingAbutmentHandles() const { return m_healingAbutmentHandles; }
    const std::vector<std::string>& getOtherAbutmentHandles() const { return m_otherAbutmentHandles; }
    const std::vector<std::string>& getCrownHandles() const { return m_crownHandles; }
    const std::vector<std::string>& getTemporarySRHandles() const { return m_temporarySRHandles; }
    const std::vector<std::string>& getSRHandles() const { return m_srHandles; }

protected:
    void setContextSelection(QuorvaneSelection* selection) { m_contextSelection = selection; }
    void setFocus(QuorvaneSelection* selection) { m_focus = selection; }

private:
    // The group of a handle view (null for other views); leaving picks the abutment groups by ids.
    std::vector<std::string>* handleGroupOf(ComponentView* view, bool leaving);
    void leaveHandleGroup(ComponentView* view);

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
