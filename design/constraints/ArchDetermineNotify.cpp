#include "design/constraints/ArchDetermineNotify.h"

#include "services/Pending.h"

namespace KTV
{

ArchDetermineNotify::ArchDetermineNotify() : Constraint("ArchDetermineNotify")
{
    skipForcedSolve = true;
}

ArchDetermineNotify::~ArchDetermineNotify() = default;

void ArchDetermineNotify::init(brandel::Component*, brandel::Component*)
{
    KTV_PENDING();
}

bool ArchDetermineNotify::isFor(brandel::Component*)
{
    return KTV_PENDING();
}

void ArchDetermineNotify::solve()
{
    KTV_PENDING();
}

bool ArchDetermineNotify::needsSolve()
{
    return KTV_PENDING();
}

} // namespace KTV
