#include "design/constraints/SolvedCompletely.h"

#include "services/Pending.h"

namespace KTV
{

SolvedCompletely::SolvedCompletely() : ToothPartDesign("SolvedCompletely") {}

SolvedCompletely::~SolvedCompletely() = default;

void SolvedCompletely::solve()
{
    KTV_PENDING();
}

bool SolvedCompletely::needsSolve()
{
    return KTV_PENDING();
}

} // namespace KTV
