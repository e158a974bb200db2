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
    if (KTV::AbutmentSolid* solid = abutment->getSolid())
        solid->addBaseSurface = false;
    return abutment->isHealing() ? abutment->getHealingSolidOutput() : abutment->getSolidOutput();
}

} // namespace brandel
