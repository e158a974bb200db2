/*
 * Reruns the cone computation of a conus abutment on each solve; a missing abutment or one of
 * another type fails the cast and is passed over.
 */
#include "design/constraints/abutment/ConusAbutmentCompute.h"

#include "components/abutments/ConusAbutmentComp.h"
#include "services/Config.h"

namespace KTV
{

ConusAbutmentCompute::ConusAbutmentCompute(int mode) : ToothPartDesign("ConusAbutmentCompute")
{
    this->mode = mode;
    // Read once here, so a later configuration change does not reach an existing rule.
    coreHeightBuffer = Config::getDouble("Model", "ConusCoreHeightBuffer");
}

ConusAbutmentCompute::~ConusAbutmentCompute() = default;

void ConusAbutmentCompute::solve()
{
    // The optimisation pass turns the restoration's path without refreshing the restoration.
    if (auto* conus = dynamic_cast<ConusAbutmentComp*>(getAbutmentComp()))
        conus->computeConusGeometry(coreHeightBuffer, mode != 1);
}

bool ConusAbutmentCompute::needsSolve()
{
    return true;
}

} // namespace KTV
