#pragma once
// Numbered note labels ("Note 1", "Note 2", ...) pinned onto the main 3D scene: addNote arms note
// mode, the next mouse event with a button places one label at the picked point. Made by the main
// window when the case data is first ready; GUI thread only.

#include <QObject>

#include <list>

class QMouseEvent;
class vtkCaptionActor2D;
class vtkRenderer;

namespace pelko
{

class PelkoViewWidget;

class PelkoNoteController : public QObject
{
    Q_OBJECT

public:
    // Neither pointer is owned; connects the widget's mouseEvent to handleMouseEvent.
    PelkoNoteController(PelkoViewWidget* viewWidget, vtkRenderer* renderer);
    ~PelkoNoteController() override;

signals:
    void noteAdded();

public slots:
    void addNote();
    // Removes every note; numbering starts at 1 again.
    void clear();

protected slots:
    void handleMouseEvent(QMouseEvent* event);

private:
    PelkoViewWidget* m_viewWidget = nullptr;
    vtkRenderer* m_renderer = nullptr;
    bool m_noteMode = false;
    std::list<vtkCaptionActor2D*> m_notes;
};

} // namespace pelko
