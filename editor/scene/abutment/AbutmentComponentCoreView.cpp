/*
 * Supplies the surface that the base class's updateGeometry runs through its normals filter, after
 * clearing the solid's addBaseSurface flag.
 */
#include "editor/scene/abutment/AbutmentComponentCoreView.h"

#include "components/abutments/AbutmentComp.h"
#include "design/solids/AbutmentSolid.h"

#include <vtkPolyData.h>

namespace brandel
{

AbutmentComponentCoreView::AbutmentComponentCoreView(Component* component, const std::string& name)
    : AbutmentComponentView(component, name)
{
}

AbutmentComponentCoreView::~AbutmentComponentCoreView() = default;

vtkSmartPointer<vtkPolyData> AbutmentComponentCoreView::getAbutmentSurface()
{
    KTV::AbutmentComp* abutment = getAbutment();
    if (!abutment)
        return nullptr;
    // The flag is cleared before an output is fetched and stays false on the solid afterwards; an
    // abutment without a solid skips this step.
    if (KTV::AbutmentSolid* solid = abutment->getSolid())
        solid->addBaseSurface = false;
    // A healing abutment shows its healing model unless the user chose the abutment itself.
    return abutment->isHealing() && abutment->showsHealingAbutment() ? abutment->getHealingSolidOutput()
                                                                     : abutment->getSolidOutput();
}

} // namespace brandel
