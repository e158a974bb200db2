/*
 * Builds a screw head as a surface about the y axis: a cylindrical wall, an optional chamfer and a
 * flat fan over the lower end. dbselect copies the sizes from the owning abutment, and getOutput
 * turns them into rings, joins the rings with ruled surfaces and appends the pieces. The result is
 * kept after the first build, so dbselect has to run before the first getOutput for its sizes to
 * show.
 */
#include "editor/tools/ScrewHeadComponent.h"

#include "components/abutments/AbutmentComp.h"

#include <vtkAppendPolyData.h>
#include <vtkCellArray.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkRuledSurfaceFilter.h>
#include <vtkSmartPointer.h>

#include <cmath>

namespace brandel
{

namespace
{

// k + 1 points of the circle of radius r at height y (the last repeats the first).
std::vector<KTV::Point3> screwRing(double r, double y, int k)
{
    std::vector<KTV::Point3> ring;
    for (int i = 0; i <= k; ++i)
    {
        const double a = i * 2.0 * M_PI / k;
        ring.emplace_back(r * std::cos(a), y, r * std::sin(a));
    }
    return ring;
}

// The two rings as polylines of one polydata.
vtkSmartPointer<vtkPolyData> ringPair(const std::vector<KTV::Point3>& first,
                                      const std::vector<KTV::Point3>& second)
{
    auto points = vtkSmartPointer<vtkPoints>::New();
    auto lines = vtkSmartPointer<vtkCellArray>::New();
    for (const auto* ring : {&first, &second})
    {
        lines->InsertNextCell(vtkIdType(ring->size()));
        for (const KTV::Point3& p : *ring)
            lines->InsertCellPoint(points->InsertNextPoint(p.x, p.y, p.z));
    }
    auto data = vtkSmartPointer<vtkPolyData>::New();
    data->SetPoints(points);
    data->SetLines(lines);
    return data;
}

// Returns a filter holding one reference that the caller must give up with Delete. The filter
// keeps its own reference to the ring pair, so the local smart pointer may go.
vtkRuledSurfaceFilter* ruledSurface(const std::vector<KTV::Point3>& first,
                                    const std::vector<KTV::Point3>& second)
{
    vtkRuledSurfaceFilter* filter = vtkRuledSurfaceFilter::New();
    filter->SetRuledMode(VTK_RULED_MODE_POINT_WALK);
    filter->CloseSurfaceOn();
    filter->SetInputData(ringPair(first, second));
    return filter;
}

} // namespace

ScrewHeadComponent::ScrewHeadComponent(const std::string& name, const CaseId& caseId, int toothNumber,
                                       Component* parent, Component* owner)
    : ToolComponent{name, caseId, toothNumber, parent, owner}
{
    m_screwData.screwId = 0;
    m_screwData.headDia = 0.0;
    m_screwData.headHeight = 0.0;
    m_screwData.chamferHeight = 0.0;
    m_screwData.chamferAngle = 0.0;
    // With no output set, the first getOutput call builds the surface.
    setOutput(nullptr);
}

ScrewHeadComponent::~ScrewHeadComponent()
{
    // A pointer is still null if nothing was built, and m_ruledSurface2 also when the head has no
    // chamfer, hence the test before each Delete.
    for (vtkObject* object :
         std::initializer_list<vtkObject*>{m_ruledSurface1, m_ruledSurface2, m_append, m_cap})
        if (object)
            object->Delete();
}

int ScrewHeadComponent::getId() const
{
    return -1;
}

void ScrewHeadComponent::dbselect(KTV::Command&)
{
    auto* abutment = dynamic_cast<KTV::AbutmentComp*>(getOwnerComponent());
    if (!abutment)
        return;
    m_screwData = abutment->getScrewData();
    m_counterboreHeight = abutment->getInterfaceParameters().cboreHeight;
}

vtkSmartPointer<vtkPolyData> ScrewHeadComponent::getOutput()
{
    // Besides saving work, this return keeps a second build from overwriting the raw pointers and
    // losing the objects they own.
    if (ZPRComponent::getOutput())
        return ZPRComponent::getOutput();
    const double r = m_screwData.headDia / 2.0;
    const double c = m_counterboreHeight;
    const double h = m_screwData.headHeight;
    const double ch = m_screwData.chamferHeight;
    const double ca = m_screwData.chamferAngle;
    const int k = m_segmentCount;

    // With diameter 4, counterbore 1, height 2 and a chamfer of 0.5 at 45 degrees, the wall runs
    // from y = -1 to -2.5 at radius 2, and the chamfer narrows to radius 1.5 at y = -3.
    const std::vector<KTV::Point3> ringA = screwRing(r, -c, k);
    const std::vector<KTV::Point3> ringB = screwRing(r, ch - (h + c), k);
    m_ruledSurface1 = ruledSurface(ringA, ringB);
    m_append = vtkAppendPolyData::New();
    m_append->AddInputConnection(m_ruledSurface1->GetOutputPort());
    std::vector<KTV::Point3> capRing = ringB;
    // A zero angle would divide by tan(0). Without a chamfer the cap sits directly on ringB.
    if (ch != 0.0 && ca != 0.0)
    {
        capRing = screwRing(r - ch / std::tan(ca * M_PI / 180.0), -c - h, k);
        m_ruledSurface2 = ruledSurface(ringB, capRing);
        m_append->AddInputConnection(m_ruledSurface2->GetOutputPort());
    }

    // A fan from the centre over the cap ring, closed back to its first point.
    auto points = vtkSmartPointer<vtkPoints>::New();
    auto triangles = vtkSmartPointer<vtkCellArray>::New();
    // The centre goes in first and takes id 0, so ring points have ids 1 to k. The ring's repeated
    // last point is left out; the modulo closes the fan instead, with {0, 36, 1} as the last of 36
    // triangles.
    const vtkIdType centre = points->InsertNextPoint(0.0, capRing.front().y, 0.0);
    for (int i = 0; i < k; ++i)
        points->InsertNextPoint(capRing[std::size_t(i)].x, capRing[std::size_t(i)].y,
                                capRing[std::size_t(i)].z);
    for (int i = 0; i < k; ++i)
    {
        const vtkIdType fan[3] = {centre, 1 + i, 1 + (i + 1) % k};
        triangles->InsertNextCell(3, fan);
    }
    m_cap = vtkPolyData::New();
    m_cap->SetPoints(points);
    m_cap->SetPolys(triangles);
    m_append->AddInputData(m_cap);
    // The filter has to run before its output is handed on, since later calls return that polydata
    // without updating anything.
    m_append->Update();
    setOutput(m_append->GetOutput());
    return ZPRComponent::getOutput();
}

} // namespace brandel
