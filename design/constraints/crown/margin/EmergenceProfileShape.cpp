/*
 * Raises the abutment's emergence start diameter when it is smaller than the interface diameter,
 * and then, if the lead-in is not converted, when it is smaller than the lead-in diameter. It acts
 * only after a change to the margin or the abutment base, and a raise makes the tooth unit resolve
 * again.
 */
#include "design/constraints/crown/margin/EmergenceProfileShape.h"

#include "components/abutments/AbutmentComp.h"
#include "components/abutments/EpsUiComp.h"
#include "components/teeth/MarginComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "data/records/AbutmentParameters.h"
#include "data/records/InterfaceParameters.h"
#include "data/records/MarginParameters.h"
#include "services/Logger.h"

#include <memory>
#include <sstream>
#include <string>

namespace KTV
{

namespace
{

std::string adjustedText(double oldValue, double newValue)
{
    std::ostringstream text;
    text << "PARAMETER IS ADJUSTED (EMERGENCE PROFILE SHAPE): name = Emerg Start Dia, old value=" << oldValue
         << " new value=" << newValue;
    return text.str();
}

} // namespace

EmergenceProfileShape::EmergenceProfileShape() : ToothPartDesign("EmergenceProfileShape")
{
    logger = std::make_shared<Logger>("morvane.zpr.constraints.emergenceprofileshape");
}

EmergenceProfileShape::~EmergenceProfileShape() = default;

void EmergenceProfileShape::solve()
{
    AbutmentComp* abutment = getAbutmentComp();
    if (!abutment || !abutment->shiftValid())
        return;
    MarginComp* marginComp = getMarginComp();
    AbutmentParameters& record = abutment->getParams();
    // Either trigger is enough, and a missing margin component counts as an unmodified margin.
    if (!(marginComp && marginComp->getParams().isModified()) && !record.isBaseChanged())
        return;
    double s = record.getEmergStartDiameter();
    const double i = abutment->getInterfaceParameters().interfaceDia;
    const double l = abutment->getInterfaceParameters().leadinDia;
    bool changed = false;
    if (i > s)
    {
        logger->info(adjustedText(s, i));
        record.setEmergStartDiameter(i);
        record.setModified(true);
        record.setBaseChanged(true);
        record.refreshModified();
        // The lead-in test must compare with the raised value: start 3.5, interface 4.1 and
        // lead-in 4.5 go to 4.1 and then 4.5, with two log lines.
        s = i;
        changed = true;
    }
    const EpsUiComp* eps = abutment->getEpsUiComp();
    if (eps && !eps->convertLeadIn() && l > s)
    {
        logger->info(adjustedText(s, l));
        record.setEmergStartDiameter(l);
        changed = true;
    }
    // Without this return every solve would request another resolve, even when the diameter
    // already fits.
    if (!changed)
        return;
    abutment->setAbutmentParameters(record);
    if (ToothUnitComp* unit = getToothUnitComp())
        unit->setNeedsResolve(true);
}

} // namespace KTV
