/*
 * Turns a feature's mesh into a component, gated by the feature's own test for complete grids
 * instead of a look at the mesh size.
 */
#include "components/teeth/ContralateralToothCompFactory.h"

#include "components/teeth/ContralateralToothComp.h"
#include "design/features/FeatureContralateralTeeth.h"
#include "services/Logger.h"
#include "services/names/ComponentNames.h"

namespace KTV
{

ContralateralToothComp* ContralateralToothCompFactory::create(const brandel::CaseId& caseId, int tooth,
                                                              const FeatureContralateralTeeth& feature)
{
    if (!feature.hasCompleteGrids())
    {
        static const Logger logger("morvane.zpr.components.contralateraltoothcompfactory");
        logger.info("ContralateralToothCompFactory::create, no contralateral teeth information is available");
        return nullptr;
    }
    // Nothing here keeps the new object, so the caller has to take it over.
    return new ContralateralToothComp(std::string(brandel::kContralateralTooth), caseId, tooth, feature.mesh);
}

} // namespace KTV
