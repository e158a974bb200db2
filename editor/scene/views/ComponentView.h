#pragma once
// A node of a scene's view tree: shows one component through one VTK prop.

#include "editor/model/TreeNode.h"

#include <string>

class vtkMatrix4x4;
class vtkProp;

namespace KTV
{
class XForm;
} // namespace KTV

namespace brandel
{

class Component;
class SceneManager;

// Owned by its parent view or by the scene manager's view tree; never owns its component.
class ComponentView : public TreeNode<ComponentView>
{
public:
    ComponentView(Component* component, const std::string& name);
    ~ComponentView() override;

    // View names from the root view down to this one, joined by the separator (no leading one).
    std::string describe(const std::string& separator) const override;
    virtual void update() = 0;
    // The world matrix as an XForm.
    virtual KTV::XForm getWorldXForm();
    // Parent view's world matrix times the component's transform matrix.
    virtual void getWorldMatrix(vtkMatrix4x4* matrix);
    virtual void setVisible(bool visible);
    virtual bool isVisible();

    Component* getComponent() const { return m_component; }
    // The prop added to the renderer; null in the base.
    virtual vtkProp* getProp() { return m_prop; }
    SceneManager* getSceneManager() const { return m_sceneManager; }
    void setSceneManager(SceneManager* sceneManager) { m_sceneManager = sceneManager; }

protected:
    void setProp(vtkProp* prop) { m_prop = prop; }

private:
    Component* m_component;
    vtkProp* m_prop = nullptr;
    SceneManager* m_sceneManager = nullptr;
};

} // namespace brandel
