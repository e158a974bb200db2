#pragma once
// An actor view that can clip its surface with a plane in world coordinates.

#include "editor/scene/views/ActorComponentView.h"

class vtkClipPolyData;
class vtkMapper;
class vtkPlane;
class vtkPolyDataMapper;
class vtkTransformPolyDataFilter;

namespace KTV
{
class Point3;
class Vector3;
} // namespace KTV

namespace brandel
{

// Owns the clipping pipeline; the actor keeps its own transform while the clip runs in world space.
class ClipComponentView : public ActorComponentView
{
public:
    ClipComponentView(Component* component, const std::string& name);
    ~ClipComponentView() override;

    // Feeds the mapper's input through the clipping pipeline.
    virtual void setClipSource(vtkMapper* mapper);
    virtual void setClipping(bool on, const KTV::Point3& origin, const KTV::Vector3& normal);
    // Gives the actor its ordinary mapper again.
    virtual void restoreSource();

protected:
    // The mapper of the clipped surface; the subclasses' colour maps go on it too.
    vtkPolyDataMapper* getClipMapper() const { return m_clipMapper; }

private:
    vtkPolyDataMapper* m_clipMapper = nullptr;
    vtkTransformPolyDataFilter* m_toWorld = nullptr;
    vtkClipPolyData* m_clipper = nullptr;
    vtkPlane* m_clipPlane = nullptr;
    vtkMapper* m_sourceMapper = nullptr;
    vtkTransformPolyDataFilter* m_toLocal = nullptr;
};

} // namespace brandel
