#pragma once
// Rubber-band zoom that announces the end of the zoom on the command bus.

#include <vtkInteractorStyleRubberBandZoom.h>

namespace brandel
{

class BrandelInteractorStyleZoomSelection : public vtkInteractorStyleRubberBandZoom
{
public:
    static BrandelInteractorStyleZoomSelection* New();
    vtkTypeMacro(BrandelInteractorStyleZoomSelection, vtkInteractorStyleRubberBandZoom);

    // Zooms into the dragged rectangle, then broadcasts "EndInteractionZoomSelection".
    void OnLeftButtonUp() override;

protected:
    BrandelInteractorStyleZoomSelection() = default;
    ~BrandelInteractorStyleZoomSelection() override = default;
};

} // namespace brandel
