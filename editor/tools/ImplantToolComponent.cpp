#include "editor/tools/ImplantToolComponent.h"

#include "components/teeth/ToothUnitComp.h"
#include "services/Pending.h"

namespace brandel
{

ImplantToolComponent::ImplantToolComponent(const std::string& name, const CaseId& caseId, int toothNumber,
                                           KTV::ToothUnitComp* parent)
    : ToolComponent(name, caseId, toothNumber, parent, nullptr),
      m_implantProfile{{{0.0, 4.0}, {4.0, 3.8}, {4.1, 3.6}, {7.0, 3.6}, {7.1, 3.8}, {10.0, 3.5}}}
{
}

ImplantToolComponent::~ImplantToolComponent()
{
    KTV_PENDING();
}

int ImplantToolComponent::getId() const
{
    return KTV_PENDING();
}

void ImplantToolComponent::dbselect(KTV::Command&)
{
    KTV_PENDING();
}

void ImplantToolComponent::setUseImportedModel(bool)
{
    KTV_PENDING();
}

std::string ImplantToolComponent::getLabelText() const
{
    return KTV_PENDING();
}

KTV::Point3 ImplantToolComponent::getLabelPosition() const
{
    return KTV_PENDING();
}

bool ImplantToolComponent::importImplantModel(bool)
{
    return KTV_PENDING();
}

void ImplantToolComponent::showImportedModel()
{
    KTV_PENDING();
}

void ImplantToolComponent::generateViewData()
{
    KTV_PENDING();
}

} // namespace brandel
