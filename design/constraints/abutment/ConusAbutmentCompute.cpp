#include "design/constraints/abutment/ConusAbutmentCompute.h"

#include "services/Pending.h"

namespace KTV
{

ConusAbutmentCompute::ConusAbutmentCompute(int mode) : ToothPartDesign("ConusAbutmentCompute")
{
    KTV_PENDING();
    this->mode = mode;
}

ConusAbutmentCompute::~ConusAbutmentCompute() = default;

void ConusAbutmentCompute::solve()
{
    KTV_PENDING();
}

bool ConusAbutmentCompute::needsSolve()
{
    return KTV_PENDING();
}

} // namespace KTV
