/*
 * Draws the contact area of a statistical crown as a thin patch around its left or right contact
 * landmark. getCustomHandleData picks outline, centre and shift by the current handle id and lets
 * buildContactPatch rebuild the widget's one polydata in place. Ids other than 73 to 76, or a
 * model of another type, give an empty outline and so a patch with no area.
 */
#include "editor/3DWidgets/ContactAreaWidget.h"

#include "components/crowns/CrownComp.h"
#include "design/lsmcrown/LSMCrown.h"
#include "geometry/vocabulary/Point3.h"
#include "geometry/vocabulary/PointVector.h"

#include <vtkDelaunay2D.h>
#include <vtkGeometryFilter.h>
#include <vtkNew.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>

namespace brandel
{

namespace detail
{

void buildContactPatch(const std::vector<KTV::Point3>& outline, const KTV::Point3& centre, double shiftX,
                       vtkPolyData* out)
{
    vtkNew<vtkPoints> points;
    // Coordinates become relative to the centre, since the handle itself is placed there. With
    // centre (-4, 0, 0) and shift -0.01 the point (-4, 1, 0.5) becomes (-0.01, 1, 0.5).
    for (const KTV::Point3& q : outline)
        points->InsertNextPoint(q.x - centre.x + shiftX, q.y - centre.y, q.z - centre.z);
    if (outline.empty())
        points->InsertNextPoint(0.0, 0.0, 0.0);
    vtkNew<vtkPolyData> input;
    input->SetPoints(points);
    vtkNew<vtkDelaunay2D> delaunay;
    delaunay->SetInputData(input);
    delaunay->SetOffset(2.0);
    // The side patches lie near x = const, where the x-y plane would collapse them.
    delaunay->SetProjectionPlaneMode(VTK_BEST_FITTING_PLANE);
    delaunay->Update();
    vtkNew<vtkGeometryFilter> geometry;
    geometry->SetInputConnection(delaunay->GetOutputPort());
    geometry->Update();
    // A deep copy, because the filters and their output end with this function.
    out->DeepCopy(geometry->GetOutput());
}

} // namespace detail

// The cast comes before the allocation in member order, so nothing has been allocated here when it
// throws.
ContactAreaWidget::ContactAreaWidget(Component* component, const std::string& viewName)
    : CrownHandleWidget(component, viewName), m_crownRef(dynamic_cast<KTV::CrownComp&>(*component)),
      m_areaData(vtkPolyData::New())
{
}

ContactAreaWidget::~ContactAreaWidget()
{
    if (m_areaData)
        m_areaData->Delete();
    m_areaData = nullptr;
}

vtkPolyData* ContactAreaWidget::getCustomHandleData()
{
    auto* model = dynamic_cast<KTV::LSMCrown*>(m_crownRef.getModel());
    KTV::PointVector outline;
    KTV::Point3 centre(0.0, 0.0, 0.0);
    double shift = 0.0;
    const int id = m_currentHandleId;
    if (model && (id == 73 || id == 74))
    {
        model->getContactAreaPoints(outline);
        centre = model->getLandmark1();
        // The shift points away from the crown's middle on both sides: -x on the left, +x on the
        // right.
        shift = -0.01;
    }
    else if (model && (id == 75 || id == 76))
    {
        model->getContactAreaPointsRight(outline);
        centre = model->getLandmark2();
        shift = 0.01;
    }
    detail::buildContactPatch(outline.getPoints(), centre, shift, m_areaData);
    return m_areaData;
}

} // namespace brandel
