/*
 * Supplies the surface that the abutment writes through getBaseSurfaceOutput, or null when the
 * view has no abutment.
 */
#include "editor/scene/abutment/AbutmentComponentBaseView.h"

#include "components/abutments/AbutmentComp.h"
#include "design/solids/AbutmentSolid.h"

#include <vtkPolyData.h>

namespace brandel
{

AbutmentComponentBaseView::AbutmentComponentBaseView(Component* component, const std::string& name)
    : AbutmentComponentView(component, name)
{
}

AbutmentComponentBaseView::~AbutmentComponentBaseView() = default;

vtkSmartPointer<vtkPolyData> AbutmentComponentBaseView::getAbutmentSurface()
{
    KTV::AbutmentComp* abutment = getAbutment();
    if (!abutment)
        return nullptr;
    // The flag is cleared before the output is requested and stays cleared on the abutment's solid
    // afterwards.
    if (KTV::AbutmentSolid* solid = abutment->getSolid())
        solid->addBaseSurface = false;
    vtkSmartPointer<vtkPolyData> base;
    abutment->getBaseSurfaceOutput(base);
    return base;
}

} // namespace brandel
