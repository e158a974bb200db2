#pragma once
// Distance measuring in the main window's 3D view: settings, measure mode, point picking and the
// distance message.

#include "geometry/vocabulary/Point3.h"

#include <QObject>
#include <QPoint>

class QWidget;
class vtkRenderer;

namespace brandel
{

// Modes: 0 idle, 1 waiting for the first point, 2 waiting for the second, 3 measured. The settings
// come from the section "QuintorGUI". Neither the view nor the renderer is owned. GUI thread only.
class MeasureTool : public QObject
{
    Q_OBJECT

public:
    MeasureTool(QWidget* view, vtkRenderer* renderer);
    ~MeasureTool() override;

    // When measured: back to idle.
    virtual void endMeasurement();
    // Both points to the origin.
    virtual void resetPoints();
    virtual void cancelMeasurement();
    virtual void readSettings();
    // With the message box location: a modal box "Distance:   " and the value.
    virtual void postDistance(double distance);
    // Picks the first or second point by mode; 0, or 1 in the other modes.
    virtual int pickPoint(const QPoint& position);
    virtual void setMeasureMode(int mode);
    // Creates the entity of the fine-tune type.
    virtual void fineTune();
    // Nothing here; 0.
    virtual int createLineEntity();
    virtual int createLine2Entity();
    virtual int createDistanceEntity();

    // The world point under the view position into point, the position into click.
    void pickWorldPoint(const QPoint& position, KTV::Point3& point, QPoint& click);
    // Between the first and the second point.
    double distance() const;
    // "Box" 1, "Cursor" 0: read by the distance controls for their end-point handles.
    int handleShape() const { return m_handleShape; }

signals:
    void measureModeChanged(int mode);

protected:
    QWidget* m_view = nullptr;
    vtkRenderer* m_renderer = nullptr;
    int m_mode = 0;
    // "MessageBox" 0, "StatusBar" 1, "OperationPanel" 2, "OperationWidget" 3.
    int m_messageLocation = 0;
    // "None" 0, "LineEntity" 1, "Line2Entity" 2, "DistanceEntity" 3.
    int m_fineTuneType = 3;
    bool m_performance = false;
    // "MM" 0, "IN" 1.
    int m_displayUnits = 0;
    // "Box" 1, "Cursor" 0.
    int m_handleShape = 1;
    bool m_planeConstraint = false;
    QPoint m_firstClick;
    QPoint m_secondClick;
    KTV::Point3 m_firstPoint;
    KTV::Point3 m_secondPoint;
};

} // namespace brandel
