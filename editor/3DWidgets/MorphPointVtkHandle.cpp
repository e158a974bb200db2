/*
 * Lets a middle click on a morph point's sphere delete that point from the statistical crown it
 * belongs to. The constructor takes the middle button away from the inherited bindings and routes
 * its press and release to two static handlers. Both run the same check, so a press is swallowed
 * under exactly the conditions in which a release deletes. The deletion changes the crown's model
 * first, then detaches this widget from its owner and from the scene, repeats the change on a
 * paired crown, and last asks for a redraw.
 */
#include "editor/3DWidgets/MorphPointVtkHandle.h"

#include "components/crowns/CrownComp.h"
#include "design/lsmcrown/LSMCrown.h"
#include "editor/3DWidgets/MorphPointWidget.h"
#include "editor/base/NotifyEventCommand.h"
#include "editor/bus/CommandManager.h"
#include "editor/bus/DesignFlags.h"
#include "editor/caseeditor/CaseEditor.h"
#include "editor/scene/SceneManager.h"
#include "geometry/vocabulary/Point3.h"

#include <QCoreApplication>
#include <QTimer>

#include <vtkCallbackCommand.h>
#include <vtkCommand.h>
#include <vtkObjectFactory.h>
#include <vtkRenderWindowInteractor.h>
#include <vtkWidgetCallbackMapper.h>
#include <vtkWidgetEvent.h>
#include <vtkWidgetEventTranslator.h>

namespace brandel
{

vtkStandardNewMacro(MorphPointVtkHandle);

MorphPointVtkHandle::MorphPointVtkHandle()
{
    EventTranslator->RemoveTranslation(vtkCommand::MiddleButtonPressEvent);
    EventTranslator->RemoveTranslation(vtkCommand::MiddleButtonReleaseEvent);
    // SetCallbackMethod adds the event translation along with the callback, so the inherited
    // middle-button translations are removed first. Delete is bound to the release, not the press.
    CallbackMapper->SetCallbackMethod(vtkCommand::MiddleButtonReleaseEvent, vtkWidgetEvent::Delete, this,
                                      MorphPointVtkHandle::DeleteAction);
    // vtkHandleWidget leaves this widget event unbound.
    CallbackMapper->SetCallbackMethod(vtkCommand::MiddleButtonPressEvent, vtkWidgetEvent::AddPoint, this,
                                      MorphPointVtkHandle::PressAction);
}

MorphPointVtkHandle::~MorphPointVtkHandle() = default;

// A true result also guarantees that the owner, its crown, the LSMCrown model and the scene
// manager are non-null. DeleteAction relies on this and does not test them again.
bool MorphPointVtkHandle::isDeletableAtEvent()
{
    MorphPointWidget* mw = m_owner;
    auto* crown = mw ? dynamic_cast<KTV::CrownComp*>(mw->getComponent()) : nullptr;
    auto* model = crown ? dynamic_cast<KTV::LSMCrown*>(crown->getModel()) : nullptr;
    SceneManager* manager = mw ? mw->getSceneManager() : nullptr;
    if (!model || !manager || !Interactor || !KTV::morphCrownShape.load())
        return false;
    int position[2];
    Interactor->GetEventPosition(position);
    KTV::Point3 hit;
    // The pick runs last, after the cheap tests. Only its yes or no matters; the hit point is
    // dropped.
    return manager->pickPoint(position[0], position[1], mw, hit);
}

void MorphPointVtkHandle::PressAction(vtkAbstractWidget* widget)
{
    auto* vtkw = MorphPointVtkHandle::SafeDownCast(widget);
    // The abort flag keeps the press from observers that come later in the interactor's order.
    if (vtkw && vtkw->isDeletableAtEvent())
        vtkw->EventCallbackCommand->SetAbortFlag(1);
}

void MorphPointVtkHandle::DeleteAction(vtkAbstractWidget* widget)
{
    // The check is repeated at release because the pointer or the morphing mode may have changed
    // since the press.
    auto* vtkw = MorphPointVtkHandle::SafeDownCast(widget);
    if (!vtkw || !vtkw->isDeletableAtEvent())
        return;
    // Everything needed from the owner is read here, because mw is not touched again once
    // removeComponentView has been called.
    MorphPointWidget* mw = vtkw->m_owner;
    auto* crown = dynamic_cast<KTV::CrownComp*>(mw->getComponent());
    auto* model = dynamic_cast<KTV::LSMCrown*>(crown->getModel());
    SceneManager* manager = mw->getSceneManager();
    const int vertexId = mw->getMorphPointId();
    CaseEditor* editor = mw->getCaseEditor();
    model->removeCustomMorphPoint(vertexId);
    vtkw->EventCallbackCommand->SetAbortFlag(1);

    // The widget's callback is running: it stays alive until the event is done.
    vtkw->Register(nullptr);
    // With the owner cleared, a late event on this widget fails the check in isDeletableAtEvent
    // instead of reaching the removed view.
    vtkw->setOwner(nullptr);
    vtkw->SetEnabled(0);
    manager->removeComponentView(mw);
    // The zero timer fires once control is back in Qt's event loop, after this callback has
    // returned, and gives back the reference taken by Register.
    if (QCoreApplication::instance())
        QTimer::singleShot(0, [vtkw]() { vtkw->UnRegister(nullptr); });

    if (crown->isPaired())
        if (KTV::CrownComp* partner = crown->getPairedCrown())
            if (auto* other = dynamic_cast<KTV::LSMCrown*>(partner->getModel()))
            {
                // The partner's point is addressed by the same vertex id. Its handles are rebuilt
                // through the editor only when the owner knows one.
                other->removeCustomMorphPoint(vertexId);
                if (editor)
                    editor->syncMorphPointHandles(manager, partner);
            }
    if (CommandManager* bus = CommandManager::current())
    {
        NotifyEventCommand event{"RequestViewUpdate", boost::any()};
        bus->broadcast(event);
    }
}

} // namespace brandel
