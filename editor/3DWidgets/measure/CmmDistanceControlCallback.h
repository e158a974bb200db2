#pragma once
// Forwards the interaction of one end-point handle to its distance control.

#include <vtkCommand.h>

class CmmDistanceControl;

// One per end point (handle number 0 or 1); owned by its control.
class CmmDistanceControlCallback : public vtkCommand
{
public:
    static CmmDistanceControlCallback* New();
    vtkTypeMacro(CmmDistanceControlCallback, vtkCommand);

    void Execute(vtkObject* caller, unsigned long eventId, void* callData) override;

    int HandleNumber = 0;
    CmmDistanceControl* DistanceWidget = nullptr;

protected:
    CmmDistanceControlCallback() = default;
    ~CmmDistanceControlCallback() override = default;

private:
    CmmDistanceControlCallback(const CmmDistanceControlCallback&) = delete;
    void operator=(const CmmDistanceControlCallback&) = delete;
};
