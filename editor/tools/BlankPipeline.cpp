/*
 * Wires a cylinder, a transform and a transform filter into one VTK pipeline whose output, once
 * updated, is the turned cylinder.
 */
#include "editor/tools/BlankPipeline_p.h"

#include "services/Config.h"

#include <vtkCylinderSource.h>
#include <vtkTransform.h>
#include <vtkTransformPolyDataFilter.h>

namespace brandel
{

void detail::setUpBlankPipeline(vtkCylinderSource& cylinder, vtkTransform& transform,
                                vtkTransformPolyDataFilter& filter, double height, double radius)
{
    cylinder.SetHeight(height);
    cylinder.SetRadius(radius);
    cylinder.SetResolution(KTV::Config::getInt("Blank", "Resolution"));
    cylinder.CappingOff();
    transform.Scale(1.0, 1.0, 1.0);
    // Concatenates onto what the transform already holds, so it needs a fresh one: a second call
    // would turn the cylinder back.
    transform.RotateWXYZ(180.0, 1.0, 0.0, 0.0);
    filter.SetTransform(&transform);
    filter.SetInputConnection(cylinder.GetOutputPort());
}

} // namespace brandel
