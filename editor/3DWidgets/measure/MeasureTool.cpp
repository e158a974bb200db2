/*
 * Runs a two-click distance measurement as a small state machine. A caller starts it with mode 1;
 * pickPoint then stores the first point and moves to 2, stores the second and moves to 3, and
 * ending or cancelling returns to 0. Mode changes go through setMeasureMode, which announces them
 * by signal and adjusts cursor and points. Settings read at construction decide whether a message
 * box appears and which fine-tune hook runs after the second click.
 */
#include "editor/3DWidgets/measure/MeasureTool.h"

#include "services/Config.h"
#include "services/Logger.h"

#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <vtkRenderer.h>
#include <vtkSmartPointer.h>
#include <vtkWorldPointPicker.h>

#include <cmath>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace brandel
{

namespace
{

const char* const kSection = "QuintorGUI";

const KTV::Logger& measureLog()
{
    static const KTV::Logger log("brandel.MeasureTool");
    return log;
}

// The value of a text setting among its names; a missing key leaves the member, an unknown text
// leaves it too and logs one warning naming section and key.
void readChoice(const char* key, const std::vector<std::pair<const char*, int>>& names, int& member)
{
    std::string text;
    try
    {
        text = KTV::Config::getString(kSection, key);
    }
    catch (const KTV::ConfigItemNotFound&)
    {
        return;
    }
    for (const auto& [name, value] : names)
    {
        // The comparison is exact and case-sensitive: "Box" selects 1, while "box" falls through
        // to the warning and keeps the current value.
        if (text == name)
        {
            member = value;
            return;
        }
    }
    measureLog().warn(std::string("Unknown value \"") + text + "\" of " + kSection + ":" + key + " ignored");
}

} // namespace

MeasureTool::MeasureTool(QWidget* view, vtkRenderer* renderer) : m_view(view), m_renderer(renderer)
{
    m_mode = 0;
    m_messageLocation = 0;
    m_fineTuneType = 3;
    m_performance = false;
    m_displayUnits = 0;
    m_handleShape = 1;
    m_planeConstraint = false;
    // Must follow the assignments above, because readChoice leaves a member alone when its key is
    // missing or unknown. Being called from the constructor, it runs this class's version even if
    // a subclass overrides it.
    readSettings();
}

MeasureTool::~MeasureTool() = default;

void MeasureTool::endMeasurement()
{
    // Does nothing while points are still being picked; cancelMeasurement is the call that leaves
    // from any mode.
    if (m_mode == 3)
        setMeasureMode(0);
}

void MeasureTool::resetPoints()
{
    m_firstPoint = KTV::Point3(0.0, 0.0, 0.0);
    m_secondPoint = KTV::Point3(0.0, 0.0, 0.0);
}

void MeasureTool::cancelMeasurement()
{
    setMeasureMode(0);
}

void MeasureTool::readSettings()
{
    readChoice("PostMessageLocation",
               {{"StatusBar", 1}, {"MessageBox", 0}, {"OperationPanel", 2}, {"OperationWidget", 3}},
               m_messageLocation);
    readChoice("FineTuneType", {{"LineEntity", 1}, {"Line2Entity", 2}, {"DistanceEntity", 3}, {"None", 0}},
               m_fineTuneType);
    readChoice("DisplayUnits", {{"MM", 0}, {"IN", 1}}, m_displayUnits);
    readChoice("HandleShape", {{"Box", 1}, {"Cursor", 0}}, m_handleShape);
    m_performance = KTV::Config::getBool(kSection, "Performance");
    m_planeConstraint = KTV::Config::getBool(kSection, "PlaneConstraint");
}

void MeasureTool::postDistance(double distance)
{
    if (m_messageLocation != 0)
        return;
    std::ostringstream text;
    text << "Distance:   " << distance;
    // Opened after the calling event handler has returned.
    const QString message = QString::fromStdString(text.str());
    // The text is captured by value because this function has returned by the time the timer
    // fires. The lambda does not use the tool, so it does not depend on the tool's lifetime.
    QTimer::singleShot(0, [message]() { QMessageBox(QMessageBox::NoIcon, QString(), message).exec(); });
}

int MeasureTool::pickPoint(const QPoint& position)
{
    if (m_mode == 1)
    {
        pickWorldPoint(position, m_firstPoint, m_firstClick);
        setMeasureMode(2);
        return 0;
    }
    if (m_mode == 2)
    {
        pickWorldPoint(position, m_secondPoint, m_secondClick);
        // The point is stored before the mode advances, since entering mode 3 emits the signal and
        // may start fine-tuning, and both should find the second point in place.
        setMeasureMode(3);
        return 0;
    }
    return 1;
}

void MeasureTool::setMeasureMode(int mode)
{
    m_mode = mode;
    // Emitted before the switch, so a directly connected slot runs while the old points are still
    // there; for modes 0 and 1 they are reset only afterwards.
    emit measureModeChanged(mode);
    switch (mode)
    {
    case 1:
        resetPoints();
        if (m_view)
            m_view->setCursor(Qt::CrossCursor);
        break;
    case 2:
        break;
    case 3:
        if (m_view)
            m_view->setCursor(Qt::ArrowCursor);
        if (m_messageLocation == 3)
            fineTune();
        break;
    default:
        // Reached for 0 and for any value outside 1 to 3, which is why the mode is forced back to
        // 0 here.
        resetPoints();
        m_mode = 0;
        if (m_view)
            m_view->setCursor(Qt::ArrowCursor);
        break;
    }
}

// The create methods are virtual hooks that do nothing in this class, and their return values are
// ignored. Type 0 calls none of them.
void MeasureTool::fineTune()
{
    switch (m_fineTuneType)
    {
    case 1:
        createLineEntity();
        break;
    case 2:
        createLine2Entity();
        break;
    case 3:
        createDistanceEntity();
        break;
    default:
        break;
    }
}

int MeasureTool::createLineEntity()
{
    return 0;
}

int MeasureTool::createLine2Entity()
{
    return 0;
}

int MeasureTool::createDistanceEntity()
{
    return 0;
}

void MeasureTool::pickWorldPoint(const QPoint& position, KTV::Point3& point, QPoint& click)
{
    // The click is recorded even when the view or renderer is null; the point then keeps its
    // previous value.
    click = position;
    if (!m_renderer || !m_view)
        return;
    auto picker = vtkSmartPointer<vtkWorldPointPicker>::New();
    // Qt counts y downward from the top and VTK upward from the bottom, hence the flip: in a view
    // 600 high, y = 100 becomes 500.
    picker->Pick(position.x(), m_view->height() - position.y(), 0.0, m_renderer);
    const double* picked = picker->GetPickPosition();
    point = KTV::Point3(picked[0], picked[1], picked[2]);
}

// Straight-line length in world coordinates: (0, 0, 0) and (3, 4, 0) give 5. After resetPoints
// both points coincide and the result is 0.
double MeasureTool::distance() const
{
    const double dx = m_firstPoint[0] - m_secondPoint[0];
    const double dy = m_firstPoint[1] - m_secondPoint[1];
    const double dz = m_firstPoint[2] - m_secondPoint[2];
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

} // namespace brandel
