#pragma once
// Repositions its constraint message when the camera moves.

#include <vtkCommand.h>

namespace brandel
{

class ConstraintMessageComponentView;

class ConstraintMessageComponentViewCallback : public vtkCommand
{
public:
    static ConstraintMessageComponentViewCallback* New();
    vtkTypeMacro(ConstraintMessageComponentViewCallback, vtkCommand);

    // Modified events only: the view's reposition.
    void Execute(vtkObject* caller, unsigned long eventId, void* callData) override;

    void setView(ConstraintMessageComponentView* view) { m_view = view; }

protected:
    ConstraintMessageComponentViewCallback() = default;
    ~ConstraintMessageComponentViewCallback() override = default;

private:
    ConstraintMessageComponentView* m_view = nullptr;
};

} // namespace brandel
