/*
 * Runs prop picks and answers a repeated one from memory when it is restricted to a collection.
 * Pick hands the pick list to the four-argument PickProp, which sets PickFromProps around the call
 * to the three-argument one, where the cache sits. Unrestricted picks go straight to VTK.
 */
#include "editor/scene/vtkPropPickerOptimized.h"

#include <vtkObjectFactory.h>
#include <vtkPropCollection.h>

vtkStandardNewMacro(vtkPropPickerOptimized);

vtkPropPickerOptimized::vtkPropPickerOptimized() = default;

vtkPropPickerOptimized::~vtkPropPickerOptimized() = default;

int vtkPropPickerOptimized::Pick(double x, double y, double z, vtkRenderer* renderer)
{
    (void)z;
    if (PickFromList)
        return PickProp(x, y, renderer, PickList);
    return PickProp(x, y, renderer);
}

int vtkPropPickerOptimized::Pick(double point[3], vtkRenderer* renderer)
{
    return Pick(point[0], point[1], point[2], renderer);
}

int vtkPropPickerOptimized::PickProp(double x, double y, vtkRenderer* renderer, vtkPropCollection* collection)
{
    PickFromProps = collection;
    const int result = PickProp(x, y, renderer);
    // Reset so that a later plain pick is not restricted to this collection.
    PickFromProps = nullptr;
    return result;
}

int vtkPropPickerOptimized::PickProp(double x, double y, vtkRenderer* renderer)
{
    if (!PickFromProps)
        return vtkPropPicker::PickProp(x, y, renderer);
    const int count = PickFromProps->GetNumberOfItems();
    const double dx = x - m_lastX;
    const double dy = y - m_lastY;
    // The limit is a squared distance: a shift of 0.3 gives 0.09 and is answered from the cache, a
    // whole pixel is not.
    if (dx * dx + dy * dy <= 0.1 && renderer == m_lastRenderer && count == m_lastItemCount)
        return m_lastResult;
    m_lastResult = vtkPropPicker::PickProp(x, y, renderer);
    m_lastX = x;
    m_lastY = y;
    m_lastZ = 0;
    m_lastRenderer = renderer;
    m_lastItemCount = count;
    return m_lastResult;
}

void vtkPropPickerOptimized::clearCache()
{
    m_lastX = 0;
    m_lastY = 0;
    m_lastZ = 0;
    m_lastResult = 0;
    m_lastRenderer = nullptr;
    m_lastItemCount = 0;
}
