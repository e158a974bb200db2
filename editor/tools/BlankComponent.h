#pragma once
// The milling blank of a tooth: a cylinder sized from the blank record.

#include "editor/model/ToolComponent.h"

#include <string>

class vtkCylinderSource;
class vtkTransform;
class vtkTransformPolyDataFilter;

namespace brandel
{

// Owns and deletes its three VTK objects; the pipeline is built once by the constructor.
class BlankComponent : public ToolComponent
{
public:
    BlankComponent(const std::string& name, const CaseId& caseId, int toothNumber, Component* parent);
    ~BlankComponent() override;

    // -1.
    int getId() const override;
    // Resizes the cylinder from the blank record.
    void dbselect(KTV::Command& command) override;
    // Updates the cylinder and the transform filter; the filter's output (no buildGeometry).
    vtkSmartPointer<vtkPolyData> getOutput() override;

private:
    vtkTransformPolyDataFilter* m_transformFilter = nullptr;
    vtkTransform* m_transform = nullptr;
    vtkCylinderSource* m_cylinder = nullptr;
    double m_height = 12.0;
    double m_diameter = 6.0;
};

} // namespace brandel
