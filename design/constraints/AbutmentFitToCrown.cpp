#include "design/constraints/AbutmentFitToCrown.h"

#include "services/Pending.h"

namespace KTV
{

AbutmentFitToCrown::AbutmentFitToCrown() : ToothPartDesign("AbutmentFitToCrown") {}

AbutmentFitToCrown::~AbutmentFitToCrown() = default;

void AbutmentFitToCrown::solve()
{
    KTV_PENDING();
}

} // namespace KTV
