/*
 * Supplies the crosshair's five numbers from the owning crown. The virtual getter forwards to
 * getCrosshairDimensions, which reads the cusp values from the crown's parameter record and the
 * two widths from its margin model. Nothing is cached here, so each call reflects the crown's
 * current state.
 */
#include "editor/tools/CrownCrosshairComponent.h"

#include "components/crowns/CrownComp.h"
#include "data/records/CrownParameters.h"
#include "data/records/MarginParameters.h"
#include "design/models/Margin.h"

#include <algorithm>

namespace brandel
{

CrownCrosshairComponent::CrownCrosshairComponent(const std::string& name, const CaseId& caseId,
                                                 int toothNumber, Component* parent, Component* owner)
    : CrosshairComponent(name, caseId, toothNumber, parent, owner)
{
}

CrownCrosshairComponent::~CrownCrosshairComponent() = default;

void CrownCrosshairComponent::getCrosshairValues(double& depth, double& cuspLocation, double& cuspAngle,
                                                 double& width, double& height)
{
    // The arguments match by position, not by name: the caller's height receives the margin's
    // facial-lingual width.
    getCrosshairDimensions(depth, cuspLocation, cuspAngle, width, height);
}

void CrownCrosshairComponent::getCrosshairDimensions(double& offset, double& elevation, double& angle,
                                                     double& width, double& depth)
{
    // Zeroing first gives the early return and a missing margin model defined results.
    offset = elevation = angle = width = depth = 0.0;
    auto* crown = dynamic_cast<KTV::CrownComp*>(getOwnerComponent());
    if (!crown)
        return;
    const KTV::CrownParameters& record = crown->getAnatomicalCrownParameters();
    // Cusp heights of 7 and 6 give an offset of 9.
    offset = std::max(record.getCuspHeightFacial(), record.getCuspHeightLingual()) + 2.0;
    elevation = record.getCuspLocFacial();
    angle = record.getCuspAngle();
    if (KTV::Margin* margin = crown->getMarginModel())
    {
        width = margin->parameters.getWidthMd();
        depth = margin->parameters.getWidthFl();
    }
}

} // namespace brandel
