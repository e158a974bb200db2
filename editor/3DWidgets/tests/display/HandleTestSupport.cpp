/*
 * Aims the shared test camera: it stands opposite the view direction, so looking along (0, 0, -1)
 * puts it at z = 50.
 */
#include "editor/3DWidgets/tests/display/HandleTestSupport.h"

namespace brandel::handletest
{

void HandleSceneTest::lookAlong(double dx, double dy, double dz, double ux, double uy, double uz)
{
    vtkCamera* camera = scene->getRenderer()->GetActiveCamera();
    camera->ParallelProjectionOn();
    camera->SetFocalPoint(0, 0, 0);
    camera->SetPosition(-50 * dx, -50 * dy, -50 * dz);
    camera->SetViewUp(ux, uy, uz);
    // Half the view height in world units: 300 pixels over 10 units gives 30 each.
    camera->SetParallelScale(5);
    scene->getRenderer()->ResetCameraClippingRange(-20, 20, -20, 20, -20, 20);
}

} // namespace brandel::handletest
