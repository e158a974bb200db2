/*
 * Saves repeated cell picks by returning the last result while the position has barely moved and
 * the renderer is the same.
 */
#include "editor/scene/vtkCellPickerOptimized.h"

#include <vtkObjectFactory.h>

vtkStandardNewMacro(vtkCellPickerOptimized);

vtkCellPickerOptimized::vtkCellPickerOptimized() = default;

vtkCellPickerOptimized::~vtkCellPickerOptimized() = default;

int vtkCellPickerOptimized::Pick(double x, double y, double z, vtkRenderer* renderer)
{
    const double dx = x - m_lastX;
    const double dy = y - m_lastY;
    const double dz = z - m_lastZ;
    // The limit is on the squared distance: a move of 0.3 gives 0.09 and reuses the result, 0.4
    // gives 0.16 and picks anew. Distance is measured from the last real pick, so small steps add
    // up.
    if (dx * dx + dy * dy + dz * dz <= 0.1 && renderer == m_lastRenderer)
        return m_lastResult;
    m_lastResult = vtkCellPicker::Pick(x, y, z, renderer);
    m_lastX = x;
    m_lastY = y;
    m_lastZ = z;
    m_lastRenderer = renderer;
    return m_lastResult;
}
