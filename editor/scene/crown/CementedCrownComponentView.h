#pragma once
// The cemented crown: wall-thickness, core-distance and heat maps.

#include "editor/scene/views/ClipComponentView.h"

class vtkPolyDataMapper;

namespace KTV
{
class CementedCrownComp;
} // namespace KTV

namespace brandel
{

class CementedCrownComponentView : public ClipComponentView
{
public:
    CementedCrownComponentView(Component* component, const std::string& name);
    ~CementedCrownComponentView() override;

    void updateColor() override;
    void updateGeometry() override;
    void updateColorMap() override;
    virtual void buildWallThicknessMap();
    virtual void buildCoreDistanceMap();
    virtual void buildThreeBandHeatMap(double red, double green, double yellow);
    virtual void buildGradientHeatMap(double red, double yellow, double green, double cyan, double blue,
                                      double navy);
    virtual void buildHeatMap();
    virtual void updateHeatMap();

private:
    bool m_firstGeometry = true;
    KTV::CementedCrownComp* m_crown = nullptr;
    vtkPolyDataMapper* m_mapper = nullptr;
};

} // namespace brandel
