/*
 * Supplies the crosshair with its depth, cusp and size values, taken from the component that owns
 * it. The cusp values come from the owner's abutment parameters, and the size comes from its
 * margin. The values are read afresh on each call and nothing is stored here.
 */
#include "editor/tools/AbutmentCrosshairComponent.h"

#include "components/abutments/AbutmentComp.h"
#include "components/crowns/SRCrownComp.h"
#include "data/records/AbutmentParameters.h"
#include "data/records/MarginParameters.h"
#include "design/models/Margin.h"

#include <algorithm>

namespace brandel
{

AbutmentCrosshairComponent::AbutmentCrosshairComponent(const std::string& name, const CaseId& caseId,
                                                       int toothNumber, Component* parent, Component* owner)
    : CrosshairComponent(name, caseId, toothNumber, parent, owner)
{
}

AbutmentCrosshairComponent::~AbutmentCrosshairComponent() = default;

// The arguments keep the caller's values where there is no source: all five with another kind of
// owner, and width and height when there is no margin. Callers must therefore initialise them.
void AbutmentCrosshairComponent::getCrosshairValues(double& depth, double& cuspLocation, double& cuspAngle,
                                                    double& width, double& height)
{
    KTV::AbutmentParameters parameters;
    KTV::Margin* margin = nullptr;
    if (auto* crown = dynamic_cast<KTV::SRCrownComp*>(getOwnerComponent()))
    {
        parameters = crown->getAbutmentParameters();
        // The crown's own margin wins, and the margin model serves only when that one is null.
        margin = crown->getMargin() ? crown->getMargin() : crown->getMarginModel();
    }
    else if (auto* abutment = dynamic_cast<KTV::AbutmentComp*>(getOwnerComponent()))
    {
        parameters = abutment->getParams();
        margin = abutment->getMarginModel();
    }
    else
    {
        return;
    }
    // The depth reaches 2.0 past the higher cusp: heights of 5.0 and 6.5 give 8.5.
    depth = std::max(parameters.getCuspHeightFacial(), parameters.getCuspHeightLingual()) + 2.0;
    cuspLocation = parameters.getCuspLocFacial();
    cuspAngle = parameters.getCuspAngle();
    if (margin)
    {
        width = margin->parameters.getWidthMd();
        height = margin->parameters.getWidthFl();
    }
}

} // namespace brandel
