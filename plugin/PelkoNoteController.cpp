#include "plugin/PelkoNoteController.h"

#include "plugin/PelkoViewWidget.h"

#include <QMouseEvent>

#include <vtkCaptionActor2D.h>
#include <vtkConeSource.h>
#include <vtkProperty2D.h>
#include <vtkRenderer.h>
#include <vtkSmartPointer.h>
#include <vtkTextProperty.h>
#include <vtkWorldPointPicker.h>

#include <iostream>
#include <string>

namespace pelko
{

PelkoNoteController::PelkoNoteController(PelkoViewWidget* viewWidget, vtkRenderer* renderer)
    : m_viewWidget(viewWidget), m_renderer(renderer)
{
    if (m_viewWidget)
        connect(m_viewWidget, &PelkoViewWidget::mouseEvent, this, &PelkoNoteController::handleMouseEvent);
}

PelkoNoteController::~PelkoNoteController()
{
    // The renderer may already be gone: only the controller's own references are released.
    for (vtkCaptionActor2D* note : m_notes)
        note->Delete();
}

void PelkoNoteController::addNote()
{
    std::cout << "Activating note mode" << std::endl;
    if (m_viewWidget)
        m_viewWidget->setCursor(Qt::CrossCursor);
    m_noteMode = true;
}

void PelkoNoteController::clear()
{
    for (vtkCaptionActor2D* note : m_notes)
    {
        if (m_renderer)
            m_renderer->RemoveActor2D(note);
        note->Delete();
    }
    m_notes.clear();
}

void PelkoNoteController::handleMouseEvent(QMouseEvent* event)
{
    if (!m_noteMode || !event || event->buttons() == Qt::NoButton || !m_renderer || !m_viewWidget)
        return;

    const double x = event->x();
    const double y = m_viewWidget->height() - event->y();
    vtkSmartPointer<vtkWorldPointPicker> picker = vtkSmartPointer<vtkWorldPointPicker>::New();
    picker->Pick(x, y, 0.0, m_renderer);
    double position[3];
    picker->GetPickPosition(position);

    const std::string caption = "Note " + std::to_string(m_notes.size() + 1);
    vtkCaptionActor2D* note = vtkCaptionActor2D::New();
    note->SetCaption(caption.c_str());
    note->SetAttachmentPoint(position);
    note->SetWidth(0.15);
    note->SetHeight(0.05);
    note->ThreeDimensionalLeaderOn();
    vtkSmartPointer<vtkConeSource> cone = vtkSmartPointer<vtkConeSource>::New();
    note->SetLeaderGlyphConnection(cone->GetOutputPort());
    note->SetMaximumLeaderGlyphSize(10);
    note->SetLeaderGlyphSize(5.0);
    note->BorderOn();
    note->GetProperty()->SetColor(0.0, 0.0, 0.0);

    m_renderer->AddActor2D(note);
    m_notes.push_back(note);

    m_viewWidget->setCursor(Qt::ArrowCursor);
    m_noteMode = false;
    emit noteAdded();
}

} // namespace pelko
