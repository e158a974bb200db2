/*
 * Raises a flag around the base class's handling of a 3D-mouse motion, so code called during that
 * handling can see it.
 */
#include "editor/scene/BrandelTDxInteractorStyleCamera.h"

#include <vtkObjectFactory.h>

namespace brandel
{

vtkStandardNewMacro(BrandelTDxInteractorStyleCamera);

void BrandelTDxInteractorStyleCamera::OnMotionEvent(vtkTDxMotionEventInfo* motionInfo)
{
    m_moving = true;
    vtkTDxInteractorStyleCamera::OnMotionEvent(motionInfo);
    m_moving = false;
}

} // namespace brandel
