#pragma once
// The handle representation of the tooth-part handles: hovering and highlighting go through a hit
// actor chosen by the creator.

#include "editor/scene/vtkPolygonalHandleRepresentation3D1.h"

class ToothPartHandleRepresentation : public vtkPolygonalHandleRepresentation3D1
{
public:
    static ToothPartHandleRepresentation* New();
    vtkTypeMacro(ToothPartHandleRepresentation, vtkPolygonalHandleRepresentation3D1);

    int ComputeInteractionState(int x, int y, int modify) override;
    void Highlight(int highlight) override;

    vtkActor* GetHitActor() const { return m_hitActor; }
    void SetHitActor(vtkActor* actor) { m_hitActor = actor; }

protected:
    ToothPartHandleRepresentation() = default;
    ~ToothPartHandleRepresentation() override = default;

private:
    vtkActor* m_hitActor = nullptr;
};
