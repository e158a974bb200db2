/*
 * Maps a tooth number to the matching crown component, builds it and then sets the mesh resolution
 * on its model. The creation is announced on the current command manager, if there is one, before
 * anything is built. A standard exception during construction becomes a null result, while one
 * from the mesh settings passes on to the caller.
 */
#include "components/crowns/CrownForTooth.h"

#include "components/crowns/AnteriorComp.h"
#include "components/crowns/BicuspidComp.h"
#include "components/crowns/FirstMaxillaryBicuspidComp.h"
#include "components/crowns/MolarComp.h"
#include "design/models/Crown.h"
#include "editor/base/NotifyEventCommand.h"
#include "editor/bus/CommandManager.h"
#include "services/Config.h"
#include "services/names/ComponentNames.h"

#include <stdexcept>

namespace KTV
{

namespace
{

// Only a missing item yields the fallback; other configuration errors propagate.
int settingOr(const char* key, int fallback)
{
    try
    {
        return Config::getInt("CrownMesh", key);
    }
    catch (const ConfigItemNotFound&)
    {
        return fallback;
    }
}

} // namespace

CrownComp* createCrownForTooth(const brandel::CaseId& caseId, int tooth, const std::string&)
{
    if (brandel::CommandManager* bus = brandel::CommandManager::current())
    {
        brandel::NotifyEventCommand loading("LoadingCrownCompFactory", tooth);
        bus->broadcast(loading);
    }
    CrownComp* crown = nullptr;
    try
    {
        // The last branch takes whatever the others leave: 6 to 11 and 22 to 27, but also numbers
        // such as 0 or 40, which only an exception from the constructor turns away.
        if ((tooth >= 1 && tooth <= 3) || (tooth >= 14 && tooth <= 19) || (tooth >= 30 && tooth <= 32))
            crown = new MolarComp(std::string(brandel::kMolar), caseId, tooth);
        else if (tooth == 4 || tooth == 13)
            crown =
                new FirstMaxillaryBicuspidComp(std::string(brandel::kFirstMaxillaryBicuspid), caseId, tooth);
        else if (tooth == 5 || tooth == 12 || tooth == 20 || tooth == 21 || tooth == 28 || tooth == 29)
            crown = new BicuspidComp(std::string(brandel::kBicuspid), caseId, tooth);
        else
            crown = new AnteriorComp(std::string(brandel::kAnterior), caseId, tooth);
    }
    catch (const std::exception&)
    {
        // A tooth outside 1-32 has no crown.
        return nullptr;
    }
    configureCrownMesh(crown);
    return crown;
}

void configureCrownMesh(CrownComp* crown)
{
    // A null crown and a crown without a model both end here with nothing changed.
    Crown* model = crown ? crown->getModel() : nullptr;
    if (!model)
        return;
    model->meshEnabled = true;
    model->meshVerticalResolution = settingOr("VericalSurfaceResolution", 16);
    model->meshHorizontalResolution = settingOr("HorizontalSurfaceResolution", 60);
}

} // namespace KTV
