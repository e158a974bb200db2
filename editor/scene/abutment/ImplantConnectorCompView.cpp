/*
 * Shows the implant connector's model and runs the shared label code with an empty text, so no
 * label appears for it. The label flags belong to the class: the event handler registered in
 * implantlabel flips them, and update acts on them. With labels on, the first update that finds a
 * renderer creates a camera observer, and camera changes then call update again. The destructor
 * releases the handler and the label before the mapper.
 */
#include "editor/scene/abutment/ImplantConnectorCompView.h"

#include "editor/scene/abutment/ImplantConnectorCompViewCallback.h"
#include "editor/scene/abutment/ImplantLabel.h"
#include "editor/tools/ImplantConnectorComponent.h"
#include "geometry/vocabulary/Point3.h"
#include "services/Config.h"

#include <vtkActor.h>
#include <vtkActor2D.h>
#include <vtkPolyData.h>
#include <vtkPolyDataMapper.h>
#include <vtkProperty.h>
#include <vtkTextMapper.h>

#include <map>
#include <string>

namespace brandel
{

namespace
{

// Any receiver name other than ImplantCylinderView makes the handler flip both the tool and the
// connector flags.
const char* const kReceiver = "ImplantToolView";

vtkCommand* makeObserver(ActorComponentView& view)
{
    ImplantConnectorCompViewCallback* observer = ImplantConnectorCompViewCallback::New();
    // The cast holds because only this class's update passes this function on, together with
    // *this.
    observer->setView(static_cast<ImplantConnectorCompView*>(&view));
    return observer;
}

} // namespace

ImplantConnectorCompView::ImplantConnectorCompView(Component* component, const std::string& name)
    : ActorComponentView(component, name), m_component(dynamic_cast<ImplantConnectorComponent*>(component)),
      m_mapper(vtkPolyDataMapper::New())
{
    auto* actor = vtkActor::SafeDownCast(getProp());
    actor->VisibilityOff();
    if (component)
        m_mapper->SetInputData(component->getOutput());
    actor->SetMapper(m_mapper);
    vtkProperty* property = actor->GetProperty();
    property->SetRepresentationToSurface();
    setColor(KTV::Config::getColor("ImplantTool", "Color", ","));
    // The generated model's material (no view starts with the polished, imported one).
    property->SetInterpolationToGouraud();
    property->SetSpecularColor(0.5, 0.5, 0.1);
    property->SetSpecular(0.5);
    property->SetSpecularPower(10.0);
    property->SetAmbient(0.3);
    property->SetDiffuse(0.5);
    implantlabel::createLabel(m_textMapper, m_textActor);
    // The flag is shared, so each new connector view clears it for the existing ones too.
    implantlabel::connectorFlags().showLabels = false;
    implantlabel::attach(kReceiver);
}

ImplantConnectorCompView::~ImplantConnectorCompView()
{
    implantlabel::detach(kReceiver);
    implantlabel::releaseLabel(*this, m_textMapper, m_textActor, m_cameraObserver);
    m_cameraObserver = nullptr;
    vtkActor::SafeDownCast(getProp())->SetMapper(nullptr);
    m_mapper->Delete();
}

void ImplantConnectorCompView::update()
{
    // The connector answers no label: its label stays hidden.
    const KTV::Point3 local;
    const std::string text;
    // updateLabel takes a vtkCommand pointer by reference and may fill it, so a local stands in
    // for the member of the derived type.
    vtkCommand* observer = m_cameraObserver;
    implantlabel::updateLabel(*this, implantlabel::connectorFlags(), m_textMapper, m_textActor, observer,
                              &makeObserver, local, text);
    m_cameraObserver = static_cast<ImplantConnectorCompViewCallback*>(observer);
    ActorComponentView::update();
}

void ImplantConnectorCompView::onNotifyEvent(const std::string& eventName, const boost::any&)
{
    // Flips the class-wide flags, so two calls for one event would cancel out.
    implantlabel::toggle(implantlabel::connectorFlags(), eventName);
}

bool ImplantConnectorCompView::isShowLabels()
{
    return implantlabel::connectorFlags().showLabels;
}

bool ImplantConnectorCompView::isSwitchModel()
{
    return implantlabel::connectorFlags().switchModel;
}

} // namespace brandel
