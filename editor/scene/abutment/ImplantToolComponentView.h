#pragma once
// The implant tool of a tooth with its label; shows the imported implant model when switched.

#include "editor/scene/views/ActorComponentView.h"

#include <boost/any.hpp>

#include <string>

class vtkActor2D;
class vtkPolyDataMapper;
class vtkTextMapper;

namespace brandel
{

class ImplantToolComponentViewCallback;
class ImplantToolComponent;

// Labels and the model switch are shared by every view of the class and toggled by editor events.
class ImplantToolComponentView : public ActorComponentView
{
public:
    ImplantToolComponentView(Component* component, const std::string& name);
    ~ImplantToolComponentView() override;

    // Places or hides the label, then the actor view's update.
    void update() override;

    // Handler of the editor events "ToggleImplantDesc" and "ToggleImplantModel".
    void onNotifyEvent(const std::string& eventName, const boost::any& payload);

    static bool isShowLabels();
    static bool isSwitchModel();

private:
    ImplantToolComponent* m_component = nullptr;
    vtkPolyDataMapper* m_mapper = nullptr;
    vtkTextMapper* m_textMapper = nullptr;
    vtkActor2D* m_textActor = nullptr;
    ImplantToolComponentViewCallback* m_cameraObserver = nullptr;
};

} // namespace brandel
