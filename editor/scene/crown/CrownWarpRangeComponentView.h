#pragma once
// The circle around the selected morph point of the active tooth's statistical crown, facing the
// camera.

#include "editor/scene/views/ActorComponentView.h"

class vtkPolyDataMapper;

namespace KTV
{
class LSMCrown;
class ToothUnitComp;
} // namespace KTV
class vtkRegularPolygonSource;

namespace brandel
{

class CrownWarpRangeComponent;
class CrownWarpRangeComponentViewCallback;

class CrownWarpRangeComponentView : public ActorComponentView
{
public:
    CrownWarpRangeComponentView(Component* component, const std::string& name);
    ~CrownWarpRangeComponentView() override;

    void update() override;
    // Colour from the settings, outline circle source, mapper; the actor starts hidden.
    virtual void createPipeline();
    // The tooth unit above the view's crown, and that crown's statistical model; null when missing.
    KTV::ToothUnitComp* getToothUnit() const;
    KTV::LSMCrown* getCrownModel() const;

private:
    CrownWarpRangeComponent* m_warpRangeComponent = nullptr;
    vtkRegularPolygonSource* m_circleSource = nullptr;
    vtkPolyDataMapper* m_mapper = nullptr;
    CrownWarpRangeComponentViewCallback* m_cameraCallback = nullptr;
};

} // namespace brandel
