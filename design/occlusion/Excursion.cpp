#include "design/occlusion/Excursion.h"

#include "services/Pending.h"

namespace KTV
{

void Excursion::buildSteps()
{
    KTV_PENDING();
}

void Excursion::resetContacts()
{
    KTV_PENDING();
}

void Excursion::initContacts(int, int, const ObstructionList&, const ObstructionList&)
{
    KTV_PENDING();
}

void Excursion::getCastScalars(bool, std::vector<double>&, unsigned) const
{
    KTV_PENDING();
}

std::vector<int> Excursion::getObstructionContacts(int, int&) const
{
    return KTV_PENDING();
}

void Excursion::getCrownScalars(int, std::vector<double>&, unsigned) const
{
    KTV_PENDING();
}

} // namespace KTV
