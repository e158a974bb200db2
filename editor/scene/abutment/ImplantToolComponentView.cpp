/*
 * Draws an implant tool as a shaded surface, hidden at first, with a text label that follows the
 * camera. Editor events only change the class-wide flags; each view picks them up in its next
 * update, which places or hides the label, applies a pending model switch to the component and
 * then runs the base update. The camera observer handed over by that update calls it again on
 * later camera changes.
 */
#include "editor/scene/abutment/ImplantToolComponentView.h"

#include "editor/scene/abutment/ImplantLabel.h"
#include "editor/scene/abutment/ImplantToolComponentViewCallback.h"
#include "editor/tools/ImplantToolComponent.h"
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

const char* const kReceiver = "ImplantToolView";

vtkCommand* makeObserver(ActorComponentView& view)
{
    ImplantToolComponentViewCallback* observer = ImplantToolComponentViewCallback::New();
    // The downcast holds because this factory is only passed on from this class's own update.
    observer->setView(static_cast<ImplantToolComponentView*>(&view));
    return observer;
}

// Per view: the model switches applied so far and whether the imported model is asked for.
struct ModelSwitch
{
    unsigned applied = 0;
    bool imported = false;
};
// Keyed by the view's address, so the destructor must erase the entry, or a later view at the same
// address would inherit its state.
std::map<const ImplantToolComponentView*, ModelSwitch>& modelSwitches()
{
    static std::map<const ImplantToolComponentView*, ModelSwitch> table;
    return table;
}

} // namespace

ImplantToolComponentView::ImplantToolComponentView(Component* component, const std::string& name)
    : ActorComponentView(component, name), m_component(dynamic_cast<ImplantToolComponent*>(component)),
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
    // The flag belongs to the class, so constructing one view turns the labels off for the others
    // too.
    implantlabel::toolFlags().showLabels = false;
    implantlabel::attach(kReceiver);
}

ImplantToolComponentView::~ImplantToolComponentView()
{
    implantlabel::detach(kReceiver);
    implantlabel::releaseLabel(*this, m_textMapper, m_textActor, m_cameraObserver);
    m_cameraObserver = nullptr;
    // The actor lets go of the mapper first; Delete then drops the reference the view got from
    // New.
    vtkActor::SafeDownCast(getProp())->SetMapper(nullptr);
    m_mapper->Delete();
    modelSwitches().erase(this);
}

void ImplantToolComponentView::update()
{
    const KTV::Point3 local = m_component ? m_component->getLabelPosition() : KTV::Point3();
    const std::string text = m_component ? m_component->getLabelText() : std::string();
    // The helper fills in a plain vtkCommand pointer, so a local carries the member there and
    // back; the cast back fits what makeObserver creates.
    vtkCommand* observer = m_cameraObserver;
    implantlabel::updateLabel(*this, implantlabel::toolFlags(), m_textMapper, m_textActor, observer,
                              &makeObserver, local, text);
    m_cameraObserver = static_cast<ImplantToolComponentViewCallback*>(observer);
    // Once per "ToggleImplantModel" while the switch is on, camera updates included.
    const implantlabel::ClassFlags& flags = implantlabel::toolFlags();
    ModelSwitch& state = modelSwitches()[this];
    // With an update after each event: event 1 turns the switch on and 1 differs from 0, so
    // imported becomes true; event 2 turns it off, so imported stays and only the count moves to
    // 2.
    if (flags.switchModel && state.applied != flags.toggles && m_component)
    {
        state.imported = !state.imported;
        m_component->setUseImportedModel(state.imported);
    }
    // Noted even when nothing was switched, so events seen while the switch was off are not made
    // up for later.
    state.applied = flags.toggles;
    ActorComponentView::update();
}

void ImplantToolComponentView::onNotifyEvent(const std::string& eventName, const boost::any&)
{
    implantlabel::toggle(implantlabel::toolFlags(), eventName);
}

bool ImplantToolComponentView::isShowLabels()
{
    return implantlabel::toolFlags().showLabels;
}

bool ImplantToolComponentView::isSwitchModel()
{
    return implantlabel::toolFlags().switchModel;
}

} // namespace brandel
