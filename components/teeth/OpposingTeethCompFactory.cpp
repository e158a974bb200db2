/*
 * Turns a feature into a component, taking its mesh as the grid and its second mesh as the
 * colours. An empty mesh gives null, so callers must test the result.
 */
#include "components/teeth/OpposingTeethCompFactory.h"

#include "components/teeth/OpposingTeethComp.h"
#include "design/features/FeatureOpposingTeeth.h"
#include "services/Logger.h"
#include "services/names/ComponentNames.h"

namespace KTV
{

OpposingTeethComp* OpposingTeethCompFactory::create(const brandel::CaseId& caseId, int tooth,
                                                    const FeatureOpposingTeeth& feature)
{
    if (feature.mesh.rows() == 0 || feature.mesh.cols() == 0)
    {
        static const Logger logger("morvane.zpr.components.opposingteethcompfactory");
        logger.info("OpposingTeethCompFactory::create, no opposing teeth information is available.");
        return nullptr;
    }
    // Allocated with plain new: ownership passes to the caller.
    return new OpposingTeethComp(std::string(brandel::kOpposingTeeth), caseId, tooth, feature.mesh,
                                 feature.secondMesh);
}

} // namespace KTV
