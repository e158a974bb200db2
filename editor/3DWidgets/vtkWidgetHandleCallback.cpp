/*
 * Turns VTK interaction, hover and camera events into changes of one HandleWidget. During a drag
 * each step stops the constraint solver, finds the handle and axis meant, writes the computed
 * values into the widget, and then either restarts the solver or just asks for a redraw.
 * m_restartOwed carries a stop without a restart over to the end of the drag, where the solver is
 * started once more. Camera changes take a separate path that fades or hides the handles by the
 * angle between their axes and the view direction.
 */
#include "editor/3DWidgets/vtkWidgetHandleCallback.h"

#include "components/crowns/CrownComp.h"
#include "design/constraints/CSolver.h"
#include "design/lsmcrown/LSMCrown.h"
#include "editor/3DWidgets/HandleWidget.h"
#include "editor/3DWidgets/POIHandleWidget.h"
#include "editor/base/NotifyEventCommand.h"
#include "editor/bus/CommandManager.h"
#include "editor/bus/DesignFlags.h"
#include "editor/scene/HandleWidgetPicker.h"
#include "editor/scene/SceneManager.h"
#include "editor/scene/vtkHandleWidget1.h"
#include "editor/scene/vtkPolygonalHandleRepresentation3D1.h"
#include "geometry/vocabulary/Point3.h"
#include "geometry/vocabulary/Vector3.h"
#include "services/ConsoleLine.h"
#include "services/Logger.h"
#include "services/names/EventNames.h"

#include <QGuiApplication>

#include <vtkActor.h>
#include <vtkCamera.h>
#include <vtkMatrix4x4.h>
#include <vtkNew.h>
#include <vtkObjectFactory.h>
#include <vtkProperty.h>
#include <vtkRenderWindow.h>
#include <vtkRenderWindowInteractor.h>
#include <vtkRenderer.h>

#include <algorithm>
#include <cmath>
#include <exception>
#include <sstream>
#include <string>
#include <vector>

namespace brandel
{

namespace
{

void broadcast(std::string_view name, const boost::any& payload = boost::any())
{
    // Without a current bus the event is dropped silently, so callers need no check of their own.
    if (CommandManager* bus = CommandManager::current())
    {
        NotifyEventCommand event{std::string(name), payload};
        bus->broadcast(event);
    }
}

std::string triple(const double p[3])
{
    std::ostringstream text;
    text << p[0] << ' ' << p[1] << ' ' << p[2];
    return text.str();
}

// The two coordinate planes that hold the axis, as projections of t.
void projections(const KTV::Vector3& t, int axis, KTV::Vector3& first, KTV::Vector3& second)
{
    // An axis is close to both of its projections only when t runs nearly along it. For t = (0.1,
    // 0, 1), z is 0 and 5.7 degrees from its two, while x is 84.3 degrees from one and 0 from the
    // other, so a single angle would not be enough.
    const KTV::Vector3 yz(0.0, t.y, t.z), xz(t.x, 0.0, t.z), xy(t.x, t.y, 0.0);
    switch (axis)
    {
    case 0:
        first = xz;
        second = xy;
        break;
    case 1:
        first = xy;
        second = yz;
        break;
    // Any axis other than 0 or 1 counts as z, here and in axisVector.
    default:
        first = yz;
        second = xz;
        break;
    }
}

KTV::Vector3 axisVector(int axis, double sign)
{
    KTV::Vector3 u(0.0, 0.0, 0.0);
    if (axis == 0)
        u.x = sign;
    else if (axis == 1)
        u.y = sign;
    else
        u.z = sign;
    return u;
}

} // namespace

vtkStandardNewMacro(vtkWidgetHandleCallback);

void vtkWidgetHandleCallback::Execute(vtkObject*, unsigned long eventId, void*)
{
    // The handlers below use m_widget without testing it, so this check has to come first.
    if (!m_widget)
        return;
    try
    {
        switch (eventId)
        {
        case vtkCommand::StartInteractionEvent:
            startInteraction();
            break;
        case vtkCommand::InteractionEvent:
            interaction();
            break;
        case vtkCommand::EndInteractionEvent:
            endInteraction();
            break;
        case vtkPolygonalHandleRepresentation3D1::HandleHoverEvent:
            hover(true);
            break;
        case vtkPolygonalHandleRepresentation3D1::HandleLeaveEvent:
            hover(false);
            break;
        case vtkCommand::ModifiedEvent:
            if (m_trackCamera)
                cameraModified();
            break;
        default:
            break;
        }
    }
    catch (const std::exception& error)
    {
        // VTK's event loop must not see exceptions: the step is dropped.
        m_widget->m_logger->error("HandleWidget " + m_widget->getName() + ": " + error.what());
    }
}

void vtkWidgetHandleCallback::startInteraction()
{
    broadcast(kStartInteraction);
}

// Handles one drag step. The solver pointer is loaded once, so the stop and the restart act on the
// same solver.
void vtkWidgetHandleCallback::interaction()
{
    HandleWidget& w = *m_widget;
    KTV::CSolver* solver = KTV::globalSolver.load();
    if (solver)
    {
        solver->stop();
        // Stays set through the early returns below, so that endInteraction still restarts the
        // solver.
        m_restartOwed = true;
    }
    broadcast(kRequestThreadStop);

    // A mask of 0 turns this check off; otherwise the step counts only while at least one button
    // of the mask is held.
    if (w.m_buttonMask != 0 && (static_cast<int>(QGuiApplication::mouseButtons()) & w.m_buttonMask) == 0)
        return;
    if (!w.m_representation || !w.m_vtkWidget || w.m_ids.empty())
        return;
    if (!w.m_vtkWidget->GetRepresentation())
        w.m_vtkWidget->SetRepresentation(w.m_representation);

    double position[3];
    w.m_representation->GetWorldPosition(position);
    KTV::writeConsoleLine("World position: " + triple(position));
    // The picked point is only written to the console; it stays at zero without a scene or picker,
    // and the values come from position.
    double picked[3] = {0.0, 0.0, 0.0};
    if (SceneManager* scene = w.getSceneManager())
        if (HandleWidgetPicker* picker = scene->getHandlePicker())
            picker->GetPickPosition(picked);
    KTV::writeConsoleLine("Picked point at: " + triple(picked));

    bool isPicked = true;
    int index = -1;
    int axis = w.pickHandleAxis(position, index);
    // With no handle found, the step uses the widget's own position with its first handle and
    // axis. Index 0 is valid because empty ids have returned above.
    if (axis == -1 || index == -1)
    {
        w.getHandleWorldPosition(position);
        isPicked = false;
        index = 0;
        axis = w.m_axes[0];
    }
    const int direction = w.m_directions[static_cast<std::size_t>(index)];
    int id = w.m_ids[static_cast<std::size_t>(index)];
    const int active = w.getSceneActiveHandleId();
    // Keeps a drag with the handle it began on. With ids 4 and 5, 4 active and 5 found, the
    // position falls back to the widget's own, and since isPicked is now false, 4 stays active.
    if (isPicked && active != id && w.hasHandleId(active))
    {
        w.getHandleWorldPosition(position);
        isPicked = false;
        axis = w.m_axes[0];
    }

    std::vector<int> ids;
    std::vector<double> values;
    w.computeValues(position, axis, direction, id, ids, values);
    // The shorter list sets the count, so an id without a value, or a value without an id, is
    // ignored.
    const std::size_t count = std::min(ids.size(), values.size());
    for (std::size_t i = 0; i < count; ++i)
    {
        // One NaN or infinite value is skipped without dropping the other values of the step.
        if (!std::isfinite(values[i]))
        {
            w.m_logger->warn("HandleWidget " + w.getName() + ": value of handle id " +
                             std::to_string(ids[i]) + " is not finite; skipped");
            continue;
        }
        // applyValue is given no id, so the current handle id has to be set before it.
        w.m_currentHandleId = ids[i];
        w.applyValue(values[i]);
    }

    // The matrix is read after the values are applied, so that the constraint follows the handle's
    // new place.
    vtkNew<vtkMatrix4x4> frame;
    w.getWorldMatrix(frame);
    w.m_representation->SetConstraintMatrix(frame);

    if (isPicked)
    {
        w.setSceneActiveHandleId(id);
        broadcast(kActiveHandleId, boost::any(w.getName()));
    }

    // A threaded solver first solves once and the view is refreshed, then it is started again. The
    // start settles the stop made above, so nothing is owed. Without solving during the drag, only
    // a redraw is requested and the restart stays owed.
    if (w.solveDuringDrag() && solver)
    {
        if (solver->isThreaded())
        {
            solver->solveForced();
            broadcast(kRequestViewUpdate);
        }
        m_restartOwed = false;
        solver->start();
    }
    else
    {
        broadcast(kRequestViewUpdate);
    }
}

void vtkWidgetHandleCallback::endInteraction()
{
    // -1 means no active handle, so the next drag may take any handle of the widget.
    m_widget->setSceneActiveHandleId(-1);
    KTV::CSolver* solver = KTV::globalSolver.load();
    if (solver && m_restartOwed)
    {
        // The last step stopped the solver without a restart: its values are solved now.
        m_restartOwed = false;
        solver->start();
    }
    // A threaded solver is waited for, so kEndInteraction goes out only after the solving has
    // finished.
    if (solver && solver->isThreaded())
    {
        solver->join();
        broadcast(kSolverEnd);
    }
    broadcast(kEndInteraction);
}

// Acts only on a widget whose component is a crown with an LSMCrown model. Entering selects a
// control point only with Ctrl held or morphCrownShape set; leaving clears the selection
// regardless of either, so releasing Ctrl over the handle leaves no point selected.
void vtkWidgetHandleCallback::hover(bool entering)
{
    auto* crown = dynamic_cast<KTV::CrownComp*>(m_widget->getComponent());
    auto* model = crown ? dynamic_cast<KTV::LSMCrown*>(crown->getModel()) : nullptr;
    if (!model)
        return;
    if (entering)
    {
        vtkRenderWindowInteractor* interactor =
            m_widget->m_vtkWidget ? m_widget->m_vtkWidget->GetInteractor() : nullptr;
        const bool control = interactor && interactor->GetControlKey() != 0;
        if (!control && !KTV::morphCrownShape.load())
            return;
        model->selectControlPointAt(m_widget->getHandlePoint());
    }
    else
    {
        model->selectedMorphPoint = -1;
    }
    broadcast(kRequestViewUpdate);
}

void vtkWidgetHandleCallback::cameraModified()
{
    HandleWidget& w = *m_widget;
    SceneManager* scene = w.getSceneManager();
    vtkRenderer* renderer = scene ? scene->getRenderer() : nullptr;
    // A camera moved in several steps is tested once, when it stands.
    if (!renderer || !w.m_representation || !w.m_vtkWidget || scene->isCameraMoving())
        return;
    // Recorded after the early return, so a change skipped while the camera moves is not counted
    // as tested.
    w.m_cameraChangesTested = scene->getCameraChanges();
    vtkCamera* camera = renderer->GetActiveCamera();
    // The fourth component stays 0, which makes v a direction. Multiplied by the inverse it
    // becomes t, the view direction in the widget's own frame.
    double v[4] = {0.0, 0.0, 0.0, 0.0};
    camera->GetDirectionOfProjection(v);
    const KTV::Vector3 viewWorld(v[0], v[1], v[2]);
    vtkNew<vtkMatrix4x4> inverse;
    w.getWorldMatrix(inverse);
    for (int i = 0; i < 3; ++i)
        inverse->SetElement(i, 3, 0.0);
    inverse->Invert();
    double t4[4];
    inverse->MultiplyPoint(v, t4);
    const KTV::Vector3 t(t4[0], t4[1], t4[2]);

    vtkActor* actor = w.m_representation->GetActor();
    vtkProperty* normal = w.m_representation->GetProperty();
    vtkProperty* selected = w.m_representation->GetSelectedProperty();
    auto setWidgetOn = [&](bool on)
    {
        // The flag is stored before updateInteraction, so that the update works with the new
        // state.
        w.m_cameraShows = on;
        w.updateInteraction();
        actor->SetVisibility(on ? 1 : 0);
    };

    auto* poi = dynamic_cast<POIHandleWidget*>(&w);
    for (int a = 0; a < 3; ++a)
    {
        KTV::Vector3 first, second;
        projections(t, a, first, second);
        for (int s = 0; s < 2; ++s)
        {
            const double sign = s == 0 ? -1.0 : 1.0;
            // Two slots per axis, negative direction first: -x is 0, +x is 1, and so on to +z at
            // 5.
            const std::size_t slot = static_cast<std::size_t>(2 * a + s);
            const KTV::Vector3 u = axisVector(a, sign);
            if (!w.m_fadeMode[slot])
            {
                // Without fade mode, a direction nearly along the view hides the whole widget at
                // once, and the remaining slots are not tested.
                if (u.angle(first) < m_hideAngle && u.angle(second) < m_hideAngle)
                {
                    setWidgetOn(false);
                    return;
                }
                continue;
            }
            const auto [threshold, faded] = w.m_fadeRule[slot];
            // A threshold of zero or less switches the slot's rule off and leaves the opacity as
            // it is; it also keeps the division below from dividing by zero.
            if (threshold <= 0.0)
                continue;
            double a1 = 0.0, a2 = 0.0;
            if (poi)
            {
                // A POI widget is judged by its own direction in world space, so one angle to the
                // view stands for both.
                KTV::Vector3 direction = poi->getPoiDirectionWorld();
                direction = KTV::Vector3(direction.x * sign, direction.y * sign, direction.z * sign);
                a1 = a2 = direction.angle(viewWorld);
            }
            else
            {
                a1 = u.angle(first);
                a2 = u.angle(second);
            }
            if (a1 < threshold && a2 < threshold)
            {
                // Blends from the faded value at angle 0 to the full alpha at the threshold. With
                // threshold 20 and a larger angle of 10, f = sin(45 deg) = 0.707; alpha 1 and
                // faded 0.2 then give 0.707 + 0.293 * 0.2 = 0.77.
                const double f = std::sin(std::max(a1, a2) / threshold * 0.5 * M_PI);
                const double opacity = f * w.m_color.alpha() + (1.0 - f) * faded;
                const double selectedOpacity = f * w.m_selectedColor.alpha() + (1.0 - f) * faded;
                normal->SetOpacity(opacity);
                normal->SetAmbient(opacity);
                selected->SetOpacity(selectedOpacity);
                selected->SetAmbient(selectedOpacity);
                // Leaves the sign loop, so that the opposite direction of this axis does not
                // restore the opacity just lowered.
                break;
            }
            normal->SetOpacity(w.m_color.alpha());
            normal->SetAmbient(w.m_savedAmbient);
            selected->SetOpacity(w.m_selectedColor.alpha());
            selected->SetAmbient(w.m_savedSelectedAmbient);
        }
    }

    // Counts handles seen end on from either side: with a hide angle of 10, angles of 4 and 6
    // count, and so do 175 and 173.
    std::size_t endOn = 0;
    for (std::size_t i = 0; i < w.m_axes.size(); ++i)
    {
        KTV::Vector3 first, second;
        projections(t, w.m_axes[i], first, second);
        const KTV::Vector3 u = axisVector(w.m_axes[i], w.m_directions[i] < 0 ? -1.0 : 1.0);
        const double a1 = u.angle(first), a2 = u.angle(second);
        if ((a1 < m_hideAngle && a2 < m_hideAngle) || (a1 > 180.0 - m_hideAngle && a2 > 180.0 - m_hideAngle))
            ++endOn;
    }
    // One handle seen from the side keeps the widget visible: 1 end on of 2 shows it, 2 of 2 hide
    // it. A widget with no axes is hidden, since 0 equals 0.
    setWidgetOn(endOn != w.m_axes.size());
}

} // namespace brandel
