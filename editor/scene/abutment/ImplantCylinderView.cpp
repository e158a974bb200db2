/*
 * Shows the implant cylinder's model and, when the class-wide flag is on, a text label beside it.
 * update asks the component for the label's position and text and passes them to updateLabel,
 * which places the label and creates the camera observer when first needed. That observer calls
 * update on each camera change, so view and observer point at each other until the destructor
 * calls releaseLabel.
 */
#include "editor/scene/abutment/ImplantCylinderView.h"

#include "components/abutments/ImplantCylinderComp.h"
#include "editor/scene/abutment/ImplantCylinderViewCallback.h"
#include "editor/scene/abutment/ImplantLabel.h"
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

// This name selects the cylinder flags in the event handler; any other name would flip the tool
// and connector flags instead.
const char* const kReceiver = "ImplantCylinderView";

vtkCommand* makeObserver(ActorComponentView& view)
{
    // New returns one reference, which the view keeps in m_cameraObserver until releaseLabel
    // deletes it.
    ImplantCylinderViewCallback* observer = ImplantCylinderViewCallback::New();
    observer->setView(static_cast<ImplantCylinderView*>(&view));
    return observer;
}

} // namespace

ImplantCylinderView::ImplantCylinderView(Component* component, const std::string& name)
    : ActorComponentView(component, name), m_component(dynamic_cast<KTV::ImplantCylinderComp*>(component)),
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
    implantlabel::cylinderFlags().showLabels = false;
    // Pairs with the detach in the destructor; the views are counted, and the last one to go takes
    // the handler with it.
    implantlabel::attach(kReceiver);
}

ImplantCylinderView::~ImplantCylinderView()
{
    implantlabel::detach(kReceiver);
    // The observer holds a raw pointer to this view, so it has to leave the camera before the view
    // goes.
    implantlabel::releaseLabel(*this, m_textMapper, m_textActor, m_cameraObserver);
    m_cameraObserver = nullptr;
    vtkActor::SafeDownCast(getProp())->SetMapper(nullptr);
    m_mapper->Delete();
}

void ImplantCylinderView::update()
{
    // The position is in the component's own coordinates; placeLabel applies the world matrix.
    // Without a component the empty text keeps the label hidden.
    const KTV::Point3 local = m_component ? m_component->getLabelPosition() : KTV::Point3();
    const std::string text = m_component ? m_component->getLabelText() : std::string();
    vtkCommand* observer = m_cameraObserver;
    implantlabel::updateLabel(*this, implantlabel::cylinderFlags(), m_textMapper, m_textActor, observer,
                              &makeObserver, local, text);
    m_cameraObserver = static_cast<ImplantCylinderViewCallback*>(observer);
    ActorComponentView::update();
}

void ImplantCylinderView::onNotifyEvent(const std::string& eventName, const boost::any&)
{
    implantlabel::toggle(implantlabel::cylinderFlags(), eventName);
}

bool ImplantCylinderView::isShowLabels()
{
    return implantlabel::cylinderFlags().showLabels;
}

bool ImplantCylinderView::isSwitchModel()
{
    return implantlabel::cylinderFlags().switchModel;
}

} // namespace brandel
