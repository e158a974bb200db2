/*
 * Models the blank as a VTK cylinder passed through a transform filter. The constructor takes the
 * size from the settings, wires the pipeline and builds at once; buildGeometry copies later
 * changes of size or position into the cylinder. setPosition triggers that itself, while the
 * inline size setters leave the call to their user. getOutput brings the pipeline up to date and
 * hands out the filter's result.
 */
#include "editor/tools/CrownBlankComponent.h"

#include "editor/bus/TypeIds.h"
#include "editor/tools/BlankPipeline_p.h"
#include "services/Config.h"

#include <vtkCylinderSource.h>
#include <vtkMatrix4x4.h>
#include <vtkPolyData.h>
#include <vtkSmartPointer.h>
#include <vtkTransform.h>
#include <vtkTransformPolyDataFilter.h>

namespace brandel
{

CrownBlankComponent::CrownBlankComponent(const std::string& name, const CaseId& caseId, int toothNumber,
                                         Component* parent, Component* owner)
    : ToolComponent{name, caseId, toothNumber, parent, owner},
      m_transformFilter(vtkTransformPolyDataFilter::New()), m_transform(vtkTransform::New()),
      m_cylinder(vtkCylinderSource::New()), m_position{0.0, 0.0, 0.0}
{
    m_height = KTV::Config::getDouble("CementedCrown", "BlankHeight");
    m_radius = KTV::Config::getDouble("CementedCrown", "BlankDiameter") / 2.0;
    detail::setUpBlankPipeline(*m_cylinder, *m_transform, *m_transformFilter, m_height, m_radius);
    buildGeometry();
}

CrownBlankComponent::~CrownBlankComponent()
{
    m_transformFilter->Delete();
    m_transform->Delete();
    m_cylinder->Delete();
}

int CrownBlankComponent::getId() const
{
    return -1;
}

bool CrownBlankComponent::isA(int typeId) const
{
    return typeId == KTV::TypeIds::CrownBlankComponent;
}

vtkSmartPointer<vtkPolyData> CrownBlankComponent::getOutput()
{
    m_cylinder->Update();
    m_transformFilter->Update();
    return m_transformFilter->GetOutput();
}

void CrownBlankComponent::buildGeometry()
{
    m_cylinder->SetHeight(m_height);
    m_cylinder->SetRadius(m_radius);
    // VTK centres the cylinder on this point, so adding half the height puts the base at
    // m_position.y: height 18 and y 2 span 2 to 20.
    m_cylinder->SetCenter(m_position.x, m_height / 2.0 + m_position.y, m_position.z);
    m_cylinder->Update();
    m_transformFilter->Update();
}

int CrownBlankComponent::getTypeId() const
{
    return KTV::TypeIds::CrownBlankComponent;
}

void CrownBlankComponent::setPosition(const KTV::Point3& point)
{
    // The cylinder is placed before the transform acts, so the world point goes back through the
    // inverse. A copy is inverted because GetMatrix returns the transform's own matrix.
    auto inverse = vtkSmartPointer<vtkMatrix4x4>::New();
    inverse->DeepCopy(m_transform->GetMatrix());
    inverse->Invert();
    const double world[4] = {point.x, point.y, point.z, 1.0};
    double local[4];
    inverse->MultiplyPoint(world, local);
    m_position = KTV::Point3(local[0], local[1], local[2]);
    buildGeometry();
}

} // namespace brandel
