/*
 * Cuts an actor's surface with a world-space plane by swapping the actor between its ordinary
 * mapper and a clipping one. The clipping pipeline moves the source geometry to world space, clips
 * it there and moves it back to local space. setClipSource() has to come first, since
 * setClipping() and restoreSource() do nothing without a source mapper.
 */
#include "editor/scene/views/ClipComponentView.h"

#include "geometry/vocabulary/Point3.h"
#include "geometry/vocabulary/Vector3.h"

#include <vtkActor.h>
#include <vtkClipPolyData.h>
#include <vtkLinearTransform.h>
#include <vtkMapper.h>
#include <vtkMatrix4x4.h>
#include <vtkPlane.h>
#include <vtkPolyDataMapper.h>
#include <vtkSmartPointer.h>
#include <vtkTransform.h>
#include <vtkTransformPolyDataFilter.h>

namespace brandel
{

ClipComponentView::ClipComponentView(Component* component, const std::string& name)
    : ActorComponentView(component, name), m_clipMapper(vtkPolyDataMapper::New()),
      m_toWorld(vtkTransformPolyDataFilter::New()), m_clipper(vtkClipPolyData::New()),
      m_clipPlane(vtkPlane::New()), m_toLocal(vtkTransformPolyDataFilter::New())
{
}

ClipComponentView::~ClipComponentView()
{
    // m_sourceMapper is borrowed and not deleted here; its owner must keep it alive while the clip
    // mapper is on the actor, because restoreSource() puts it back.
    m_toLocal->Delete();
    m_clipPlane->Delete();
    m_clipper->Delete();
    m_toWorld->Delete();
    m_clipMapper->Delete();
}

void ClipComponentView::setClipSource(vtkMapper* mapper)
{
    m_sourceMapper = mapper;
    if (!mapper)
        return;
    // A pipeline connection is preferred to a bare data object, so upstream changes reach the
    // clipped surface too.
    if (mapper->GetNumberOfInputConnections(0) > 0)
        m_toWorld->SetInputConnection(mapper->GetInputConnection(0, 0));
    else if (mapper->GetInputDataObject(0, 0))
        m_toWorld->SetInputData(mapper->GetInputDataObject(0, 0));
    m_clipper->SetInputConnection(m_toWorld->GetOutputPort());
    m_clipper->SetClipFunction(m_clipPlane);
    m_toLocal->SetInputConnection(m_clipper->GetOutputPort(0));
    m_clipMapper->SetInputConnection(m_toLocal->GetOutputPort());
}

void ClipComponentView::setClipping(bool on, const KTV::Point3& origin, const KTV::Vector3& normal)
{
    if (!m_clipper)
        return;
    if (!on)
    {
        restoreSource();
        return;
    }
    // Only the user matrix counts as the actor's placement; without one the actor keeps the mapper
    // it has.
    auto* actor = vtkActor::SafeDownCast(getProp());
    vtkMatrix4x4* user = actor ? actor->GetUserMatrix() : nullptr;
    if (!user || !m_sourceMapper)
        return;
    auto toWorld = vtkSmartPointer<vtkTransform>::New();
    toWorld->SetMatrix(user);
    auto toLocal = vtkSmartPointer<vtkTransform>::New();
    toLocal->SetMatrix(user);
    // The actor applies its user matrix again when drawing, so the clipped surface must return to
    // local coordinates or it would be moved twice. With a shift of (10, 0, 0) and a plane at x =
    // 12 facing +x, local x = 3 becomes 13, is kept and goes back to 3, while local x = 1 becomes
    // 11 and is cut away.
    toLocal->Inverse();
    // Both transforms hold the matrix as it is now; after the actor moves, setClipping() must be
    // called again.
    m_toWorld->SetTransform(toWorld);
    m_toLocal->SetTransform(toLocal);
    m_clipPlane->SetOrigin(origin.x, origin.y, origin.z);
    m_clipPlane->SetNormal(normal.x, normal.y, normal.z);
    m_clipper->Update();
    actor->SetMapper(m_clipMapper);
}

void ClipComponentView::restoreSource()
{
    if (!m_sourceMapper)
        return;
    if (auto* actor = vtkActor::SafeDownCast(getProp()))
        actor->SetMapper(m_sourceMapper);
}

} // namespace brandel
