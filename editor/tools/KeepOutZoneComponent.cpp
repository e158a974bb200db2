/*
 * Builds, on first demand, a solid of stacked cylinder sections from the keep-out diameters and
 * heights in an abutment's interface record. dbselect has to run first, because it sets the flag
 * without which getOutput just hands back the base output. The first getOutput after that stores a
 * poly data and lets buildZone fill it; later calls return the same object.
 */
#include "editor/tools/KeepOutZoneComponent.h"

#include "components/abutments/AbutmentComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "data/records/InterfaceParameters.h"
#include "data/records/TransformParameters.h"
#include "geometry/mesh/LoftedMeshes.h"
#include "geometry/mesh/TriangleMesh.h"
#include "geometry/transforms/PoiTransforms.h"
#include "geometry/transforms/Transformer.h"
#include "geometry/vocabulary/CoordinateFrame.h"
#include "geometry/vtk/VtkConversions.h"

#include <vtkPolyData.h>

namespace brandel
{

namespace
{

constexpr int kKeepOutSegments = 80;

} // namespace

KeepOutZoneComponent::KeepOutZoneComponent(const std::string& name, const CaseId& caseId, int toothNumber,
                                           Component* parent)
    : ToolComponent{name, caseId, toothNumber, parent, nullptr},
      m_parentIsAbutment(dynamic_cast<KTV::AbutmentComp*>(parent) != nullptr)
{
    setOutput(nullptr);
}

KeepOutZoneComponent::~KeepOutZoneComponent() = default;

int KeepOutZoneComponent::getId() const
{
    return -1;
}

KTV::AbutmentComp* KeepOutZoneComponent::abutment() const
{
    if (m_parentIsAbutment)
        return dynamic_cast<KTV::AbutmentComp*>(getParent());
    auto* unit = dynamic_cast<KTV::ToothUnitComp*>(getParent());
    return unit ? unit->getAbutment() : nullptr;
}

vtkSmartPointer<vtkPolyData> KeepOutZoneComponent::getOutput()
{
    // The empty poly data is stored before buildZone runs, so a build that returns early leaves it
    // empty and is not repeated on the next call.
    if (m_hasKeepOut && !ZPRComponent::getOutput())
    {
        auto output = vtkSmartPointer<vtkPolyData>::New();
        setOutput(output);
        buildZone(output);
    }
    return ZPRComponent::getOutput();
}

void KeepOutZoneComponent::dbselect(KTV::Command&)
{
    KTV::AbutmentComp* owner = abutment();
    if (!owner)
        return;
    const KTV::InterfaceParameters interface = owner->getInterfaceParameters();
    // Either height is enough. The flag is never cleared, so a later record without heights does
    // not withdraw the zone.
    if (interface.koHeight > 1e-6 || interface.koHeight2nd > 1e-6)
        m_hasKeepOut = true;
}

void KeepOutZoneComponent::buildZone(vtkPolyData* output) const
{
    KTV::AbutmentComp* owner = abutment();
    if (!owner)
        return;
    const KTV::InterfaceParameters interface = owner->getInterfaceParameters();
    // The solid's axis points down the tooth's vertical direction.
    const KTV::CoordinateFrame frame(KTV::Vector3(1, 0, 0), KTV::Vector3(0, 0, 1), KTV::Vector3(0, -1, 0),
                                     KTV::Point3(0, 0, 0));
    KTV::TriangleMesh mesh;
    // The call takes section lengths while the record holds heights from a common base, hence the
    // difference: heights 1.0 and 2.5 give lengths 1.0 and 1.5.
    if (KTV::makeCylinderStackMeshByLengths(
            mesh, frame, interface.interfaceDia, 0.0, interface.koDia, interface.koHeight, interface.koDia2nd,
            interface.koHeight2nd - interface.koHeight, false, false, kKeepOutSegments) != 0)
        return;
    if (m_parentIsAbutment)
    {
        if (const KTV::TransformParameters* t = owner->getTransformParameters())
        {
            KTV::Transformer poi;
            KTV::makePoiTransformRotated(t->getCenterFl(), t->getCenterMd(), t->getAngleFl(), t->getAngleMd(),
                                         t->getHexRotation(), poi);
            // The solid is built around the implant axis; the inverse POI transform carries it
            // into the abutment's own frame. Under a tooth unit it stays as built.
            poi.invert();
            mesh.transform(poi);
        }
    }
    KTV::triangleMeshToPolyDataFloat(mesh, output);
}

} // namespace brandel
