/*
 * Feeds the plane of an interactive control to two point placers. Each accepted event first
 * refreshes the one plane object held here, and applyPlane then sets that object as the oblique
 * plane of both placers. The pending flag limits this to a single hand-over; later events only
 * refresh the plane.
 */
#include "editor/3DWidgets/measure/cmmPlaneControlCallback.h"

#include "editor/3DWidgets/measure/CmmPlaneControl.h"

#include <vtkBoundedPlanePointPlacer.h>
#include <vtkObjectFactory.h>
#include <vtkPlane.h>

namespace brandel
{

vtkStandardNewMacro(cmmPlaneControlCallback);

cmmPlaneControlCallback::cmmPlaneControlCallback()
{
    placerType = 0;
    placer1 = nullptr;
    placer2 = nullptr;
    pending = true;
    plane = vtkPlane::New();
}

cmmPlaneControlCallback::~cmmPlaneControlCallback()
{
    plane->Delete();
}

void cmmPlaneControlCallback::Execute(vtkObject* caller, unsigned long, void*)
{
    auto* control = CmmPlaneControl::SafeDownCast(caller);
    if (!control || !placer1 || !placer2 || placerType != 2)
        return;
    // The placers refer to this plane once applied: updating it in place moves their plane.
    control->GetPlane(plane);
    applyPlane();
}

void cmmPlaneControlCallback::applyPlane()
{
    if (!placer1 || !placer2 || !pending)
        return;
    auto* bounded1 = vtkBoundedPlanePointPlacer::SafeDownCast(placer1);
    auto* bounded2 = vtkBoundedPlanePointPlacer::SafeDownCast(placer2);
    // Leaving here keeps pending set, so the next event tries again.
    if (!bounded1 || !bounded2)
        return;
    bounded1->SetObliquePlane(plane);
    bounded2->SetObliquePlane(plane);
    pending = false;
}

} // namespace brandel
