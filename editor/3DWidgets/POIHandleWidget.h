#pragma once
// The path-of-insertion marker: a rod with a ring that follows the abutment's insertion direction.

#include "editor/3DWidgets/AbutmentHandleWidget.h"
#include "geometry/vocabulary/Vector3.h"

class vtkAppendPolyData;
class vtkCylinderSource;
class vtkMatrix4x4;
class vtkTransform;
class vtkTransformPolyDataFilter;
class vtkTubeFilter;

namespace brandel
{

// The abutment marker "Abutment.POI" of kind Custom; positions and values are the abutment
// widget's. The VTK members are made at the first geometry request and released by the destructor.
class POIHandleWidget : public AbutmentHandleWidget
{
public:
    POIHandleWidget(Component* component, const std::string& viewName);
    ~POIHandleWidget() override;

    vtkPolyData* getCustomHandleData() override;
    void buildCustomHandle() override;

private:
    vtkCylinderSource* m_cylinder = nullptr;
    vtkTubeFilter* m_ringTube = nullptr;
    vtkAppendPolyData* m_append = nullptr;
    vtkTransformPolyDataFilter* m_transformFilter = nullptr;
    vtkTransform* m_transform = nullptr;
    vtkMatrix4x4* m_matrix = nullptr;
    double m_rodLength = 20.0;
    // Also the ring radius.
    double m_rodRadius = 1.0;
    KTV::Vector3 m_lastDirection;
    int m_resolution = 36;
};

} // namespace brandel
