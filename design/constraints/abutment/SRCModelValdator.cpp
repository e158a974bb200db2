#include "design/constraints/abutment/SRCModelValdator.h"

#include "services/Pending.h"

namespace KTV
{

SRCModelValdator::SRCModelValdator() : ToothPartDesign("SRCModelValdator") {}

void SRCModelValdator::init(brandel::Component*, brandel::Component*)
{
    KTV_PENDING();
}

void SRCModelValdator::solve()
{
    KTV_PENDING();
}

bool SRCModelValdator::needsSolve()
{
    return KTV_PENDING();
}

bool SRCModelValdator::allowDuplicate()
{
    return KTV_PENDING();
}

} // namespace KTV
