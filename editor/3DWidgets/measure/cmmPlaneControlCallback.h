#pragma once
// Keeps the end points of a plane-constrained distance on the measurement plane.

#include <vtkCommand.h>

class vtkPlane;
class vtkPointPlacer;

namespace brandel
{

// Observes the plane control's InteractionEvent and copies its plane into both point placers as
// their oblique plane. Owns the plane; the placers are not counted.
class cmmPlaneControlCallback : public vtkCommand
{
public:
    static cmmPlaneControlCallback* New();
    vtkTypeMacro(cmmPlaneControlCallback, vtkCommand);

    void Execute(vtkObject* caller, unsigned long eventId, void* callData) override;
    // Once, while pending: the plane into both placers.
    void applyPlane();

    int placerType = 0;
    vtkPointPlacer* placer1 = nullptr;
    vtkPointPlacer* placer2 = nullptr;
    bool pending = true;
    vtkPlane* plane = nullptr;

protected:
    cmmPlaneControlCallback();
    ~cmmPlaneControlCallback() override;

private:
    cmmPlaneControlCallback(const cmmPlaneControlCallback&) = delete;
    void operator=(const cmmPlaneControlCallback&) = delete;
};

} // namespace brandel
