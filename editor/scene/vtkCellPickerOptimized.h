#pragma once
// A cell picker that answers a repeated pick at (almost) the same position from its cache.

#include <vtkCellPicker.h>

class vtkCellPickerOptimized : public vtkCellPicker
{
public:
    static vtkCellPickerOptimized* New();
    vtkTypeMacro(vtkCellPickerOptimized, vtkCellPicker);

    // The cached result when the position is within 0.1 (squared distance) of the last one in the
    // same renderer; otherwise a real pick, cached.
    int Pick(double x, double y, double z, vtkRenderer* renderer) override;

protected:
    vtkCellPickerOptimized();
    ~vtkCellPickerOptimized() override;

private:
    double m_lastX = 0;
    double m_lastY = 0;
    double m_lastZ = 0;
    int m_lastResult = 0;
    vtkRenderer* m_lastRenderer = nullptr;
};
