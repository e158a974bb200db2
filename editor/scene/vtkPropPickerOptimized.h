#pragma once
// A prop picker that caches picks restricted to a collection.

#include <vtkPropPicker.h>

class vtkPropCollection;

class vtkPropPickerOptimized : public vtkPropPicker
{
public:
    static vtkPropPickerOptimized* New();
    vtkTypeMacro(vtkPropPickerOptimized, vtkPropPicker);

    // From the pick list when picking from the list is on.
    int Pick(double x, double y, double z, vtkRenderer* renderer) override;
    int Pick(double point[3], vtkRenderer* renderer);
    // Among the collection's props only, for this call.
    int PickProp(double x, double y, vtkRenderer* renderer, vtkPropCollection* collection);
    // Cached when a pick-from collection is set and nothing changed since the last pick.
    int PickProp(double x, double y, vtkRenderer* renderer);
    // Zeroes the cache.
    void clearCache();

protected:
    vtkPropPickerOptimized();
    ~vtkPropPickerOptimized() override;

private:
    double m_lastX = 0;
    double m_lastY = 0;
    double m_lastZ = 0;
    int m_lastResult = 0;
    vtkRenderer* m_lastRenderer = nullptr;
    int m_lastItemCount = 0;
};
