/*
 * Measures distances in a render view, from mouse clicks or from draggable controls placed in the
 * scene, and reports them as prompt messages. setMeasureMode drives it all: mode 0 is idle, 1
 * waits for the first point, 2 for the second, and 3 means picking is done. The shortcuts enter
 * mode 1, clicks advance it through pickPoint, and a fine-tune type of 3 builds a control as soon
 * as mode 1 starts. Controls are kept in m_widgets, with one entry each in m_firstPoints and
 * m_secondPoints at the same index; the three lists grow and are cleared together.
 */
#include "editor/3DWidgets/measure/CMMTool.h"

#include "editor/3DWidgets/measure/CmmDistanceControl.h"
#include "editor/3DWidgets/measure/CmmDistanceRep3D.h"
#include "editor/3DWidgets/measure/CmmDistanceRepresentation.h"
#include "editor/3DWidgets/measure/CmmPlaneControl.h"
#include "editor/3DWidgets/measure/CmmPointHandleRepresentation.h"
#include "editor/3DWidgets/measure/cmmPlaneControlCallback.h"
#include "editor/3DWidgets/measure/vtkDistanceCallback.h"
#include "editor/base/NotifyEventCommand.h"
#include "editor/bus/CommandManager.h"
#include "geometry/vocabulary/LineSegment.h"

#include <QKeyEvent>
#include <QMessageBox>
#include <QMouseEvent>
#include <QShortcut>
#include <QTimer>
#include <QWidget>

#include <vtkCamera.h>
#include <vtkInteractorObserver.h>
#include <vtkRenderWindow.h>
#include <vtkRenderWindowInteractor.h>
#include <vtkRenderer.h>

#include <algorithm>
#include <cmath>
#include <sstream>

namespace brandel
{

namespace
{

constexpr double kMillimetresPerInch = 25.4;

double pointDistance(const KTV::Point3& a, const KTV::Point3& b)
{
    const double dx = a[0] - b[0];
    const double dy = a[1] - b[1];
    const double dz = a[2] - b[2];
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// The view is the parent and so deletes the shortcut. WidgetShortcut makes it fire only while the
// view itself has the focus. The slot is a string made by SLOT(), so a misspelt name shows up only
// at run time.
QShortcut* makeShortcut(QWidget* view, const char* keys, QObject* receiver, const char* slot)
{
    auto* shortcut = new QShortcut(QKeySequence(QString::fromLatin1(keys)), view);
    shortcut->setContext(Qt::WidgetShortcut);
    QObject::connect(shortcut, SIGNAL(activated()), receiver, slot);
    return shortcut;
}

} // namespace

CMMTool::CMMTool(std::string receiverName, QWidget* view, vtkRenderer* renderer)
    : MeasureTool(view, renderer), m_receiverName(std::move(receiverName))
{
    // Without a view there are no shortcuts, no mouse events and no bus handler. The destructor
    // tests the same pointer before it unregisters.
    if (!m_view)
        return;
    // The string form of connect is needed because QWidget declares no mouseEvent signal; it is
    // looked up on the actual view at run time.
    connect(m_view, SIGNAL(mouseEvent(QMouseEvent*)), this, SLOT(checkMouseEvent(QMouseEvent*)));
    m_distance2DShortcut = makeShortcut(m_view, "Shift+2", this, SLOT(setDistance2D()));
    m_distance3DShortcut = makeShortcut(m_view, "Shift+3", this, SLOT(setDistance3D()));
    m_textScaleUpShortcut = makeShortcut(m_view, "Ctrl+Up", this, SLOT(updateTextScaleUp()));
    m_textScaleDownShortcut = makeShortcut(m_view, "Ctrl+Down", this, SLOT(updateTextScaleDown()));
    m_clipSideShortcut = makeShortcut(m_view, "Shift+S", this, SLOT(changeClipSide()));
    m_clipPlaneShortcut = makeShortcut(m_view, "Shift+P", this, SLOT(hideClipPlane()));
    m_planeBoundShortcut = makeShortcut(m_view, "Shift+T", this, SLOT(changePlaneBound()));
    if (CommandManager* bus = CommandManager::current())
    {
        // The handler captures this, so it must be unregistered under the same name before the
        // tool is gone.
        bus->registerHandler<NotifyEventCommand>(
            m_receiverName, [this](const std::string& eventName, const boost::any& payload)
            { handleEvent(eventName, payload); });
    }
}

CMMTool::~CMMTool()
{
    clearWidgets();
    if (m_view)
    {
        if (CommandManager* bus = CommandManager::current())
            bus->unregisterHandler<NotifyEventCommand>(m_receiverName);
    }
}

// Acts only on a finished measurement; in modes 0 to 2 it does nothing. The view is rendered after
// the controls are removed so that they disappear from the screen.
void CMMTool::endMeasurement()
{
    if (m_mode != 3)
        return;
    clearWidgets();
    if (m_renderer && m_renderer->GetRenderWindow())
        m_renderer->GetRenderWindow()->Render();
    setMeasureMode(0, 0);
}

// Goes back to idle from any mode. Unlike endMeasurement it leaves existing controls in the scene.
void CMMTool::cancelMeasurement()
{
    setMeasureMode(0, 0);
}

// Reports a distance given in millimetres, so 50.8 is shown as 2 when the display unit is 1. Type
// 0 posts the text and, with message location 0, also opens a box; type 3 posts it with a hint on
// how to leave. Other types report nothing.
void CMMTool::postDistance(double distance)
{
    // Model millimetres are shown in the display unit.
    const double shown = m_displayUnits == 1 ? distance / kMillimetresPerInch : distance;
    std::ostringstream stream;
    stream << "Distance:   " << shown;
    const std::string text = stream.str();
    if (m_fineTuneType == 0)
    {
        postMessage(text);
        if (m_messageLocation == 0)
        {
            // Opened after the mouse handler that measured has returned.
            const QString message = QString::fromStdString(text);
            // The lambda holds its own copy of the text and nothing of the tool, so the tool may
            // be destroyed before the box opens.
            QTimer::singleShot(0,
                               [message]() { QMessageBox(QMessageBox::NoIcon, QString(), message).exec(); });
        }
    }
    else if (m_fineTuneType == 3)
    {
        postMessage(text + " -- Type 'e' to exit measure: ");
    }
}

// Uses a click according to the mode. It returns 0 when the click was taken as a point and 1 when
// no point was awaited.
int CMMTool::pickPoint(const QPoint& position)
{
    if (m_mode == 1)
    {
        pickWorldPoint(position, m_firstPoint, m_firstClick);
        // For type 3 a single click ends the picking, because the control built at the start of
        // mode 1 supplies the end points.
        if (m_fineTuneType == 3)
        {
            setMeasureMode(3, 0);
            postMessage("Type 'e' to exit measure: ");
        }
        else
        {
            setMeasureMode(2, 0);
        }
        return 0;
    }
    if (m_mode == 2)
    {
        pickWorldPoint(position, m_secondPoint, m_secondClick);
        setMeasureMode(3, 0);
        return 0;
    }
    return 1;
}

// setMeasureMode calls this for any type other than 0, but only type 3 builds a control.
void CMMTool::fineTune()
{
    if (m_fineTuneType == 3)
        createDistanceEntity();
}

// Builds one distance control and, for a constrained 3D measurement, a plane control to go with
// it. Each goes through the same steps: create, set the interactor, configure, enable, then push
// it to m_widgets with a point entry. The return value is 0 on every path.
int CMMTool::createDistanceEntity()
{
    vtkRenderWindowInteractor* interactor = nullptr;
    if (m_renderer && m_renderer->GetRenderWindow())
        interactor = m_renderer->GetRenderWindow()->GetInteractor();

    // In this mode only a plane control is made and no distance control.
    if (m_performance)
    {
        CmmPlaneControl* plane = CmmPlaneControl::New();
        plane->SetInteractor(interactor);
        plane->SetEnabled(1);
        // The list takes over the reference from New(); clearWidgets releases it.
        m_widgets.push_back(plane);
        addPointEntries();
        return 0;
    }

    CmmDistanceControl* control = CmmDistanceControl::New();
    control->Tool = this;
    control->SetUse3D(m_use3D == 1 ? 1 : 0);

    CmmPlaneControl* plane = nullptr;
    // The plane applies to 3D only. It is created and placed now, but enabled and listed after the
    // distance control, so the control gets the lower index.
    if (m_planeConstraint && m_use3D == 1)
    {
        plane = CmmPlaneControl::New();
        plane->SetInteractor(interactor);
        plane->SetResolution(10);
        placePlaneControl(plane, 0.75);
        control->SetHandleConstraint(2);
        control->KeyPressActivationOn();
    }

    control->SetInteractor(interactor);
    control->CreateDefaultRepresentation();
    auto* rep = static_cast<CmmDistanceRepresentation*>(control->GetRepresentation());
    rep->SetLineColor(m_lineColor);
    rep->SetLabelColor(m_labelColor);
    // Only the 3D representation has a label scale. It starts from the scale the text-size
    // shortcuts have reached, so new labels match existing ones.
    if (control->GetUse3D())
    {
        if (auto* rep3D = CmmDistanceRep3D::SafeDownCast(rep))
            rep3D->SetLabelScale(m_labelScale);
    }
    control->CreateDefaultRepresentation();
    rep->SetLabelFormat(labelFormat().c_str());
    // The factor matches the unit sign in labelFormat: a length of 25.4 mm reads 1 in inches.
    rep->SetLabelUnitFactor(m_displayUnits == 1 ? 1.0 / kMillimetresPerInch : 1.0);

    // AddObserver takes its own reference to the callback, so the Delete at the end drops only the
    // local one.
    vtkDistanceCallback* callback = vtkDistanceCallback::New();
    callback->tool = this;
    control->AddObserver(vtkCommand::InteractionEvent, callback, 0.0f);

    control->SetEnabled(1);
    control->Tool = this;
    // The index is taken before the push, so it is the control's own position in m_widgets and in
    // both point lists.
    control->WidgetIndex = static_cast<int>(m_widgets.size());
    m_widgets.push_back(control);
    addPointEntries();

    if (plane)
    {
        cmmPlaneControlCallback* planeCallback = cmmPlaneControlCallback::New();
        CmmPointHandleRepresentation* point1 = rep->GetPoint1Representation();
        CmmPointHandleRepresentation* point2 = rep->GetPoint2Representation();
        if (point1 && point2)
        {
            planeCallback->placerType = point1->GetPointPlacerType();
            planeCallback->placer1 = point1->GetPointPlacer();
            planeCallback->placer2 = point2->GetPointPlacer();
            plane->GetPlane(planeCallback->plane);
            // Applied once by hand so that the constraint holds before the plane has been moved
            // for the first time.
            planeCallback->applyPlane();
        }
        plane->AddObserver(vtkCommand::InteractionEvent, planeCallback, 0.0f);
        // The plane control keeps the callback as its observer.
        planeCallback->Delete();
        plane->SetEnabled(1);
        m_widgets.push_back(plane);
        // The plane gets a point entry too, though it measures nothing. Otherwise the indices
        // would drift: with a control at 0 and its plane at 1, the next control is 2 in all three
        // lists.
        addPointEntries();
    }

    callback->Delete();
    return 0;
}

// Enters a mode and does what belongs to it: signal, cursor, prompt and, in mode 1, the start of a
// control. Both members are set first because fineTune leads to createDistanceEntity, which reads
// m_use3D.
void CMMTool::setMeasureMode(int mode, int use3D)
{
    m_use3D = use3D;
    m_mode = mode;
    emit measureModeChanged(mode);
    switch (mode)
    {
    case 1:
        // The points of the previous measurement are dropped before a new one starts.
        resetPoints();
        if (m_view)
            m_view->setCursor(Qt::CrossCursor);
        postMessage("Select first point: ");
        if (m_fineTuneType != 0)
            fineTune();
        break;
    case 2:
        postMessage("Select second point: ");
        break;
    case 3:
        if (m_view)
            m_view->setCursor(Qt::ArrowCursor);
        break;
    // Mode 0 and any unknown value end here as idle. Listeners get the signal twice, first with
    // the value passed in and then with 0. The empty message clears the prompt.
    default:
        resetPoints();
        m_mode = 0;
        emit measureModeChanged(0);
        if (m_view)
            m_view->setCursor(Qt::ArrowCursor);
        postMessage("");
        break;
    }
}

void CMMTool::clearWidgets()
{
    // Disabled first: a released widget must leave no observer on the interactor and no prop in
    // the renderer.
    for (vtkInteractorObserver* widget : m_widgets)
    {
        if (widget->GetInteractor())
            widget->SetEnabled(0);
        widget->Delete();
    }
    // All three lists are emptied together so that the next control starts again at index 0.
    m_widgets.clear();
    m_firstPoints.clear();
    m_secondPoints.clear();
}

std::string CMMTool::labelFormat() const
{
    // With a number format of "%.2f" this gives "%.2f mm", or the inch sign in place of mm for
    // unit 1.
    return m_numberFormat + " " + (m_displayUnits == 1 ? "\"" : "mm");
}

void CMMTool::postMessage(const std::string& text)
{
    CommandManager* bus = CommandManager::current();
    if (!bus)
        return;
    // The payload is a std::string inside the boost::any, and a receiver has to cast to exactly
    // that type.
    NotifyEventCommand command("GuiPrompt", boost::any(text));
    bus->broadcast(command);
}

// Stores one end of a measurement and reports the new distance. A negative index means the tool's
// own pair of points; an index past the lists is ignored without a report. An end that has not
// been set yet is still the origin, so a first point of (3, 4, 0) reports 5.
void CMMTool::setWidgetPoint(int index, int which, const KTV::Point3& point)
{
    if (index >= 0)
    {
        if (index >= static_cast<int>(m_firstPoints.size()))
            return;
        (which == 0 ? m_firstPoints : m_secondPoints)[index] = point;
        postDistance(pointDistance(m_firstPoints[index], m_secondPoints[index]));
        return;
    }
    (which == 0 ? m_firstPoint : m_secondPoint) = point;
    postDistance(distance());
}

void CMMTool::addPointEntries()
{
    m_firstPoints.emplace_back(0.0, 0.0, 0.0);
    m_secondPoints.emplace_back(0.0, 0.0, 0.0);
}

// Sets the plane as a square facing the camera through its focal point, with a side of factor
// times the shorter side of the view. It returns -1 without a renderer, -2 without a plane and 0
// on success. A view of 800 x 600 with factor 0.75 gives a side of 450 pixels, so the corners lie
// 225 from the centre each way.
int CMMTool::placePlaneControl(CmmPlaneControl* plane, double factor)
{
    if (!m_renderer)
        return -1;
    const int* size = m_renderer->GetSize();
    const double side = factor * std::min(size[0], size[1]);
    vtkCamera* camera = m_renderer->GetActiveCamera();
    double focal[3];
    camera->GetFocalPoint(focal);
    double display[3];
    // The focal point's display depth is used for all three corners, which keeps them in one plane
    // parallel to the screen.
    vtkInteractorObserver::ComputeWorldToDisplay(m_renderer, focal[0], focal[1], focal[2], display);
    const double half = 0.5 * side;
    // ComputeDisplayToWorld writes four values, so these arrays need four elements although only
    // three are used.
    double w0[4];
    double w1[4];
    double w2[4];
    vtkInteractorObserver::ComputeDisplayToWorld(m_renderer, display[0] - half, display[1] - half, display[2],
                                                 w0);
    vtkInteractorObserver::ComputeDisplayToWorld(m_renderer, display[0] + half, display[1] - half, display[2],
                                                 w1);
    vtkInteractorObserver::ComputeDisplayToWorld(m_renderer, display[0] - half, display[1] + half, display[2],
                                                 w2);
    if (!plane)
        return -2;
    plane->SetOrigin(w0[0], w0[1], w0[2]);
    plane->SetPoint1(w1[0], w1[1], w1[2]);
    plane->SetPoint2(w2[0], w2[1], w2[2]);
    double direction[3];
    camera->GetDirectionOfProjection(direction);
    plane->SetNormal(direction);

    // The handles: one percent of the plane's side, in world units.
    double a[4];
    double b[4];
    // Two display points one percent of the side apart, 4.5 pixels for a side of 450, are turned
    // into world points, and the distance between them is the handle size.
    vtkInteractorObserver::ComputeDisplayToWorld(m_renderer, 0.0, 0.0, 0.0, a);
    vtkInteractorObserver::ComputeDisplayToWorld(m_renderer, 0.01 * side, 0.0, 0.0, b);
    const double handle = std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) +
                                    (a[2] - b[2]) * (a[2] - b[2]));
    plane->SetHandleSize(handle);
    // Only large handles get a factor of their own: a size of 1.0 gives 1 / 0.707, about 1.41.
    // SizeHandles then applies it at once.
    if (handle > 0.5)
    {
        plane->SetHandleSizeFactor(handle / (0.5 * 1.414));
        plane->SizeHandles();
    }
    return 0;
}

void CMMTool::handleEvent(const std::string& eventName, const boost::any&)
{
    // Other events reach this handler as well and are ignored. endMeasurement does its own mode
    // check.
    if (eventName == "ExitCMMTool")
        endMeasurement();
}

void CMMTool::checkMouseEvent(QMouseEvent* event)
{
    // In modes 0 and 3 no point is awaited and clicks are left alone.
    if (m_mode == 0 || m_mode == 3 || event->button() != Qt::LeftButton)
        return;
    // Only a press picks: the view also reports the release of the same click.
    if (event->type() != QEvent::MouseButtonPress)
        return;
    pickPoint(event->pos());
    // pickPoint may just have moved the mode to 3, which means that the measurement is complete
    // and can be reported.
    if (m_mode == 3)
        postDistance(distance());
}

void CMMTool::checkKeyEvent(QKeyEvent* event)
{
    // The E key named in the prompt does the work of endMeasurement, and like it only in mode 3.
    if (event->key() != Qt::Key_E || m_mode != 3)
        return;
    clearWidgets();
    if (m_renderer && m_renderer->GetRenderWindow())
        m_renderer->GetRenderWindow()->Render();
    setMeasureMode(0, 0);
}

void CMMTool::setDistance2D()
{
    setMeasureMode(1, 0);
}

void CMMTool::setDistance3D()
{
    setMeasureMode(1, 1);
}

void CMMTool::changeClipSide() {}

void CMMTool::changePlaneBound() {}

void CMMTool::hideClipPlane() {}

void CMMTool::updateTextScaleUp()
{
    // Each step adds 0.1 to every component, so 1.0 becomes 1.1.
    for (double& value : m_labelScale)
        value = std::max(value + 0.1, 0.1);
    for (vtkInteractorObserver* widget : m_widgets)
    {
        auto* control = CmmDistanceControl::SafeDownCast(widget);
        // The cast is null for plane controls, and 2D controls have no label scale, so both are
        // skipped.
        if (control && control->GetUse3D())
        {
            if (auto* rep = CmmDistanceRep3D::SafeDownCast(control->GetRepresentation()))
                rep->SetLabelScale(m_labelScale);
        }
    }
    if (m_renderer && m_renderer->GetRenderWindow())
        m_renderer->GetRenderWindow()->Render();
}

void CMMTool::updateTextScaleDown()
{
    // The scale stops at 0.1, so it cannot reach zero or turn negative: 0.15 becomes 0.1, not
    // 0.05.
    for (double& value : m_labelScale)
        value = std::max(value - 0.1, 0.1);
    for (vtkInteractorObserver* widget : m_widgets)
    {
        auto* control = CmmDistanceControl::SafeDownCast(widget);
        if (control && control->GetUse3D())
        {
            if (auto* rep = CmmDistanceRep3D::SafeDownCast(control->GetRepresentation()))
                rep->SetLabelScale(m_labelScale);
        }
    }
    if (m_renderer && m_renderer->GetRenderWindow())
        m_renderer->GetRenderWindow()->Render();
}

// Takes both ends from a segment at once and reports a single distance, where setWidgetPoint
// reports after each end. The id follows the same rule: negative for the tool's own pair, ignored
// when past the lists.
void CMMTool::checkNodeChanged(KTV::LineSegment& segment, int id)
{
    if (id >= 0)
    {
        if (id >= static_cast<int>(m_firstPoints.size()))
            return;
        m_firstPoints[id] = segment.getStartPoint();
        m_secondPoints[id] = segment.getEndPoint();
        postDistance(pointDistance(m_firstPoints[id], m_secondPoints[id]));
        return;
    }
    m_firstPoint = segment.getStartPoint();
    m_secondPoint = segment.getEndPoint();
    postDistance(distance());
}

// Only tells listeners that measuring is over; the mode and the controls stay as they are.
void CMMTool::finishTool()
{
    emit measurementCompleted();
}

} // namespace brandel
