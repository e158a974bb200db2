#include "editor/scene/vtkCellPickerOptimized.h"

#include "services/Pending.h"

#include <vtkObjectFactory.h>

vtkStandardNewMacro(vtkCellPickerOptimized);

vtkCellPickerOptimized::vtkCellPickerOptimized() = default;

vtkCellPickerOptimized::~vtkCellPickerOptimized() = default;

int vtkCellPickerOptimized::Pick(double, double, double, vtkRenderer*)
{
    return KTV_PENDING();
}
