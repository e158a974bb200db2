#pragma once
// The implant connector of a tooth with its label.

#include "editor/scene/views/ActorComponentView.h"

#include <boost/any.hpp>

#include <string>

class vtkActor2D;
class vtkPolyDataMapper;
class vtkTextMapper;

namespace brandel
{

class ImplantConnectorCompViewCallback;
class ImplantConnectorComponent;

// Labels and the model switch are shared by every view of the class and toggled by editor events.
class ImplantConnectorCompView : public ActorComponentView
{
public:
    ImplantConnectorCompView(Component* component, const std::string& name);
    ~ImplantConnectorCompView() override;

    // Places or hides the label, then the actor view's update.
    void update() override;

    // Handler of the editor events "ToggleImplantDesc" and "ToggleImplantModel".
    void onNotifyEvent(const std::string& eventName, const boost::any& payload);

    static bool isShowLabels();
    static bool isSwitchModel();

private:
    ImplantConnectorComponent* m_component = nullptr;
    vtkPolyDataMapper* m_mapper = nullptr;
    vtkTextMapper* m_textMapper = nullptr;
    vtkActor2D* m_textActor = nullptr;
    ImplantConnectorCompViewCallback* m_cameraObserver = nullptr;
};

} // namespace brandel
