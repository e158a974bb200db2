// The abutment factory: the kind from the order's material answers, its three standard children and
// the creation broadcast.

#include "components/abutments/AbutmentComp.h"

#include "components/abutments/BaseSurfaceComp.h"
#include "components/abutments/ConusAbutmentComp.h"
#include "components/abutments/EpsUiComp.h"
#include "components/abutments/TitaniumAbutmentComp.h"
#include "components/abutments/ZirconiaAbutmentComp.h"
#include "design/inspection/InspectionToolComp.h"
#include "editor/base/NotifyEventCommand.h"
#include "editor/bus/CommandManager.h"

#include <memory>

namespace KTV
{

// Returns an abutment that the caller owns. Conus outranks zirconia, and the healing flag has no
// effect on a conus abutment.
ToothPartComp* createAbutmentComp(const brandel::CaseId& caseId, int tooth, bool zirconia, bool conus,
                                  bool healing)
{
    // Held until returned: a child that fails to build takes the abutment and its children along.
    std::unique_ptr<AbutmentComp> abutment;
    if (conus)
        abutment = std::make_unique<ConusAbutmentComp>("ConusAbutment", caseId, tooth);
    else if (zirconia)
        abutment = std::make_unique<ZirconiaAbutmentComp>("ZirconiaAbutment", caseId, tooth, healing);
    else
        abutment = std::make_unique<TitaniumAbutmentComp>("TitaniumAbutment", caseId, tooth, healing);

    // The broadcast goes out before any child is attached, so a listener that reacts at once must
    // not count on the children. Without a current command manager the step is skipped.
    if (brandel::CommandManager* bus = brandel::CommandManager::current())
    {
        brandel::NotifyEventCommand created("LoadingAbutmentCompFactory", tooth);
        bus->broadcast(created);
    }

    auto base = std::make_unique<BaseSurfaceComp>("BaseSurface", caseId, tooth);
    auto eps = std::make_unique<EpsUiComp>("EpsUI", caseId, tooth);
    EpsUiParameters& panel = eps->getPanelParameters();
    const bool firstOrThird = abutment->isFirstOrThirdQuadrant();
    // The panel is marked modified just when the quadrant really differs from what it held.
    if (panel.firstOrThirdQuadrant != firstOrThird)
    {
        panel.firstOrThirdQuadrant = firstOrThird;
        panel.setModified(true);
    }
    // The children are attached in the order panel, base surface, inspection tool; release() hands
    // each one over to the abutment.
    abutment->addChild(eps.release());
    abutment->addChild(base.release());
    // AbutmentComp::getInspectionResult() throws when this child is absent.
    auto tool = std::make_unique<InspectionToolComp>("InspectionTool", caseId, tooth);
    abutment->addChild(tool.release());
    return abutment.release();
}

} // namespace KTV
