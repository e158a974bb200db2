/*
 * Turns mouse and key events of a view into camera moves or broadcast events. Each press updates a
 * mask of held buttons and modifiers, which dispatchButtonPress looks up in four code lists,
 * filled by setBindingPreset, to rotate, pan, dolly or spin. A left or right release counts as a
 * drag or a click by how far the pointer went, and a left click waits on a timer so that a second
 * release can make it a double click. endInteraction closes one operation before the next starts,
 * releasing the event focus and restoring the depth peeling layers.
 */
#include "editor/scene/BrandelInteractorStyleQuorvane.h"

#include "editor/base/GetPropertyCommand.h"
#include "editor/base/NotifyEventCommand.h"
#include "editor/bus/CommandManager.h"
#include "editor/bus/SessionData.h"
#include "editor/model/Component.h"
#include "editor/scene/BrandelTDxInteractorStyleCamera.h"
#include "editor/scene/HandleWidgetPicker.h"
#include "editor/scene/QuorvaneSceneManager.h"
#include "editor/scene/abutment/AbutmentComponentBaseView.h"
#include "editor/scene/abutment/AbutmentComponentCoreView.h"
#include "editor/scene/abutment/SRCAbutmentComponentView.h"
#include "editor/scene/case/LowerCastComponentView.h"
#include "editor/scene/case/UpperCastComponentView.h"
#include "editor/scene/crown/CementedCrownComponentView.h"
#include "editor/scene/crown/CrownComponentView.h"
#include "services/Config.h"
#include "services/Logger.h"

#include <QApplication>
#include <QCursor>
#include <QTimer>

#include <boost/any.hpp>

#include <vtkCallbackCommand.h>
#include <vtkRenderWindowInteractor.h>

#include <algorithm>
#include <string>
#include <utility>

namespace brandel
{

namespace
{

const KTV::Logger& styleLogger()
{
    static const KTV::Logger logger("morvane.scene.brandelinteractorstylequorvane");
    return logger;
}

// One bit per button or modifier, so a combination is a plain OR: left with shift is 1 | 16 = 17.
constexpr BrandelInteractorStyleQuorvane::ButtonCode kLeft = 1;
constexpr BrandelInteractorStyleQuorvane::ButtonCode kMiddle = 2;
constexpr BrandelInteractorStyleQuorvane::ButtonCode kRight = 4;
constexpr BrandelInteractorStyleQuorvane::ButtonCode kCtrl = 8;
constexpr BrandelInteractorStyleQuorvane::ButtonCode kShift = 16;

enum Preset
{
    kPresetUG = 0,
    kPresetGrellan = 1,
    kPresetCustom = 2,
    kPresetVTK = 3,
};

int presetOf(const std::string& style)
{
    if (style == "InteractionStyleUG")
        return kPresetUG;
    if (style == "InteractionStyleGrellan")
        return kPresetGrellan;
    if (style == "InteractionStyleCustom")
        return kPresetCustom;
    // Any other name, known or not, gets the VTK preset.
    return kPresetVTK;
}

// The kind name of a picked view; clicks that may land on casts ask with withCasts.
const char* kindOf(ActorComponentView* view, bool withCasts)
{
    if (!view)
        return nullptr;
    if (dynamic_cast<CrownComponentView*>(view))
        return "Crown";
    if (dynamic_cast<CementedCrownComponentView*>(view))
        return "CementedCrown";
    if (dynamic_cast<AbutmentComponentCoreView*>(view))
        return "Core";
    if (dynamic_cast<AbutmentComponentBaseView*>(view))
        return "Base";
    if (dynamic_cast<SRCAbutmentComponentView*>(view))
        return "Src";
    // Without withCasts a cast gives null, so the caller sees it as if no named kind had been hit.
    if (withCasts && dynamic_cast<LowerCastComponentView*>(view))
        return "LowerCast";
    if (withCasts && dynamic_cast<UpperCastComponentView*>(view))
        return "UpperCast";
    return nullptr;
}

// Gives -1 when there is no view or it has no component; 0 cannot serve for this because it is an
// accepted tooth number.
int toothOf(ActorComponentView* view)
{
    return view && view->getComponent() ? view->getComponent()->getToothNumber() : -1;
}

// Without a current bus the event is dropped. Receivers must read the payload as the exact type
// passed in, since boost::any does not convert.
void broadcast(const std::string& event, const boost::any& payload)
{
    if (CommandManager* bus = CommandManager::current())
    {
        NotifyEventCommand command(event, payload);
        bus->broadcast(command);
    }
}

// Compares whole codes, so an extra button or modifier prevents a match: 17 is not found in a list
// that holds only 1.
bool contains(const std::vector<BrandelInteractorStyleQuorvane::ButtonCode>& codes,
              BrandelInteractorStyleQuorvane::ButtonCode code)
{
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

} // namespace

BrandelInteractorStyleQuorvane* BrandelInteractorStyleQuorvane::New(QuorvaneSceneManager* sceneManager)
{
    return new BrandelInteractorStyleQuorvane(sceneManager);
}

BrandelInteractorStyleQuorvane::BrandelInteractorStyleQuorvane(QuorvaneSceneManager* sceneManager)
    : m_sceneManager(sceneManager)
{
    int interval = 250;
    try
    {
        // A missing or non-positive setting keeps the 250 ms default and leaves a warning in the
        // log.
        const int configured = KTV::Config::getInt("Brandel", "DoubleClickInterval");
        if (configured > 0)
            interval = configured;
        else
            styleLogger().warn("Setting Brandel DoubleClickInterval is not positive; 250 ms is used");
    }
    catch (const KTV::ConfigItemNotFound&)
    {
        styleLogger().warn("Setting Brandel DoubleClickInterval is missing; 250 ms is used");
    }
    // The system's double click time is the upper limit: a setting of 600 with a system value of
    // 400 gives 400, while 250 stays 250.
    m_clickInterval = std::min(interval, QApplication::doubleClickInterval());
    // The timer has no Qt parent, so the destructor deletes it. It is not single-shot, so the
    // handler has to stop it itself.
    m_clickTimer = new QTimer();
    QObject::connect(m_clickTimer, &QTimer::timeout, this,
                     &BrandelInteractorStyleQuorvane::onSingleLeftClick);
    setBindingPreset(presetOf(SessionData::getInstance().interactionStyle));
}

BrandelInteractorStyleQuorvane::~BrandelInteractorStyleQuorvane()
{
    m_clickTimer->stop();
    delete m_clickTimer;
    m_clickTimer = nullptr;
}

void BrandelInteractorStyleQuorvane::setBindingPreset(int preset)
{
    // The lists are emptied first because addButtonCode only appends; without this the old
    // bindings would stay active beside the new ones.
    m_rotateCodes.clear();
    m_panCodes.clear();
    m_dollyCodes.clear();
    m_spinCodes.clear();
    switch (preset)
    {
    case kPresetUG:
        // The flags stand for left, middle, right, ctrl and shift. Here rotate is middle (2), pan
        // middle with right (6) and dolly left with middle (3); spin stays unbound.
        addButtonCode(m_rotateCodes, false, true, false, false, false);
        addButtonCode(m_panCodes, false, true, true, false, false);
        addButtonCode(m_dollyCodes, true, true, false, false, false);
        break;
    case kPresetGrellan:
        addButtonCode(m_rotateCodes, true, false, false, false, false);
        addButtonCode(m_panCodes, false, false, true, false, false);
        // An operation may have several codes: pan answers to right alone (4) and to shift with
        // left (17).
        addButtonCode(m_panCodes, true, false, false, false, true);
        addButtonCode(m_dollyCodes, false, true, false, false, false);
        addButtonCode(m_dollyCodes, true, false, false, true, true);
        addButtonCode(m_spinCodes, true, false, false, true, false);
        break;
    case kPresetCustom:
    {
        // A comma-separated list of T and F, three per operation in the order rotate, pan, dolly,
        // each for left, middle and right. For example T,F,F,F,T,F,F,F,T puts rotate on left, pan
        // on middle and dolly on right.
        const std::string custom = SessionData::getInstance().customInteraction;
        std::vector<std::string> items;
        std::string::size_type start = 0;
        while (true)
        {
            const std::string::size_type comma = custom.find(',', start);
            // The last item runs to the end of the text, so a trailing comma yields an empty item.
            items.push_back(
                custom.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
            if (comma == std::string::npos)
                break;
            start = comma + 1;
        }
        bool known = true;
        // Only the first nine items count. One that is not exactly T or F, even by an added space,
        // rejects the whole list.
        for (std::size_t i = 0; i < items.size() && i < 9; ++i)
            if (items[i] != "T" && items[i] != "F")
                known = false;
        if (!known)
        {
            // The built-in custom binding: nothing bound.
            styleLogger().warn(
                "Setting QuintorUi MouseInteractionCustomStyle holds an unknown code; the built-in "
                "binding is used");
            items.assign(9, "F");
        }
        // Items absent from a short list read as F.
        auto flag = [&](std::size_t i) { return i < items.size() && items[i] == "T"; };
        // Three F flags add the code 0. No press matches it, because the handlers set a button bit
        // before they dispatch.
        addButtonCode(m_rotateCodes, flag(0), flag(1), flag(2), false, false);
        addButtonCode(m_panCodes, flag(3), flag(4), flag(5), false, false);
        addButtonCode(m_dollyCodes, flag(6), flag(7), flag(8), false, false);
        break;
    }
    // Takes the VTK preset and any number not listed above.
    default:
        addButtonCode(m_rotateCodes, false, false, true, false, false);
        addButtonCode(m_panCodes, false, true, false, false, false);
        addButtonCode(m_panCodes, true, false, false, false, true);
        addButtonCode(m_dollyCodes, true, false, false, true, true);
        addButtonCode(m_spinCodes, true, false, false, true, false);
        break;
    }
}

void BrandelInteractorStyleQuorvane::addButtonCode(std::vector<ButtonCode>& codes, bool left, bool middle,
                                                   bool right, bool ctrl, bool shift)
{
    codes.push_back(static_cast<ButtonCode>((left ? kLeft : 0) | (middle ? kMiddle : 0) |
                                            (right ? kRight : 0) | (ctrl ? kCtrl : 0) |
                                            (shift ? kShift : 0)));
}

// Looks up the current combination and starts its operation. The button handlers must have set
// their bit already.
void BrandelInteractorStyleQuorvane::dispatchButtonPress()
{
    vtkRenderWindowInteractor* interactor = GetInteractor();
    if (!interactor)
        return;
    // Modifiers are read afresh at each press, so a key let go since the last press does not
    // linger. Between presses the bits keep their last value, which onSingleLeftClick uses.
    m_buttonState = static_cast<ButtonCode>(m_buttonState & ~(kCtrl | kShift));
    if (interactor->GetControlKey())
        m_buttonState |= kCtrl;
    if (interactor->GetShiftKey())
        m_buttonState |= kShift;
    enum class Operation
    {
        None,
        Rotate,
        Pan,
        Dolly,
        Spin
    };
    Operation operation = Operation::None;
    // The first list that holds the code wins, so a custom binding that gives one button to both
    // rotate and pan rotates.
    if (contains(m_rotateCodes, m_buttonState))
        operation = Operation::Rotate;
    else if (contains(m_panCodes, m_buttonState))
        operation = Operation::Pan;
    else if (contains(m_dollyCodes, m_buttonState))
        operation = Operation::Dolly;
    else if (contains(m_spinCodes, m_buttonState))
        operation = Operation::Spin;
    // An unbound combination leaves a running operation alone. With the UG preset, holding all
    // three buttons (7) carries on with what was active before.
    if (operation == Operation::None)
        return;
    // Ends the previous operation first, for example when right joins middle and rotate becomes
    // pan in the UG preset. It also sets the layers for a still view, so the interacting value has
    // to be set after it.
    endInteraction();
    if (m_sceneManager)
        m_sceneManager->setDepthPeelingLayers(m_sceneManager->getDepthPeelingLayersInteracting());
    if (operation == Operation::Dolly)
    {
        // The base handler finds the renderer, grabs the focus and starts the dolly itself, so
        // this branch skips the steps below.
        vtkInteractorStyleTrackballCamera::OnRightButtonDown();
        m_dollying = true;
        return;
    }
    const int* position = interactor->GetEventPosition();
    FindPokedRenderer(position[0], position[1]);
    // Starting needs a renderer under the pointer and an idle style; VTK would otherwise mix two
    // states.
    if (!CurrentRenderer || GetState() != VTKIS_NONE)
        return;
    // Directs the following mouse events to this style until the matching ReleaseFocus in
    // endInteraction.
    GrabFocus(EventCallbackCommand);
    if (operation == Operation::Rotate)
    {
        StartRotate();
        m_rotating = true;
    }
    else if (operation == Operation::Pan)
    {
        StartPan();
        m_panning = true;
    }
    else
    {
        StartSpin();
        m_spinning = true;
    }
}

// Closes the running operation, if there is one. At most one flag is set, since
// dispatchButtonPress calls this before it sets another, and with none set only the layers are
// restored, so click handlers can call it freely.
void BrandelInteractorStyleQuorvane::endInteraction()
{
    if (m_rotating)
    {
        EndRotate();
        ReleaseFocus();
        m_rotating = false;
    }
    else if (m_panning)
    {
        EndPan();
        ReleaseFocus();
        m_panning = false;
    }
    else if (m_dollying)
    {
        vtkInteractorStyleTrackballCamera::OnRightButtonUp();
        m_dollying = false;
    }
    else if (m_spinning)
    {
        EndSpin();
        ReleaseFocus();
        m_spinning = false;
    }
    if (m_sceneManager)
        m_sceneManager->setDepthPeelingLayers(m_sceneManager->getDepthPeelingLayersStill());
}

void BrandelInteractorStyleQuorvane::OnMouseMove()
{
    // Remembers whether a button was down during the latest move; the release handlers need this
    // as well as the distance to call it a drag.
    m_leftHeldAtMove = (m_buttonState & kLeft) != 0;
    m_rightHeldAtMove = (m_buttonState & kRight) != 0;
    // While the camera is being moved no picking is done, so hover events pause.
    if (m_rotating || m_panning || m_dollying || m_spinning)
    {
        vtkInteractorStyleTrackballCamera::OnMouseMove();
        HandleWidgetPicker::setFallbackArmed(true);
        return;
    }
    if (auto* tdx = dynamic_cast<BrandelTDxInteractorStyleCamera*>(GetTDxStyle()))
        if (tdx->isMoving())
            return;
    if (!KTV::Config::getBool("QuintorUi", "ShowSelectionFocusIndicator") || !m_sceneManager ||
        !GetInteractor())
    {
        HandleWidgetPicker::setFallbackArmed(true);
        return;
    }
    const int* position = GetInteractor()->GetEventPosition();
    ActorComponentView* view = m_sceneManager->pick(position[0], position[1], true);
    const char* kind = kindOf(view, false);
    // Hovering over a cast counts as no focus, but the payload still carries that view's tooth
    // number; with no view it is -1.
    broadcast(kind ? std::string(kind) + "FocusMainView" : std::string("NoneFocusMainView"), toothOf(view));
    HandleWidgetPicker::setFallbackArmed(true);
}

void BrandelInteractorStyleQuorvane::OnLeftButtonDown()
{
    // Screen coordinates, compared with the same kind of position at the release.
    m_leftPressPos = QCursor::pos();
    m_buttonState |= kLeft;
    dispatchButtonPress();
}

void BrandelInteractorStyleQuorvane::OnLeftButtonUp()
{
    m_buttonState = static_cast<ButtonCode>(m_buttonState & ~kLeft);
    // The distance is the sum of both axes: with a drag distance of 10, a shift of 6 and 5 is a
    // drag, one of 4 and 5 a click.
    const bool moved =
        (m_leftPressPos - QCursor::pos()).manhattanLength() >= QApplication::startDragDistance();
    if (m_leftHeldAtMove && moved)
    {
        m_leftHeldAtMove = false;
        endInteraction();
        return;
    }
    // A running timer means an earlier click is still undecided. Stopping it keeps
    // onSingleLeftClick from reporting that click too.
    if (m_clickTimer->isActive())
    {
        m_clickTimer->stop();
        // A second release within the interval: the double click.
        const int* position = GetInteractor() ? GetInteractor()->GetEventPosition() : nullptr;
        ActorComponentView* view =
            position && m_sceneManager ? m_sceneManager->pick(position[0], position[1], false) : nullptr;
        std::string kind = "BackGround";
        int tooth = -1;
        boost::any bump;
        if (m_sceneManager)
            if (CommandManager* bus = CommandManager::current())
            {
                GetPropertyCommand command("BumpSmoothActive", bump);
                bus->send(command, m_sceneManager->getName());
            }
        // With no answer the value stays empty and counts as inactive; an answer must hold a bool,
        // or the cast throws.
        const bool bumpSmoothing = !bump.empty() && boost::any_cast<bool>(bump);
        if (view)
        {
            tooth = toothOf(view);
            if (const char* name = kindOf(view, true))
                kind = name;
        }
        // While bump smoothing is active, double clicks on crowns and abutment parts are held back
        // and those on casts or background still go out. A view of unnamed kind counts as
        // background but keeps its tooth number.
        const bool onCastOrBackground = kind == "LowerCast" || kind == "UpperCast" || kind == "BackGround";
        if (!bumpSmoothing || onCastOrBackground)
            broadcast(kind + "DoubleLeftClickedMainView", tooth);
        endInteraction();
        return;
    }
    // A first click is only noted here; the timeout or a second release reports it and ends the
    // operation its press began.
    m_clickTimer->start(m_clickInterval);
}

void BrandelInteractorStyleQuorvane::OnMiddleButtonDown()
{
    m_buttonState |= kMiddle;
    dispatchButtonPress();
}

void BrandelInteractorStyleQuorvane::OnMiddleButtonUp()
{
    m_buttonState = static_cast<ButtonCode>(m_buttonState & ~kMiddle);
    // The middle button has no click event. Its release ends the operation even if another button
    // is still down, and a new one starts only at the next press.
    endInteraction();
}

void BrandelInteractorStyleQuorvane::OnRightButtonDown()
{
    m_rightPressPos = QCursor::pos();
    m_buttonState |= kRight;
    dispatchButtonPress();
}

void BrandelInteractorStyleQuorvane::OnRightButtonUp()
{
    m_buttonState = static_cast<ButtonCode>(m_buttonState & ~kRight);
    const bool moved =
        (m_rightPressPos - QCursor::pos()).manhattanLength() >= QApplication::startDragDistance();
    if (m_rightHeldAtMove && moved)
    {
        m_rightHeldAtMove = false;
        endInteraction();
        return;
    }
    // There is no right double click to wait for, so the click is reported at once.
    onSingleRightClick();
}

void BrandelInteractorStyleQuorvane::onSingleLeftClick()
{
    // Without this the repeating timer would report the same click again after each interval.
    m_clickTimer->stop();
    const int* position = GetInteractor() ? GetInteractor()->GetEventPosition() : nullptr;
    ActorComponentView* view =
        position && m_sceneManager ? m_sceneManager->pick(position[0], position[1], false) : nullptr;
    // Casts and background send nothing on a single left click. The payload is a pair of tooth
    // number and ctrl state, unlike the plain int of the other click events, and ctrl is as it was
    // at the last press.
    if (const char* kind = kindOf(view, false))
        broadcast(std::string(kind) + "LeftClickedMainView",
                  std::make_pair(toothOf(view), (m_buttonState & kCtrl) != 0));
    endInteraction();
}

void BrandelInteractorStyleQuorvane::onSingleRightClick()
{
    const int* position = GetInteractor() ? GetInteractor()->GetEventPosition() : nullptr;
    ActorComponentView* view =
        position && m_sceneManager ? m_sceneManager->pick(position[0], position[1], false) : nullptr;
    // Stays in place for an empty spot and for a view of unnamed kind, so a right click always has
    // an event name.
    std::string kind = "BackGround";
    int tooth = -1;
    if (view)
    {
        tooth = toothOf(view);
        if (const char* name = kindOf(view, true))
            kind = name;
    }
    broadcast(kind + "RightClickedMainView", tooth);
    endInteraction();
}

void BrandelInteractorStyleQuorvane::OnMouseWheelForward()
{
    vtkRenderWindowInteractor* interactor = GetInteractor();
    if (!interactor)
        return;
    // With ctrl held or the warp range active, the wheel step goes out as an event and the camera
    // does not zoom. This test comes before the shift test, so ctrl with shift broadcasts too.
    if (interactor->GetControlKey() || (m_sceneManager && m_sceneManager->isWarpRangeActive()))
    {
        broadcast("MouseWheelForwardString", boost::any());
        return;
    }
    // Shift alone swallows the step: no event and no zoom.
    if (interactor->GetShiftKey())
        return;
    vtkInteractorStyleTrackballCamera::OnMouseWheelForward();
}

void BrandelInteractorStyleQuorvane::OnMouseWheelBackward()
{
    vtkRenderWindowInteractor* interactor = GetInteractor();
    if (!interactor)
        return;
    // The same order of tests as for the forward wheel, with modifiers read live from the
    // interactor rather than from the press mask.
    if (interactor->GetControlKey() || (m_sceneManager && m_sceneManager->isWarpRangeActive()))
    {
        broadcast("MouseWheelBackwardString", boost::any());
        return;
    }
    if (interactor->GetShiftKey())
        return;
    vtkInteractorStyleTrackballCamera::OnMouseWheelBackward();
}

void BrandelInteractorStyleQuorvane::OnKeyDown()
{
    const char* key = GetInteractor() ? GetInteractor()->GetKeySym() : nullptr;
    // The key name is sent as a std::string, empty when the interactor or its key symbol is null;
    // a null pointer must not reach the string constructor.
    broadcast("KeyDownMainView", std::string(key ? key : ""));
}

} // namespace brandel
