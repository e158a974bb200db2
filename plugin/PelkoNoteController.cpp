#include "plugin/PelkoNoteController.h"

#include "services/Pending.h"

namespace pelko
{

PelkoNoteController::PelkoNoteController(PelkoViewWidget* viewWidget, vtkRenderer* renderer)
    : m_viewWidget(viewWidget), m_renderer(renderer)
{
    KTV_PENDING();
}

PelkoNoteController::~PelkoNoteController() = default;

void PelkoNoteController::addNote()
{
    KTV_PENDING();
}

void PelkoNoteController::clear()
{
    KTV_PENDING();
}

void PelkoNoteController::handleMouseEvent(QMouseEvent*)
{
    KTV_PENDING();
}

} // namespace pelko
