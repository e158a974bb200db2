#include "editor/scene/vtkPropPickerOptimized.h"

#include "services/Pending.h"

#include <vtkObjectFactory.h>

vtkStandardNewMacro(vtkPropPickerOptimized);

vtkPropPickerOptimized::vtkPropPickerOptimized() = default;

vtkPropPickerOptimized::~vtkPropPickerOptimized() = default;

int vtkPropPickerOptimized::Pick(double, double, double, vtkRenderer*)
{
    return KTV_PENDING();
}

int vtkPropPickerOptimized::Pick(double[3], vtkRenderer*)
{
    return KTV_PENDING();
}

int vtkPropPickerOptimized::PickProp(double, double, vtkRenderer*, vtkPropCollection*)
{
    return KTV_PENDING();
}

int vtkPropPickerOptimized::PickProp(double, double, vtkRenderer*)
{
    return KTV_PENDING();
}

void vtkPropPickerOptimized::clearCache()
{
    KTV_PENDING();
}
