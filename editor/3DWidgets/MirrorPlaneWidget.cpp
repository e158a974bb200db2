/*
 * Shows a mirror plane as a patch and turns drags of its one handle into changes of the
 * component's plane. On each step applyValue lets movePlane read how far the handle has moved and
 * hand a new plane to the component, then calls update to start the next step afresh.
 * getCustomHandleData builds the patch from the component's plane, so the component is the one
 * place where the plane is stored.
 */
#include "editor/3DWidgets/MirrorPlaneWidget.h"

#include "editor/case/MirroredCastComponent.h"
#include "editor/scene/SceneManager.h"
#include "editor/scene/case/MirroredCastComponentView.h"
#include "editor/scene/vtkHandleWidget1.h"
#include "editor/scene/vtkPolygonalHandleRepresentation3D1.h"
#include "geometry/vocabulary/Line.h"
#include "geometry/vocabulary/Plane4.h"
#include "geometry/vocabulary/Point3.h"
#include "geometry/vocabulary/PointVector.h"
#include "geometry/vocabulary/Vector3.h"

#include <vtkPlaneSource.h>
#include <vtkPolyData.h>
#include <vtkProperty.h>
#include <vtkRenderWindowInteractor.h>
#include <vtkRenderer.h>

#include <cmath>

namespace brandel
{

namespace
{

using KTV::Point3;
using KTV::Vector3;

// The world point under a display position at a display depth.
Point3 displayToWorld(vtkRenderer* renderer, const int at[2], double depth)
{
    // The renderer holds a single display point and world point, so these calls must stay in this
    // order, and the result is copied out before the next conversion overwrites it.
    renderer->SetDisplayPoint(at[0], at[1], depth);
    renderer->DisplayToWorld();
    const double* w = renderer->GetWorldPoint();
    const double h = w[3] != 0.0 ? w[3] : 1.0;
    return Point3(w[0] / h, w[1] / h, w[2] / h);
}

} // namespace

MirrorPlaneWidget::MirrorPlaneWidget(MirroredCastComponent* mirroredCast, const std::string& viewName)
    : HandleWidget(mirroredCast, viewName), m_mirroredCast(mirroredCast), m_planeSource(vtkPlaneSource::New())
{
    // The patch is built in world coordinates; the component's transform is the reflection.
    m_applyComponentTransform = 0;
}

MirrorPlaneWidget::~MirrorPlaneWidget()
{
    m_planeSource->Delete();
}

void MirrorPlaneWidget::update()
{
    // Visibility is settled first because getCustomHandleData rebuilds the patch only while the
    // widget is visible.
    updateColor();
    updateHandle();
    updateTransform();
}

void MirrorPlaneWidget::updateColor()
{
    auto* view = dynamic_cast<MirroredCastComponentView*>(getParent());
    // A parent that is not a mirrored-cast view makes view null, which counts as hidden and keeps
    // getOpacity from being called on it.
    const bool shown = view && m_mirroredCast && m_mirroredCast->isEnabled() && view->getOpacity() >= 0.05;
    setVisible(shown);
    if (m_representation)
        m_representation->GetProperty()->SetOpacity(shown ? 0.5 : 0.0);
}

void MirrorPlaneWidget::applyValue(double)
{
    if (!m_mirroredCast || !m_representation)
        return;
    // The value argument is ignored, and update follows even when movePlane returns early, so a
    // step that changes nothing still resets the handle.
    movePlane();
    // Back at the origin with the patch on the new plane: the next step is a displacement again.
    update();
}

void MirrorPlaneWidget::movePlane()
{
    const KTV::Plane4& plane = m_mirroredCast->getAppliedPlane();
    if (!plane.isValid())
        return;
    // The handle starts each step at the origin: its position is the step's displacement.
    const double* moved = m_representation->GetWorldPosition();
    const Vector3 H(moved[0], moved[1], moved[2]);
    const KTV::Line axis = m_mirroredCast->getMirrorAxis();
    const Vector3 a = axis.getDirection();
    const Point3 p = m_mirroredCast->getAppliedPoint();
    const Vector3 n = plane.getNormal();
    if (a.length() < 1e-9)
        return;
    const Point3 m = axis.project(p);
    vtkRenderWindowInteractor* interactor = m_vtkWidget ? m_vtkWidget->GetInteractor() : nullptr;
    const bool control = interactor && interactor->GetControlKey() != 0;

    if (!control)
    {
        // Turning about the vertical axis: the displacement along the tangent over the radius.
        const Vector3 r(m, p);
        const double radius = r.length();
        if (radius < 1e-9)
            return;
        // Direction in which p moves for a positive turn. A displacement of 2 along it at radius
        // 20 is 0.1 radian, about 5.7 degrees; the parts of a drag along the axis or the radius
        // have no effect.
        const Vector3 t = KTV::cross(a, r).getNormalized();
        const double degrees = t.dot(H) / radius * 180.0 / M_PI;
        if (degrees == 0.0)
            return;
        const Point3 d = axis.rotatePoint(degrees, p);
        // Turning the tip of the normal together with its foot and joining the two gives the
        // turned normal.
        const Point3 tip = axis.rotatePoint(degrees, Point3(p.x + n.x, p.y + n.y, p.z + n.z));
        const Vector3 normal(d, tip);
        m_mirroredCast->setMirrorPlane(KTV::Plane4(normal, d), d);
        return;
    }

    // Tilting about the radial line: the pick ray meets the plane through p across the radius.
    SceneManager* scene = getSceneManager();
    vtkRenderer* renderer = scene ? scene->getRenderer() : nullptr;
    if (!renderer)
        return;
    const Vector3 u(m, p);
    if (u.length() < 1e-9)
        return;
    // Control can be true only when there is an interactor, so the pointer is not null here.
    const int* at = interactor->GetEventPosition();
    const int display[2] = {at[0], at[1]};
    const KTV::Line ray(displayToWorld(renderer, display, 0.0), displayToWorld(renderer, display, 100.0));
    const KTV::Plane4 across(u, p);
    if (std::fabs(ray.getDirection().dot(across.getNormal())) < 1e-12)
        return;
    const Vector3 w(p, across.intersect(ray));
    // The ray through the plane point itself: no direction to tilt in.
    if (w.length() < 1e-9)
        return;
    const Vector3 k = KTV::cross(u, w).getNormalized();
    // k is at right angles to both the radius and the picked direction; a displacement of 4 along
    // it gives 0.1 radian.
    const double radians = k.dot(H) / 40.0;
    if (radians == 0.0)
        return;
    const Vector3 normal = n.rotateAboutAxis(u, radians);
    // p lies on the tilt axis, so it stays the applied point and only the normal changes.
    m_mirroredCast->setMirrorPlane(KTV::Plane4(normal, p), p);
}

void MirrorPlaneWidget::getHandlePosition(double* position)
{
    position[0] = position[1] = position[2] = 0.0;
}

void MirrorPlaneWidget::computeValues(const double* position, int axis, int, int& id, std::vector<int>& ids,
                                      std::vector<double>& values)
{
    ids.clear();
    values.clear();
    ids.push_back(id);
    // applyValue does not use this number; an axis outside 0 to 2 gives 0 instead of reading past
    // the position.
    values.push_back(axis >= 0 && axis <= 2 ? position[axis] : 0.0);
}

vtkPolyData* MirrorPlaneWidget::getCustomHandleData()
{
    // While hidden, or with an invalid plane, the source's output is returned without being
    // rebuilt.
    if (!isVisible() || !m_mirroredCast)
        return m_planeSource->GetOutput();
    const KTV::Plane4& plane = m_mirroredCast->getAppliedPlane();
    if (!plane.isValid())
        return m_planeSource->GetOutput();
    KTV::PointVector corners;
    plane.getSpanningPoints(m_mirroredCast->getAppliedPoint(), corners, 40.0);
    const Point3& q = corners.getPoint(0);
    const Point3& p1 = corners.getPoint(1);
    const Point3& p2 = corners.getPoint(2);
    m_planeSource->SetOrigin(q.x, q.y, q.z);
    m_planeSource->SetPoint1(p1.x, p1.y, p1.z);
    m_planeSource->SetPoint2(p2.x, p2.y, p2.z);
    m_planeSource->SetResolution(5, 5);
    // Comes after the three corner calls because it shifts the whole patch: its middle, not its
    // corner, ends up on the first spanning point.
    m_planeSource->SetCenter(q.x, q.y, q.z);
    m_planeSource->Update();
    return m_planeSource->GetOutput();
}

void MirrorPlaneWidget::getLineEnds(double*, double*) {}

void MirrorPlaneWidget::getLocalHandlePosition(double*) {}

bool MirrorPlaneWidget::solveDuringDrag()
{
    return false;
}

void MirrorPlaneWidget::defineHandles() {}

} // namespace brandel
