#pragma once
// Updates its view when the camera moves, so the label follows.

#include <vtkCommand.h>

namespace brandel
{

class ImplantConnectorCompView;

class ImplantConnectorCompViewCallback : public vtkCommand
{
public:
    static ImplantConnectorCompViewCallback* New();
    vtkTypeMacro(ImplantConnectorCompViewCallback, vtkCommand);

    // Modified events only.
    void Execute(vtkObject* caller, unsigned long eventId, void* callData) override;

    void setView(ImplantConnectorCompView* view) { m_view = view; }

protected:
    ImplantConnectorCompViewCallback() = default;
    ~ImplantConnectorCompViewCallback() override = default;

private:
    ImplantConnectorCompView* m_view = nullptr;
};

} // namespace brandel
