/*
 * Reads both end points of a distance control in world coordinates on each event and passes them
 * to the tool as one segment, together with the control's WidgetIndex.
 */
#include "editor/3DWidgets/measure/vtkDistanceCallback.h"

#include "editor/3DWidgets/measure/CMMTool.h"
#include "editor/3DWidgets/measure/CmmDistanceControl.h"
#include "editor/3DWidgets/measure/CmmDistanceRepresentation.h"
#include "geometry/vocabulary/LineSegment.h"

#include <vtkObjectFactory.h>

namespace brandel
{

vtkStandardNewMacro(vtkDistanceCallback);

void vtkDistanceCallback::Execute(vtkObject* caller, unsigned long, void*)
{
    auto* control = CmmDistanceControl::SafeDownCast(caller);
    if (!control)
        return;
    // Must come before GetRepresentation, whose result is used at once; the static cast relies on
    // it being a CmmDistanceRepresentation.
    control->CreateDefaultRepresentation();
    auto* rep = static_cast<CmmDistanceRepresentation*>(control->GetRepresentation());
    double p1[3];
    double p2[3];
    rep->GetPoint1WorldPosition(p1);
    rep->GetPoint2WorldPosition(p2);
    KTV::LineSegment segment(KTV::Point3(p1[0], p1[1], p1[2]), KTV::Point3(p2[0], p2[1], p2[2]));
    if (tool)
        tool->checkNodeChanged(segment, control->WidgetIndex);
}

} // namespace brandel
