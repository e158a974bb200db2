#pragma once
// The scene's cell picker: refuses to pick while the solver runs and falls back to the handle props
// and priority actors when an ordinary pick finds nothing.

#include "editor/scene/vtkCellPickerOptimized.h"

#include <atomic>
#include <vector>

class vtkActor;
class vtkProp;

class HandleWidgetPicker : public vtkCellPickerOptimized
{
public:
    static HandleWidgetPicker* New();
    vtkTypeMacro(HandleWidgetPicker, vtkCellPickerOptimized);

    int Pick(double x, double y, double z, vtkRenderer* renderer) override;
    // Leaves the pick list and joins the handle props.
    void addHandleProp(vtkProp* prop);
    // Empties the handle props and the priority actors and arms the fallback.
    void clearExtraProps();
    void setPriorityActors(const std::vector<vtkActor*>& actors);

    // Process-wide: whether a failed pick may retry among the handle props and priority actors.
    static bool isFallbackArmed();
    static void setFallbackArmed(bool armed);

protected:
    HandleWidgetPicker();
    ~HandleWidgetPicker() override;

private:
    static std::atomic<bool> s_fallbackArmed;

    std::vector<vtkProp*> m_handleProps;
    std::vector<vtkActor*> m_priorityActors;
    std::vector<vtkProp*> m_savedPickList;
};
