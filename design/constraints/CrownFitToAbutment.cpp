#include "design/constraints/CrownFitToAbutment.h"

#include "services/Pending.h"

namespace KTV
{

CrownFitToAbutment::CrownFitToAbutment() : ToothPartDesign("CrownFitToAbutment") {}

CrownFitToAbutment::~CrownFitToAbutment() = default;

void CrownFitToAbutment::solve()
{
    KTV_PENDING();
}

bool CrownFitToAbutment::needsSolve()
{
    return KTV_PENDING();
}

} // namespace KTV
