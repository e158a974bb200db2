#include "editor/case/MirroredCastComponent.h"

#include "components/outputs/QuorvaneCaseComp.h"
#include "design/features/CObj3D.h"
#include "editor/case/ArchComponent.h"
#include "editor/case/CaseModel.h"
#include "editor/case/CastComponent.h"
#include "editor/case/CombinedArchComponent.h"
#include "geometry/vocabulary/Line.h"
#include "geometry/vtk/VtkConversions.h"

#include <vtkPolyData.h>

namespace brandel
{

namespace
{

// x negated.
KTV::XForm mirrorX()
{
    KTV::XForm mirror;
    mirror(0, 0) = -1.0;
    return mirror;
}

} // namespace

MirroredCastComponent::MirroredCastComponent(Component* parent, CastComponent* cast)
    : Component(parent, cast->getName() + "_mirror", parent ? parent->getCaseId() : cast->getCaseId(), 0),
      m_cast(cast), m_workingPlane(0, 0, 0, 0), m_appliedPlane(0, 0, 0, 0)
{
}

MirroredCastComponent::~MirroredCastComponent() = default;

int MirroredCastComponent::getId() const
{
    return -1;
}

void MirroredCastComponent::updateTransform()
{
    KTV::XForm placement = m_cast->getTransform();
    if (m_appliedPlane.isValid())
        placement = m_appliedPlane.getReflection() * placement * mirrorX();
    setTransform(placement);
}

vtkSmartPointer<vtkPolyData> MirroredCastComponent::getOutput()
{
    if (m_mirrorSurface)
        return m_mirrorSurface;
    KTV::CObj3D mesh;
    if (vtkSmartPointer<vtkPolyData> surface = m_cast->getOutput())
        KTV::polyDataToCObj3D(surface, mesh);
    mesh.reverseFaces();
    mesh.transform(mirrorX());
    m_mirrorSurface = vtkSmartPointer<vtkPolyData>::New();
    KTV::cobj3dToPolyData(mesh, m_mirrorSurface);
    return m_mirrorSurface;
}

void MirroredCastComponent::setShown(bool shown)
{
    m_shown = shown;
    if (!shown)
        return;
    m_mirrorSurface = nullptr;
    getOutput();
}

bool MirroredCastComponent::isUpper() const
{
    return m_cast->isUpper();
}

CombinedArchComponent* MirroredCastComponent::findCombinedArch() const
{
    CaseModel* model = CaseModel::getCaseModel(this);
    KTV::QuorvaneCaseComp* caseRoot = model ? model->getCaseComp() : nullptr;
    return caseRoot ? caseRoot->getCombinedArch() : nullptr;
}

void MirroredCastComponent::updateMirrorPlane(bool force)
{
    if (!force && m_workingPlane.isValid())
        return;
    if (CombinedArchComponent* arch = findCombinedArch())
    {
        const KTV::XForm frame = arch->getTransform();
        ArchComponent* side = isUpper() ? arch->getUpperArch() : arch->getLowerArch();
        // Without the frame crowns the plane and point stay as they were.
        if (side->hasFrameTeeth())
        {
            m_workingPlane = KTV::Plane4(frame.transformPoint(KTV::Point3(0, 0, 0)),
                                         frame.transformPoint(KTV::Point3(0, 1, 0)),
                                         frame.transformPoint(KTV::Point3(0, 0, 1)));
            m_workingPoint = m_workingPlane.project(side->getCentralPoint());
        }
    }
    m_appliedPlane = m_workingPlane;
    m_appliedPoint = m_workingPoint;
    updateTransform();
}

void MirroredCastComponent::setEnabled(bool enabled)
{
    m_enabled = enabled;
    if (enabled && !m_workingPlane.isValid())
        updateMirrorPlane(false);
}

void MirroredCastComponent::setMirrorPlane(const KTV::Plane4& plane, const KTV::Point3& point)
{
    m_appliedPlane = plane;
    m_appliedPoint = point;
    updateTransform();
}

KTV::Line MirroredCastComponent::getMirrorAxis()
{
    CombinedArchComponent* arch = findCombinedArch();
    if (!arch)
        return KTV::Line();
    const KTV::XForm frame = arch->getTransform();
    return KTV::Line(frame.transformPoint(KTV::Point3(0, 0, 0)), frame.transformPoint(KTV::Point3(0, 1, 0)));
}

} // namespace brandel
