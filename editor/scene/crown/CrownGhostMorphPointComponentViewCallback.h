/*
 * A VTK command that links the interactor to one ghost view. It holds a plain pointer, so the view
 * must clear it before it goes.
 */
#pragma once
// Dispatches the render-window interactor's events to the ghost morph-point view.

#include <vtkCommand.h>

namespace brandel
{

class CrownGhostMorphPointComponentView;

class CrownGhostMorphPointComponentViewCallback : public vtkCommand
{
public:
    static CrownGhostMorphPointComponentViewCallback* New();
    vtkTypeMacro(CrownGhostMorphPointComponentViewCallback, vtkCommand);

    void Execute(vtkObject* caller, unsigned long eventId, void* callData) override;

    void setView(CrownGhostMorphPointComponentView* view) { m_view = view; }

protected:
    // Protected because VTK counts references: make it with New() and release it with Delete().
    CrownGhostMorphPointComponentViewCallback() = default;
    ~CrownGhostMorphPointComponentViewCallback() override = default;

private:
    CrownGhostMorphPointComponentView* m_view = nullptr;
};

} // namespace brandel
