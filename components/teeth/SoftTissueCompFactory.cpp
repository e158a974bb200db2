/*
 * Turns a soft tissue feature's grid into a component, or returns null when the grid has no rows
 * or no columns, so callers must check the result.
 */
#include "components/teeth/SoftTissueCompFactory.h"

#include "components/teeth/SoftTissueComp.h"
#include "design/features/FeatureSoftTissue.h"
#include "services/Logger.h"

namespace KTV
{

SoftTissueComp* SoftTissueCompFactory::create(const brandel::CaseId& caseId, int tooth,
                                              const FeatureSoftTissue& feature)
{
    if (feature.mesh.rows() == 0 || feature.mesh.cols() == 0)
    {
        static const Logger logger("morvane.zpr.components.softtissuecompfactory");
        logger.info("SoftTissueCompFactory::create, no soft tissue information is available.");
        return nullptr;
    }
    // Allocated with plain new; the factory keeps no pointer to it.
    return new SoftTissueComp("SoftTissue", caseId, tooth, feature.mesh);
}

} // namespace KTV
