#pragma once
// VTK's handle widget under a class name of its own.

#include <vtkHandleWidget.h>

// Every behaviour is vtkHandleWidget's; only the type information is its own.
class vtkHandleWidget1 : public vtkHandleWidget
{
public:
    static vtkHandleWidget1* New();
    vtkTypeMacro(vtkHandleWidget1, vtkHandleWidget);

protected:
    vtkHandleWidget1() = default;
    ~vtkHandleWidget1() override = default;

private:
    vtkHandleWidget1(const vtkHandleWidget1&) = delete;
    void operator=(const vtkHandleWidget1&) = delete;
};
