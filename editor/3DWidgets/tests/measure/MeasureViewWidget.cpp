/*
 * Wraps the base widget's event handling with the mouseEvent signal, which passes on the caller's
 * own event pointer and leaves the base class's result unchanged.
 */
#include "editor/3DWidgets/tests/measure/MeasureViewWidget.h"

#include <QMouseEvent>

namespace ktvmeasuretest
{

bool MeasureViewWidget::event(QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::MouseButtonPress)
        emit mouseEvent(static_cast<QMouseEvent*>(event));
    const bool handled = QVTKOpenGLNativeWidget::event(event);
    if (type == QEvent::MouseButtonRelease || type == QEvent::MouseMove)
        emit mouseEvent(static_cast<QMouseEvent*>(event));
    return handled;
}

} // namespace ktvmeasuretest
