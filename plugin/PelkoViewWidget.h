#pragma once
// A VTK render widget with its own render window; the window's main 3D view and, as
// PelkoViewControlsWidget, the small view-control view. Emits every mouse event it receives, as the
// note controller expects. GUI thread only.

#include <QString>
#include <QVTKOpenGLNativeWidget.h>

class QMouseEvent;
class vtkRenderer;

namespace pelko
{

class PelkoViewWidget : public QVTKOpenGLNativeWidget
{
    Q_OBJECT

public:
    explicit PelkoViewWidget(QWidget* parent);
    ~PelkoViewWidget() override;

    // The first renderer of the render window.
    vtkRenderer* getRenderer() const;

signals:
    void mouseEvent(QMouseEvent* event);

public slots:
    // A PNG of the current view.
    void saveImage(QString filename);
};

} // namespace pelko
