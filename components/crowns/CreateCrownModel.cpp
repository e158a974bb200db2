/*
 * Chooses the kind of crown shape model for a tooth and leaves the outcome in the session for
 * later readers.
 */
#include "components/crowns/CreateCrownModel.h"

#include "design/lsmcrown/LSMCrown.h"
#include "design/models/AnteriorCrown.h"
#include "design/models/PosteriorCrown.h"
#include "editor/bus/SessionData.h"
#include "services/Config.h"

namespace KTV
{

Crown* createCrownModel(int toothNumber)
{
    brandel::SessionData& session = brandel::SessionData::getInstance();
    Crown* model = nullptr;
    // The session's permission is tested first, so the setting is read only when it holds. A null
    // from createLSMCrown falls through to a parametric crown.
    if (session.anatomicalCrownModelsAllowed && Config::getBool("AnatomicalCrownModel", "Enable"))
        model = createLSMCrown(toothNumber, "");
    session.anatomicalCrownPresent = model != nullptr;
    if (model)
        return model;
    const bool anterior = (toothNumber >= 6 && toothNumber <= 11) || (toothNumber >= 22 && toothNumber <= 27);
    if (anterior)
        return new AnteriorCrown(nullptr);
    return new PosteriorCrown(nullptr);
}

} // namespace KTV
