#pragma once
// A cast mirrored at the sagittal plane of the arches, to design a tooth from its counterpart on the
// other side.

#include "editor/model/Component.h"
#include "geometry/vocabulary/Plane4.h"
#include "geometry/vocabulary/Point3.h"

namespace KTV
{
class Line;
}

namespace brandel
{

class CastComponent;
class CombinedArchComponent;

// Named after its cast + "_mirror", tooth number 0, a sibling of its cast. The surface is built on
// first use; without a valid plane it shows the x-mirrored surface at the cast's own transform.
class MirroredCastComponent : public Component
{
public:
    MirroredCastComponent(Component* parent, CastComponent* cast);
    ~MirroredCastComponent() override;

    // -1.
    int getId() const override;
    void updateTransform() override;
    vtkSmartPointer<vtkPolyData> getOutput() override;
    // The cast's side.
    virtual bool isUpper() const;

    // Without force, nothing when the working plane is valid already.
    void updateMirrorPlane(bool force);
    void setEnabled(bool enabled);
    // Stores the flag; showing rebuilds the mirrored surface from the cast.
    void setShown(bool shown);
    bool isShown() const { return m_shown; }
    void setMirrorPlane(const KTV::Plane4& plane, const KTV::Point3& point);
    // Through the combined arch's frame origin and its point (0, 1, 0); a default line without one.
    KTV::Line getMirrorAxis();

    const KTV::Plane4& getWorkingPlane() const { return m_workingPlane; }
    const KTV::Plane4& getAppliedPlane() const { return m_appliedPlane; }
    const KTV::Point3& getWorkingPoint() const { return m_workingPoint; }
    const KTV::Point3& getAppliedPoint() const { return m_appliedPoint; }
    bool isEnabled() const { return m_enabled; }

private:
    // The combined arch of the case root of the tree this is registered in; null when none.
    CombinedArchComponent* findCombinedArch() const;

    CastComponent* m_cast;
    vtkSmartPointer<vtkPolyData> m_mirrorSurface;
    KTV::Plane4 m_workingPlane;
    KTV::Point3 m_workingPoint;
    KTV::Plane4 m_appliedPlane;
    KTV::Point3 m_appliedPoint;
    bool m_enabled = false;
    bool m_shown = false;
};

} // namespace brandel
