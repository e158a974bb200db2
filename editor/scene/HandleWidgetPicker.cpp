/*
 * Picks in two stages: an ordinary pick, then, while a process-wide flag is armed, one retry
 * restricted to the handle props and priority actors. A hit in either stage disarms the flag, and
 * it stays so until something arms it again, as clearExtraProps or a new picker does. The ordinary
 * pick list is put back after a retry.
 */
#include "editor/scene/HandleWidgetPicker.h"

#include "editor/bus/DesignFlags.h"

#include <vtkActor.h>
#include <vtkObjectFactory.h>
#include <vtkProp.h>
#include <vtkPropCollection.h>

vtkStandardNewMacro(HandleWidgetPicker);

std::atomic<bool> HandleWidgetPicker::s_fallbackArmed{true};

HandleWidgetPicker::HandleWidgetPicker()
{
    s_fallbackArmed = true;
}

HandleWidgetPicker::~HandleWidgetPicker() = default;

int HandleWidgetPicker::Pick(double x, double y, double z, vtkRenderer* renderer)
{
    // The solver's thread sets the flag; a pick meanwhile would read half-solved geometry.
    if (KTV::globalSolverRunning.load())
        return 0;
    int result = vtkCellPickerOptimized::Pick(x, y, z, renderer);
    if (result != 0 || !s_fallbackArmed)
    {
        s_fallbackArmed = false;
        return result;
    }
    // Nothing to retry among: the retry would miss as well and leave the fallback armed.
    if (m_handleProps.empty() && m_priorityActors.empty())
        return 0;
    // The collection is about to be emptied, so its props are noted as plain pointers, which hold
    // no reference.
    m_savedPickList.clear();
    vtkPropCollection* list = GetPickList();
    list->InitTraversal();
    while (vtkProp* prop = list->GetNextProp())
        m_savedPickList.push_back(prop);
    InitializePickList();
    for (vtkProp* prop : m_handleProps)
        AddPickList(prop);
    for (vtkActor* actor : m_priorityActors)
        AddPickList(actor);
    // Called on vtkCellPicker directly, so the retry bypasses vtkCellPickerOptimized::Pick.
    result = vtkCellPicker::Pick(x, y, z, renderer);
    // A miss leaves the flag armed, so the next failed pick retries again.
    s_fallbackArmed = result == 0;
    InitializePickList();
    for (vtkProp* prop : m_savedPickList)
        AddPickList(prop);
    return result;
}

void HandleWidgetPicker::addHandleProp(vtkProp* prop)
{
    if (GetPickList()->IsItemPresent(prop))
        DeletePickList(prop);
    m_handleProps.push_back(prop);
}

void HandleWidgetPicker::clearExtraProps()
{
    m_handleProps.clear();
    m_priorityActors.clear();
    s_fallbackArmed = true;
}

void HandleWidgetPicker::setPriorityActors(const std::vector<vtkActor*>& actors)
{
    m_priorityActors = actors;
}

bool HandleWidgetPicker::isFallbackArmed()
{
    return s_fallbackArmed.load();
}

void HandleWidgetPicker::setFallbackArmed(bool armed)
{
    s_fallbackArmed = armed;
}
