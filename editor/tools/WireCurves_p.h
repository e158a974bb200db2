#pragma once
// The wire curves of a base surface model as polylines (private to editor/tools).

class vtkPolyData;

namespace KTV
{
class BaseSurface;
}

namespace brandel::detail
{

// Brings the model up to date, then appends every polyline of its first and then its second list of
// wire curves to output.
void appendWireCurves(KTV::BaseSurface& model, vtkPolyData* output);

} // namespace brandel::detail
