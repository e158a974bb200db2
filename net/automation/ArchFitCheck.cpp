/*
 * Decides from the stored fitting record whether an arch fit has enough teeth and a low enough
 * cost, and logs why when it has not.
 */
#include "automation/ArchFitCheck.h"

#include "data/ArchParametersDAOFactory.h"
#include "services/Logger.h"

#include <memory>
#include <sstream>

namespace KTV
{

bool ArchFitCheck(int caseNumber, double maxCost, unsigned minTeeth)
{
    const Logger logger("morvane.automation.archfitcheck");
    std::unique_ptr<ArchParametersDAO> dao(ArchParametersDAOFactory::getDAO(""));
    if (!dao)
    {
        logger.error("Unable to connect to ArchParameters database/table.");
        return false;
    }
    const ArchParameters fit = dao->read(caseNumber, 107, nullptr);
    // A negative sequence number marks that no record was found, so its other values must not be
    // judged.
    if (fit.getSeq() < 0)
    {
        logger.warn("ArchFitCheck: arch fitting has not been completed.");
        return false;
    }
    // The tooth limit is inclusive but the cost limit is not: a cost of 0.5 fails against a
    // maxCost of 0.5.
    if (static_cast<unsigned>(fit.getNumTeeth()) >= minTeeth && maxCost > fit.getCostPerTooth())
        return true;
    std::ostringstream teeth, cost;
    teeth << fit.getNumTeeth();
    cost << fit.getCostPerTooth();
    logger.warn("ArchFitCheck: arch fitting result is not valid.");
    logger.info("  Number of teeth used for fitting: " + teeth.str());
    logger.info("  Fitting cost per tooth          : " + cost.str());
    return false;
}

} // namespace KTV
