/*
 * Carries out a fit of the abutment that the crown has asked for, and does nothing while no
 * request is pending.
 */
#include "design/constraints/AbutmentFitToCrown.h"

#include "components/abutments/AbutmentComp.h"
#include "components/crowns/CrownComp.h"
#include "design/setup/SetupOptions.h"

namespace KTV
{

AbutmentFitToCrown::AbutmentFitToCrown() : ToothPartDesign("AbutmentFitToCrown") {}

AbutmentFitToCrown::~AbutmentFitToCrown() = default;

void AbutmentFitToCrown::solve()
{
    CrownComp* crown = getCrownComp();
    AbutmentComp* abutment = getAbutmentComp();
    const int request = crown ? crown->getAbutmentFitRequest() : 0;
    // Without an abutment the request is not cleared, so it stays pending for a later solve.
    if (request == 0 || !abutment)
        return;
    // The crown-fit selection: shoulders and bevels, the path kept, upright when it is vertical.
    SetupOptions options;
    options.absoluteShoulders = true;
    options.bevels = true;
    options.pathOfInsertion = false;
    options.pathOfInsertionUpright = abutment->isPoiVerticalCached();
    abutment->fitToCrown(&options, request, false, false);
    // Clearing the request makes the fit happen once; otherwise each further solve would repeat
    // it.
    crown->setAbutmentFitRequest(0);
}

} // namespace KTV
