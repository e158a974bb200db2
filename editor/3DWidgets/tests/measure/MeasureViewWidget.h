#pragma once
// The measurement tests' 3D view: a VTK widget that reports its mouse events as the main window's
// view does, a press before VTK handles it, a release and a move after.

#include <QVTKOpenGLNativeWidget.h>

class QMouseEvent;

namespace ktvmeasuretest
{

class MeasureViewWidget : public QVTKOpenGLNativeWidget
{
    Q_OBJECT
public:
    using QVTKOpenGLNativeWidget::QVTKOpenGLNativeWidget;

signals:
    void mouseEvent(QMouseEvent* event);

protected:
    bool event(QEvent* event) override;
};

} // namespace ktvmeasuretest
