#pragma once
// Updates its view when the camera moves, so the label follows.

#include <vtkCommand.h>

namespace brandel
{

class ImplantCylinderView;

class ImplantCylinderViewCallback : public vtkCommand
{
public:
    static ImplantCylinderViewCallback* New();
    vtkTypeMacro(ImplantCylinderViewCallback, vtkCommand);

    // Modified events only.
    void Execute(vtkObject* caller, unsigned long eventId, void* callData) override;

    void setView(ImplantCylinderView* view) { m_view = view; }

protected:
    ImplantCylinderViewCallback() = default;
    ~ImplantCylinderViewCallback() override = default;

private:
    ImplantCylinderView* m_view = nullptr;
};

} // namespace brandel
