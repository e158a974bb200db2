#pragma once
// Updates its view when the camera moves, so the label follows.

#include <vtkCommand.h>

namespace brandel
{

class ImplantToolComponentView;

class ImplantToolComponentViewCallback : public vtkCommand
{
public:
    static ImplantToolComponentViewCallback* New();
    vtkTypeMacro(ImplantToolComponentViewCallback, vtkCommand);

    // Modified events only.
    void Execute(vtkObject* caller, unsigned long eventId, void* callData) override;

    void setView(ImplantToolComponentView* view) { m_view = view; }

protected:
    ImplantToolComponentViewCallback() = default;
    ~ImplantToolComponentViewCallback() override = default;

private:
    ImplantToolComponentView* m_view = nullptr;
};

} // namespace brandel
