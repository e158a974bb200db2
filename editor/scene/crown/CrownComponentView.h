#pragma once
// The crown: its colour by state and the active tooth, and its heat, texture-height and articulator maps.

#include "editor/scene/views/ClipComponentView.h"

class vtkPolyDataMapper;

namespace KTV
{
class CrownComp;
} // namespace KTV

namespace brandel
{

class CrownComponentView : public ClipComponentView
{
public:
    CrownComponentView(Component* component, const std::string& name);
    ~CrownComponentView() override;

    void update() override;
    void updateColor() override;
    void updateGeometry() override;
    void updateColorMap() override;
    // Red, green and yellow thresholds over the actor's current colour.
    virtual void buildThreeBandHeatMap(double red, double green, double yellow);
    virtual void buildGradientHeatMap(double red, double yellow, double green, double cyan, double blue,
                                      double navy);
    virtual void buildTextureHeightMap();
    virtual void buildArticulatorMap(bool upper, bool useBase);
    virtual void updateHeatMap();
    virtual void updateArticulatorMap();

private:
    KTV::CrownComp* m_crown = nullptr;
    vtkPolyDataMapper* m_mapper = nullptr;
};

} // namespace brandel
