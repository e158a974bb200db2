#include "editor/scene/HandleWidgetPicker.h"

#include "services/Pending.h"

#include <vtkObjectFactory.h>

vtkStandardNewMacro(HandleWidgetPicker);

std::atomic<bool> HandleWidgetPicker::s_fallbackArmed{true};

HandleWidgetPicker::HandleWidgetPicker()
{
    KTV_PENDING();
}

HandleWidgetPicker::~HandleWidgetPicker() = default;

int HandleWidgetPicker::Pick(double, double, double, vtkRenderer*)
{
    return KTV_PENDING();
}

void HandleWidgetPicker::addHandleProp(vtkProp*)
{
    KTV_PENDING();
}

void HandleWidgetPicker::clearExtraProps()
{
    KTV_PENDING();
}

void HandleWidgetPicker::setPriorityActors(const std::vector<vtkActor*>&)
{
    KTV_PENDING();
}

bool HandleWidgetPicker::isFallbackArmed()
{
    return KTV_PENDING();
}

void HandleWidgetPicker::setFallbackArmed(bool)
{
    KTV_PENDING();
}
