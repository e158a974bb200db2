#pragma once
// The milling blank of a cemented crown, sized by the crown and the settings.

#include "editor/model/ToolComponent.h"
#include "geometry/vocabulary/Point3.h"

#include <string>

class vtkCylinderSource;
class vtkTransform;
class vtkTransformPolyDataFilter;

namespace brandel
{

// The owner crown writes height and radius. Owns and deletes its three VTK objects.
class CrownBlankComponent : public ToolComponent
{
public:
    // Reads "*CementedCrown*BlankHeight" and "*CementedCrown*BlankDiameter", then builds.
    CrownBlankComponent(const std::string& name, const CaseId& caseId, int toothNumber, Component* parent,
                        Component* owner);
    ~CrownBlankComponent() override;

    // -1.
    int getId() const override;
    // Its own type identifier only.
    bool isA(int typeId) const override;
    // Updates the cylinder and the transform filter; the filter's output (no buildGeometry).
    vtkSmartPointer<vtkPolyData> getOutput() override;
    // Applies height, radius and position to the cylinder and updates the pipeline.
    void buildGeometry() override;
    virtual int getTypeId() const;

    // Stores the world point in the blank's frame and rebuilds.
    void setPosition(const KTV::Point3& point);
    // Blank size (mm) as the owner crown fits it; buildGeometry applies it.
    void setRadius(double radius) { m_radius = radius; }
    void setHeight(double height) { m_height = height; }
    double getRadius() const { return m_radius; }
    double getHeight() const { return m_height; }

private:
    vtkTransformPolyDataFilter* m_transformFilter = nullptr;
    vtkTransform* m_transform = nullptr;
    vtkCylinderSource* m_cylinder = nullptr;
    double m_height = 18.0;
    double m_radius = 6.0;
    KTV::Point3 m_position;
};

} // namespace brandel
