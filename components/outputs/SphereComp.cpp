/*
 * Wraps a VTK sphere source as a component. Radius and centre live in the members, and getOutput
 * copies them into the source, runs it and publishes the mesh.
 */
#include "components/outputs/SphereComp.h"

#include "editor/bus/TypeIds.h"
#include "services/names/ComponentNames.h"

#include <vtkPolyData.h>
#include <vtkSmartPointer.h>
#include <vtkSphereSource.h>

namespace KTV
{

// The VTK source of the shape.
struct SphereComp::Impl
{
    vtkSmartPointer<vtkSphereSource> source = vtkSmartPointer<vtkSphereSource>::New();
};

SphereComp::SphereComp(const brandel::CaseId& caseId, int tooth, double radius, const Point3& centre)
    : SphereComp(std::string(brandel::kSphere), caseId, tooth, radius, centre)
{
}

SphereComp::SphereComp(const std::string& name, const brandel::CaseId& caseId, int tooth, double radius,
                       const Point3& centre)
    : brandel::ZPRComponent(name, caseId, tooth, nullptr), m_radius(radius), m_centre(centre),
      m_impl(std::make_unique<Impl>())
{
    m_impl->source->SetRadius(m_radius);
    m_impl->source->SetCenter(m_centre.x, m_centre.y, m_centre.z);
}

// Defined here, where Impl is complete, because the unique_ptr member needs the full type to
// delete it.
SphereComp::~SphereComp() = default;

int SphereComp::getTypeId() const
{
    return TypeIds::SphereComp;
}

bool SphereComp::isA(int typeId) const
{
    return typeId == TypeIds::SphereComp;
}

int SphereComp::getId() const
{
    return getToothNumber();
}

vtkSmartPointer<vtkPolyData> SphereComp::getOutput()
{
    // setCentre changes just the member, so without this copy a moved sphere would keep its old
    // place.
    m_impl->source->SetRadius(m_radius);
    m_impl->source->SetCenter(m_centre.x, m_centre.y, m_centre.z);
    m_impl->source->Update();
    // This is the source's own output object: a later call updates a mesh returned earlier.
    vtkSmartPointer<vtkPolyData> output = m_impl->source->GetOutput();
    setOutput(output);
    return output;
}

} // namespace KTV
