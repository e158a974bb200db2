#pragma once
// Hands a distance control's end points to the measurement tool on every interaction.

#include <vtkCommand.h>

namespace brandel
{

class CMMTool;

// Observes a distance control's InteractionEvent; the tool is not owned.
class vtkDistanceCallback : public vtkCommand
{
public:
    static vtkDistanceCallback* New();
    vtkTypeMacro(vtkDistanceCallback, vtkCommand);

    void Execute(vtkObject* caller, unsigned long eventId, void* callData) override;

    CMMTool* tool = nullptr;

protected:
    vtkDistanceCallback() = default;
    ~vtkDistanceCallback() override = default;

private:
    vtkDistanceCallback(const vtkDistanceCallback&) = delete;
    void operator=(const vtkDistanceCallback&) = delete;
};

} // namespace brandel
