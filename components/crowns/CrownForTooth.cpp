#include "components/crowns/CrownForTooth.h"

#include "services/Pending.h"

namespace KTV
{

CrownComp* createCrownForTooth(const brandel::CaseId&, int, const std::string&)
{
    return KTV_PENDING();
}

void configureCrownMesh(CrownComp*)
{
    KTV_PENDING();
}

} // namespace KTV
