#pragma once
// The measurement tool of the main window: interactive distance controls, the measurement plane,
// keyboard shortcuts and the prompts on the command bus.

#include "editor/3DWidgets/measure/MeasureTool.h"

#include <boost/any.hpp>

#include <string>
#include <vector>

class CmmPlaneControl;
class QKeyEvent;
class QMouseEvent;
class QShortcut;
class vtkAbstract3DWidget;
class vtkInteractorObserver;

namespace KTV
{
class LineSegment;
}

namespace brandel
{

// Registers for the event command under its receiver name ("MainCMMTool"): "ExitCMMTool" ends the
// measurement; every prompt and distance goes out as "GuiPrompt". Holds one reference to each
// control it made until clearWidgets. Created and deleted by the main window; GUI thread only.
class CMMTool : public MeasureTool
{
    Q_OBJECT

public:
    CMMTool(std::string receiverName, QWidget* view, vtkRenderer* renderer);
    ~CMMTool() override;

    void endMeasurement() override;
    void cancelMeasurement() override;
    void postDistance(double distance) override;
    int pickPoint(const QPoint& position) override;
    void fineTune() override;
    // A distance control (with a plane control under the plane constraint in 3D), enabled at once.
    int createDistanceEntity() override;
    virtual void setMeasureMode(int mode, int use3D);
    using MeasureTool::setMeasureMode;

    // Releases every control and empties the point lists.
    void clearWidgets();
    // The number format, a blank and the unit ("mm" or the inch mark).
    std::string labelFormat() const;
    // Broadcasts "GuiPrompt" with the text.
    void postMessage(const std::string& text);
    // which 0 the first, 1 the second point of the control at index; a negative index sets the
    // tool's own points.
    void setWidgetPoint(int index, int which, const KTV::Point3& point);
    void addPointEntries();
    // Places the plane control across the view around the focal point; -1 without a renderer, -2
    // without a plane control, else 0.
    int placePlaneControl(CmmPlaneControl* plane, double factor);
    void handleEvent(const std::string& eventName, const boost::any& payload);

public slots:
    void checkMouseEvent(QMouseEvent* event);
    void checkKeyEvent(QKeyEvent* event);
    void setDistance2D();
    void setDistance3D();
    void changeClipSide();
    void changePlaneBound();
    void hideClipPlane();
    void updateTextScaleUp();
    void updateTextScaleDown();
    void checkNodeChanged(KTV::LineSegment& segment, int id);
    void finishTool();

signals:
    void measurementCompleted();

private:
    int m_use3D = 0;
    std::vector<vtkInteractorObserver*> m_widgets;
    std::vector<KTV::Point3> m_firstPoints;
    std::vector<KTV::Point3> m_secondPoints;
    std::string m_numberFormat = "%-#6.3g";
    std::string m_receiverName;
    double m_lineColor[3] = {0.0, 1.0, 0.5};
    double m_labelColor[3] = {0.0, 1.0, 1.0};
    double m_labelScale[3] = {1.5, 1.5, 1.5};
    // Owned by the view widget.
    QShortcut* m_distance2DShortcut = nullptr;
    QShortcut* m_distance3DShortcut = nullptr;
    QShortcut* m_textScaleUpShortcut = nullptr;
    QShortcut* m_textScaleDownShortcut = nullptr;
    QShortcut* m_clipSideShortcut = nullptr;
    QShortcut* m_clipPlaneShortcut = nullptr;
    QShortcut* m_planeBoundShortcut = nullptr;
};

} // namespace brandel
