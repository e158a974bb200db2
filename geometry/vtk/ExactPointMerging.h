#pragma once
// Reading an STL file through vtkSTLReader with its exact point merging done by a hash of the
// coordinates instead of VTK's bucket grid. VTK types are only declared here.

class vtkSTLReader;

namespace KTV
{

// Updates reader (file name and options set by the caller) with merging on, merging exactly
// coincident points through a hash table: the same points in the same order and the same
// triangles as VTK's own merging (vtkMergePoints), in less time. Coordinates compare as floats,
// so 0 and -0 merge and a point with a NaN coordinate never does, as there. The locator stays set
// on the reader (the reader frees its table when the merging ends), so that filters downstream do
// not read the file again. Throws what the reader throws.
void updateMergingExactly(vtkSTLReader& reader);

} // namespace KTV
