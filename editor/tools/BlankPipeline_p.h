#pragma once
// The cylinder pipeline both milling blanks share (private to editor/tools).

class vtkCylinderSource;
class vtkTransform;
class vtkTransformPolyDataFilter;

namespace brandel::detail
{

// Cylinder of the height and radius, resolution "*Blank*Resolution" (64 when missing; the source
// clamps it to 2..512), uncapped; the transform scales by 1 and turns 180 degrees about x; the filter
// applies it to the cylinder.
void setUpBlankPipeline(vtkCylinderSource& cylinder, vtkTransform& transform,
                        vtkTransformPolyDataFilter& filter, double height, double radius);

} // namespace brandel::detail
