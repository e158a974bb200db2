#pragma once
// The implant cylinder of a tooth with its label.

#include "editor/scene/views/ActorComponentView.h"

#include <boost/any.hpp>

#include <string>

class vtkActor2D;
class vtkPolyDataMapper;
class vtkTextMapper;

namespace KTV
{
class ImplantCylinderComp;
} // namespace KTV

namespace brandel
{

class ImplantCylinderViewCallback;

// Labels and the model switch are shared by every view of the class and toggled by editor events.
class ImplantCylinderView : public ActorComponentView
{
public:
    ImplantCylinderView(Component* component, const std::string& name);
    ~ImplantCylinderView() override;

    // Places or hides the label, then the actor view's update.
    void update() override;

    // Handler of the editor events "ToggleImplantDesc" and "ToggleImplantModel".
    void onNotifyEvent(const std::string& eventName, const boost::any& payload);

    static bool isShowLabels();
    static bool isSwitchModel();

private:
    KTV::ImplantCylinderComp* m_component = nullptr;
    vtkPolyDataMapper* m_mapper = nullptr;
    vtkTextMapper* m_textMapper = nullptr;
    vtkActor2D* m_textActor = nullptr;
    ImplantCylinderViewCallback* m_cameraObserver = nullptr;
};

} // namespace brandel
