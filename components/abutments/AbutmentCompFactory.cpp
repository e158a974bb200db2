// The abutment factory: the kind from the order's material answers, its three standard children and
// the creation broadcast.

#include "components/abutments/AbutmentComp.h"

#include "components/abutments/BaseSurfaceComp.h"
#include "components/abutments/ConusAbutmentComp.h"
#include "components/abutments/EpsUiComp.h"
#include "components/abutments/TitaniumAbutmentComp.h"
#include "components/abutments/ZirconiaAbutmentComp.h"
#include "design/inspection/InspectionToolComp.h"
#include "editor/CommandManager.h"
#include "editor/NotifyEventCommand.h"

namespace KTV
{

ToothPartComp* createAbutmentComp(const brandel::CaseId& caseId, int tooth, bool zirconia, bool conus,
                                  bool healing)
{
    AbutmentComp* abutment = nullptr;
    if (conus)
        abutment = new ConusAbutmentComp("ConusAbutment", caseId, tooth);
    else if (zirconia)
        abutment = new ZirconiaAbutmentComp("ZirconiaAbutment", caseId, tooth, healing);
    else
        abutment = new TitaniumAbutmentComp("TitaniumAbutment", caseId, tooth, healing);

    if (brandel::CommandManager* bus = brandel::CommandManager::current())
    {
        brandel::NotifyEventCommand created("LoadingAbutmentCompFactory", tooth);
        bus->broadcast(created);
    }

    auto* base = new BaseSurfaceComp("BaseSurface", caseId, tooth);
    auto* eps = new EpsUiComp("EpsUI", caseId, tooth);
    EpsUiParameters& panel = eps->getPanelParameters();
    const bool firstOrThird = abutment->isFirstOrThirdQuadrant();
    if (panel.firstOrThirdQuadrant != firstOrThird)
    {
        panel.firstOrThirdQuadrant = firstOrThird;
        panel.setModified(true);
    }
    abutment->addChild(eps);
    abutment->addChild(base);
    abutment->addChild(new InspectionToolComp("InspectionTool", caseId, tooth));
    return abutment;
}

} // namespace KTV
