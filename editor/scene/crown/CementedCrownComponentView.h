#pragma once
// The cemented crown: wall-thickness, core-distance and heat maps. A point near several "cemented crown
// wall is too thin" messages takes its distance to the nearest of them.

#include "editor/scene/views/ClipComponentView.h"

class vtkColorTransferFunction;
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
    void showTable(vtkColorTransferFunction* table);
    void actorColor(double rgb[3]);
    void setScalarVisibility(bool on);

    bool m_firstGeometry = true;
    KTV::CementedCrownComp* m_crown = nullptr;
    vtkPolyDataMapper* m_mapper = nullptr;
};

} // namespace brandel
