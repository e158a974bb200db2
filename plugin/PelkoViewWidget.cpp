/*
 * Hosts a VTK scene in a Qt widget, passes its mouse events on as a signal and writes the view to
 * an image file. The constructor installs an event filter on the widget itself; the filter sees
 * each event first, emits mouseEvent for the mouse ones and lets all of them through. The renderer
 * lookup and the image export both start from the widget's render window and give up quietly when
 * there is none.
 */
#include "plugin/PelkoViewWidget.h"

#include <QEvent>
#include <QMouseEvent>

#include <vtkGenericOpenGLRenderWindow.h>
#include <vtkPNGWriter.h>
#include <vtkRenderWindow.h>
#include <vtkRenderer.h>
#include <vtkRendererCollection.h>
#include <vtkSmartPointer.h>
#include <vtkWindowToImageFilter.h>

namespace pelko
{
namespace
{

// Re-emits every mouse event of the widget as its signal mouseEvent, before the widget handles it.
class MouseEventRelay : public QObject
{
public:
    // The widget becomes the QObject parent, so it deletes the relay and m_widget cannot outlive
    // its target.
    MouseEventRelay(PelkoViewWidget* widget, void (*emitter)(PelkoViewWidget*, QMouseEvent*))
        : QObject(widget), m_widget(widget), m_emitter(emitter)
    {
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type())
        {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
            if (watched == m_widget)
                m_emitter(m_widget, static_cast<QMouseEvent*>(event));
            break;
        default:
            break;
        }
        // False lets the event go on to the widget; true would swallow it and stop the camera
        // interaction.
        return false;
    }

private:
    PelkoViewWidget* m_widget;
    void (*m_emitter)(PelkoViewWidget*, QMouseEvent*);
};

} // namespace

PelkoViewWidget::PelkoViewWidget(QWidget* parent) : QVTKOpenGLNativeWidget(parent, Qt::WindowFlags())
{
    vtkSmartPointer<vtkGenericOpenGLRenderWindow> window =
        vtkSmartPointer<vtkGenericOpenGLRenderWindow>::New();
    // The widget starts the window itself once its OpenGL context exists; an earlier Start has no
    // context to make its frame buffers in.
    setRenderWindow(window);
    // VTK paints the whole area, so Qt need not clear it first, which could flicker.
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The lambda captures nothing, because only then does it convert to the relay's plain function
    // pointer.
    installEventFilter(new MouseEventRelay(this, [](PelkoViewWidget* widget, QMouseEvent* event)
                                           { emit widget->mouseEvent(event); }));
}

PelkoViewWidget::~PelkoViewWidget() = default;

vtkRenderer* PelkoViewWidget::getRenderer() const
{
    vtkRenderWindow* window = renderWindow();
    if (!window)
        return nullptr;
    return window->GetRenderers()->GetFirstRenderer();
}

void PelkoViewWidget::saveImage(QString filename)
{
    vtkRenderWindow* window = renderWindow();
    if (!window)
        return;
    vtkSmartPointer<vtkWindowToImageFilter> image = vtkSmartPointer<vtkWindowToImageFilter>::New();
    image->SetInput(window);
    image->Modified();
    vtkSmartPointer<vtkPNGWriter> writer = vtkSmartPointer<vtkPNGWriter>::New();
    // This only connects the pipeline; the window is grabbed when Write asks for the data.
    writer->SetInputConnection(image->GetOutputPort());
    const QByteArray name = filename.toUtf8();
    writer->SetFileName(name.constData());
    writer->Write();
}

} // namespace pelko
