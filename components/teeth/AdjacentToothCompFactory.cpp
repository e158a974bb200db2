/*
 * Builds the component only when the feature's mesh has both rows and columns, and otherwise logs
 * which side is missing.
 */
#include "components/teeth/AdjacentToothCompFactory.h"

#include "components/teeth/AdjacentToothComp.h"
#include "design/features/FeatureAdjacentTooth.h"
#include "services/Logger.h"
#include "services/names/ComponentNames.h"

namespace KTV
{

AdjacentToothComp* AdjacentToothCompFactory::create(const brandel::CaseId& caseId, int tooth,
                                                    const FeatureAdjacentTooth& feature, int side)
{
    if (feature.mesh.rows() == 0 || feature.mesh.cols() == 0)
    {
        // One logger serves all calls; it is built the first time a mesh is missing.
        static const Logger logger("morvane.zpr.components.adjacenttoothcompfactory");
        logger.info(std::string("AdjacentToothCompFactory::create, no ") + (side != 0 ? "right" : "left") +
                    " adjacent tooth information is available.");
        return nullptr;
    }
    auto* comp = new AdjacentToothComp(std::string(brandel::kAdjacentTooth), caseId, tooth, feature.mesh);
    // The constructor takes no side, so it is set here; until then it is 0.
    comp->setSide(side);
    return comp;
}

} // namespace KTV
