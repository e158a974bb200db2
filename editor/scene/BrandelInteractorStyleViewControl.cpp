/*
 * Highlights the view under the mouse and turns a left press on it into an event on the command
 * bus. Both handlers pick at the interactor's event position, and the view last highlighted is
 * remembered between moves. Camera handling by the base class runs first, and only while the
 * camera flag is set.
 */
#include "editor/scene/BrandelInteractorStyleViewControl.h"

#include "editor/base/NotifyEventCommand.h"
#include "editor/bus/CommandManager.h"
#include "editor/model/Component.h"
#include "editor/scene/SceneManager.h"
#include "editor/scene/abutment/AbutmentComponentView.h"
#include "editor/scene/abutment/SRCAbutmentComponentView.h"
#include "editor/scene/views/ArrowComponentView.h"

#include <boost/any.hpp>

#include <vtkRenderWindowInteractor.h>

#include <string>
#include <utility>

namespace brandel
{

namespace
{

void broadcastEvent(const std::string& event, const boost::any& payload)
{
    // Without a current bus the event is dropped.
    if (CommandManager* bus = CommandManager::current())
    {
        NotifyEventCommand command(event, payload);
        bus->broadcast(command);
    }
}

} // namespace

BrandelInteractorStyleViewControl* BrandelInteractorStyleViewControl::New(SceneManager* sceneManager)
{
    return new BrandelInteractorStyleViewControl(sceneManager);
}

BrandelInteractorStyleViewControl::BrandelInteractorStyleViewControl(SceneManager* sceneManager)
    : m_sceneManager(sceneManager)
{
}

BrandelInteractorStyleViewControl::~BrandelInteractorStyleViewControl() = default;

void BrandelInteractorStyleViewControl::OnMouseMove()
{
    if (m_cameraInteraction)
        vtkInteractorStyleTrackballCamera::OnMouseMove();
    if (!m_sceneManager || !GetInteractor())
        return;
    const int* position = GetInteractor()->GetEventPosition();
    ActorComponentView* view = m_sceneManager->pick(position[0], position[1], false);
    // Staying on the same view, or on none, costs no highlight change and no render.
    if (view == m_hoveredView)
        return;
    if (m_hoveredView)
        m_hoveredView->setHighlight(false);
    // A null pick is stored as well, so leaving a view clears its highlight just once.
    m_hoveredView = view;
    if (view)
        view->setHighlight(true);
    m_sceneManager->render(false);
}

void BrandelInteractorStyleViewControl::OnLeftButtonDown()
{
    if (m_cameraInteraction)
        vtkInteractorStyleTrackballCamera::OnLeftButtonDown();
    if (!m_sceneManager || !GetInteractor())
        return;
    const int* position = GetInteractor()->GetEventPosition();
    ActorComponentView* view = m_sceneManager->pick(position[0], position[1], false);
    if (auto* arrow = dynamic_cast<ArrowComponentView*>(view))
    {
        // An arrow without a component sends -1 as its tooth. A listener has to extract exactly
        // this pair type from the payload, since boost::any does not convert.
        const int tooth = arrow->getComponent() ? arrow->getComponent()->getToothNumber() : -1;
        broadcastEvent("SetPredefinedView", std::make_pair(arrow->getViewDirectionName(), tooth));
    }
    else if (dynamic_cast<AbutmentComponentView*>(view))
        broadcastEvent("AbutmentSelectedControlView", boost::any());
    else if (dynamic_cast<SRCAbutmentComponentView*>(view))
        broadcastEvent("SrcSelectedControlView", boost::any());
}

} // namespace brandel
