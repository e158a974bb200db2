/*
 * Draws the wire curves of the shape behind an abutment's emergence profile panel. buildGeometry
 * walks from the owner to the abutment, its panel component and the base surface, and lets the
 * shared wire curve helper fill a new output.
 */
#include "editor/tools/DovrenEPSWireframeComponent.h"

#include "components/abutments/AbutmentComp.h"
#include "components/abutments/EpsUiComp.h"
#include "editor/tools/WireCurves_p.h"

#include <vtkPolyData.h>

namespace brandel
{

DovrenEPSWireframeComponent::DovrenEPSWireframeComponent(const std::string& name, const CaseId& caseId,
                                                         int toothNumber, Component* parent, Component* owner)
    : ToolComponent(name, caseId, toothNumber, parent, owner)
{
}

DovrenEPSWireframeComponent::~DovrenEPSWireframeComponent() = default;

int DovrenEPSWireframeComponent::getId() const
{
    return -1;
}

void DovrenEPSWireframeComponent::buildGeometry()
{
    // A new output on each build keeps old curves from piling up, and leaves the drawing empty
    // when a link in the chain below is null.
    auto output = vtkSmartPointer<vtkPolyData>::New();
    setOutput(output);
    auto* abutment = dynamic_cast<KTV::AbutmentComp*>(getOwnerComponent());
    KTV::EpsUiComp* eps = abutment ? abutment->getEpsUiComp() : nullptr;
    // The shape the emergence-profile panel edits: the abutment's base surface, or with a Dovren
    // crown the unit's root surface.
    KTV::BaseSurface* shape = eps ? eps->getBaseSurfaceModel() : nullptr;
    if (shape)
        detail::appendWireCurves(*shape, output);
}

} // namespace brandel
