/*
 * Builds a square in the mid-plane between the two central incisors of one arch and turns a
 * sideways drag of it into a yaw of the combined arch. getCustomHandleData places the square from
 * crown control points, updateInput shows or hides it through its opacity, and applyValue reads
 * how far the representation was moved. Both the geometry and the drag go through archTransform,
 * which needs the arch to hang under a CombinedArchComponent. Without that parent the square falls
 * back to a unit square and a drag changes nothing.
 */
#include "editor/3DWidgets/ArchPlaneWidget.h"

#include "design/arch/Arch.h"
#include "design/lsmcrown/LSMCrown.h"
#include "editor/case/ArchComponent.h"
#include "editor/case/CombinedArchComponent.h"
#include "editor/scene/case/CombinedArchComponentView.h"
#include "editor/scene/vtkPolygonalHandleRepresentation3D1.h"
#include "geometry/transforms/XForm.h"
#include "geometry/vocabulary/Point3.h"
#include "geometry/vocabulary/Vector3.h"

#include <vtkPlaneSource.h>
#include <vtkPolyData.h>
#include <vtkProperty.h>

#include <vector>

namespace brandel
{

namespace
{

// Null for a null arch as well as for a parent of another type, so callers test one pointer only.
CombinedArchComponent* combinedOf(ArchComponent* arch)
{
    return arch ? dynamic_cast<CombinedArchComponent*>(arch->getParent()) : nullptr;
}

// A missing arch or arch model counts as lower, and archTransform and updateInput then use the
// lower arch's values.
bool isUpper(ArchComponent* arch)
{
    return arch && arch->getArchModel() && arch->getArchModel()->archId == 107;
}

KTV::XForm archTransform(ArchComponent* arch)
{
    CombinedArchComponent* combined = combinedOf(arch);
    if (!combined)
        return KTV::XForm();
    return isUpper(arch) ? combined->getUpperArchTransform() : combined->getLowerArchTransform();
}

} // namespace

ArchPlaneWidget::ArchPlaneWidget(ArchComponent* arch, const std::string& viewName)
    : HandleWidget(arch, viewName), m_arch(arch), m_plane(vtkPlaneSource::New())
{
    // The points from getCustomHandleData already carry the arch and crown transforms; the
    // component transform on top would place the square twice.
    m_applyComponentTransform = 0;
}

ArchPlaneWidget::~ArchPlaneWidget()
{
    m_plane->Delete();
}

void ArchPlaneWidget::update()
{
    updateInput();
    updateHandle();
    updateTransform();
}

void ArchPlaneWidget::updateInput()
{
    if (!m_representation)
        return;
    auto* view = dynamic_cast<CombinedArchComponentView*>(getParent());
    bool shown = false;
    if (view)
    {
        const auto& flags = view->getDisplayFlags();
        const bool upper = isUpper(m_arch);
        const double opacity = upper ? view->getUpperOpacity() : view->getLowerOpacity();
        // Three conditions hold together: flag 12, the arch's own flag (0 upper, 1 lower) and an
        // arch opacity of at least 0.05. At 0.04 the square disappears with its arch.
        shown = flags[12] && flags[upper ? 0 : 1] && opacity >= 0.05;
    }
    m_representation->GetProperty()->SetOpacity(shown ? 0.5 : 0.0);
}

void ArchPlaneWidget::applyValue(double)
{
    CombinedArchComponent* combined = combinedOf(m_arch);
    if (!combined || !m_representation)
        return;
    // The handle rests at the origin, so the world position after a drag is the displacement
    // itself and the value argument is not needed. It is turned into the arch's own frame because
    // "sideways" means the arch's x: with no arch rotation a move to (2, 0, 0) calls rotateY(-2).
    const double* moved = m_representation->GetWorldPosition();
    const KTV::XForm inverse(!archTransform(m_arch));
    const KTV::Vector3 d = inverse.rotate(KTV::Vector3(moved[0], moved[1], moved[2]));
    // A sideways move of 1 turns the arch by 1 degree.
    combined->rotateY(-d.x);
}

void ArchPlaneWidget::getHandlePosition(double* position)
{
    position[0] = position[1] = position[2] = 0.0;
}

void ArchPlaneWidget::computeValues(const double* position, int axis, int, int& id, std::vector<int>& ids,
                                    std::vector<double>& values)
{
    // Appends without clearing, so the caller passes in empty lists.
    ids.push_back(id);
    values.push_back(position[axis]);
}

void ArchPlaneWidget::getLineEnds(double*, double*) {}

void ArchPlaneWidget::getLocalHandlePosition(double*) {}

vtkPolyData* ArchPlaneWidget::getCustomHandleData()
{
    CombinedArchComponent* combined = combinedOf(m_arch);
    std::vector<KTV::Point3> q;
    // A non-null combined arch implies a non-null m_arch, which makes the dereference here valid.
    if (combined && m_arch->getArchModel())
    {
        const KTV::XForm arch = archTransform(m_arch);
        for (KTV::LSMCrown* crown : m_arch->getArchModel()->crowns)
        {
            const int tooth = crown->toothNumber;
            int index = -1;
            if (tooth == 8 || tooth == 24)
                index = 9;
            else if (tooth == 9 || tooth == 25)
                index = 10;
            if (index < 0)
                continue;
            KTV::Point3 p;
            crown->getControlPointPosition(p, index, true);
            const KTV::XForm placement = arch * crown->getXForm();
            // Three points per crown: the control point, one 40 further along the crown's z and
            // one 40 further along its y. They span the square's two edges.
            q.push_back(placement.transformPoint(p));
            q.push_back(placement.transformPoint(KTV::Point3(p.x, p.y, p.z + 40.0)));
            q.push_back(placement.transformPoint(KTV::Point3(p.x, p.y + 40.0, p.z)));
        }
    }
    // Six points mean that both central incisors were found. With only one of them there are
    // three, and no mid-plane can be formed.
    if (q.size() == 6)
    {
        auto mid = [&](int a, int b)
        { return KTV::Point3((q[a].x + q[b].x) / 2.0, (q[a].y + q[b].y) / 2.0, (q[a].z + q[b].z) / 2.0); };
        // Indices 0 to 2 belong to the first crown found and 3 to 5 to the second, so each pair
        // averages matching points.
        const KTV::Point3 origin = mid(0, 3), p1 = mid(1, 4), p2 = mid(2, 5);
        m_plane->SetOrigin(origin.x, origin.y, origin.z);
        m_plane->SetPoint1(p1.x, p1.y, p1.z);
        m_plane->SetPoint2(p2.x, p2.y, p2.z);
        m_plane->SetResolution(5, 5);
        // Has to follow the three corners: it shifts the finished square so that the midpoint
        // becomes its centre instead of its corner. Edges of 40 then reach 20 to either side.
        m_plane->SetCenter(origin.x, origin.y, origin.z);
    }
    else
    {
        // Without the arch or without both central incisors: the unit square at the origin.
        m_plane->SetOrigin(0.0, 0.0, 0.0);
        m_plane->SetPoint1(1.0, 0.0, 0.0);
        m_plane->SetPoint2(0.0, 1.0, 0.0);
    }
    m_plane->Update();
    // The plane source owns the returned data, so it lives no longer than this widget.
    return m_plane->GetOutput();
}

void ArchPlaneWidget::buildCustomHandle()
{
    HandleWidget::buildCustomHandle();
}

void ArchPlaneWidget::defineHandles() {}

} // namespace brandel
