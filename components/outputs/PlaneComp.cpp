/*
 * Shows a rectangle made by a vtkPlaneSource, which place lays out and distance commands slide
 * along its normal. The source holds the geometry, while the component keeps its own copy of the
 * normal and the last distance applied. getOutput brings the source up to date before handing out
 * its data.
 */
#include "components/outputs/PlaneComp.h"

#include "components/commands/update/ChangeDistanceCmd.h"
#include "editor/bus/TypeIds.h"

#include <vtkPlaneSource.h>
#include <vtkPolyData.h>
#include <vtkSmartPointer.h>

namespace KTV
{

namespace
{

// The command that turns the plane's normal around.
constexpr int kFlipNormalCmd = 9308;

} // namespace

// The VTK source of the shape.
struct PlaneComp::Impl
{
    vtkSmartPointer<vtkPlaneSource> source = vtkSmartPointer<vtkPlaneSource>::New();
};

PlaneComp::PlaneComp(const std::string& name, const brandel::CaseId& caseId, int tooth)
    : brandel::ZPRComponent(name, caseId, tooth, nullptr), m_impl(std::make_unique<Impl>())
{
    m_impl->source->SetXResolution(2);
    m_impl->source->SetYResolution(2);
    // The source is passed as a raw address, which holds no reference; m_impl keeps it alive until
    // the component is destroyed.
    addInput(reinterpret_cast<std::intptr_t>(m_impl->source.GetPointer()));
    m_impl->source->GetNormal(m_normal);
}

PlaneComp::~PlaneComp() = default;

int PlaneComp::getTypeId() const
{
    return TypeIds::PlaneComp;
}

bool PlaneComp::isA(int typeId) const
{
    return typeId == TypeIds::PlaneComp;
}

int PlaneComp::getId() const
{
    return getToothNumber();
}

vtkSmartPointer<vtkPolyData> PlaneComp::getOutput()
{
    m_impl->source->Update();
    return m_impl->source->GetOutput();
}

void PlaneComp::handleEvent(Command& command)
{
    if (command.typeId() == TypeIds::ChangeDistanceCmd)
    {
        const double distance = static_cast<ChangeDistanceCmd&>(command).getDistance();
        // Distances are absolute, so only the difference from the last one is pushed: going from 0
        // to 2 pushes -2, then from 2 to 5 pushes -3, and a repeated distance moves nothing.
        m_impl->source->Push(m_offset - distance);
        m_offset = distance;
    }
    else if (command.typeId() == kFlipNormalCmd)
    {
        // Only the stored copy turns; the source's normal, which Push follows, stays as it was.
        for (double& component : m_normal)
            component = -component;
        updateGeometry();
    }
    else
    {
        brandel::ZPRComponent::handleEvent(command);
    }
}

void PlaneComp::place(const Point3& centre, const Vector3& firstAxis, const Vector3& secondAxis, double width,
                      double height)
{
    // Going back half of both extents from the centre gives a corner. Centre 0, axes x and y,
    // width 4 and height 2 give the origin (-2, -1, 0), then point 1 (2, -1, 0) and point 2 (-2,
    // 1, 0).
    const Point3 origin(centre.x - 0.5 * (width * firstAxis.x + height * secondAxis.x),
                        centre.y - 0.5 * (width * firstAxis.y + height * secondAxis.y),
                        centre.z - 0.5 * (width * firstAxis.z + height * secondAxis.z));
    m_impl->source->SetOrigin(origin.x, origin.y, origin.z);
    m_impl->source->SetPoint1(origin.x + width * firstAxis.x, origin.y + width * firstAxis.y,
                              origin.z + width * firstAxis.z);
    m_impl->source->SetPoint2(origin.x + height * secondAxis.x, origin.y + height * secondAxis.y,
                              origin.z + height * secondAxis.z);
    // VTK takes the normal from the cross product of the first edge and the second, so swapping
    // the axes reverses it. Reading it again here overwrites an earlier flip.
    m_impl->source->GetNormal(m_normal);
}

const double* PlaneComp::getCenter() const
{
    return m_impl->source->GetCenter();
}

} // namespace KTV
