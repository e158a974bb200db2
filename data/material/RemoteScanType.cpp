/*
 * Answers scan questions from a copy of the case's order options taken at construction, so later
 * order changes need a new object. The scanner tests compare the value of the first
 * remote-scan-type option with a fixed name, while the remaining tests ask whether any option
 * holds a predicate.
 */
#include "data/material/RemoteScanType.h"

#include "data/access/DAOSysException.h"
#include "data/access/DataNames.h"
#include "data/options/CoOptionHelper.h"
#include "services/Config.h"
#include "services/Logger.h"

#include <algorithm>

namespace KTV
{

int remoteScanTypeCode(const std::string& scannerName)
{
    return DataNames::scanTypeCode(scannerName);
}

RemoteScanType::RemoteScanType(int caseNumber)
    : m_caseId(caseNumber), m_logger(std::make_shared<Logger>("morvane.data.remotescantype"))
{
    // Only the option family's system exception is absorbed here; any other exception leaves the
    // constructor.
    try
    {
        m_options = CoOptionHelper().read(caseNumber);
    }
    catch (const CoOptionDAOSysException& e)
    {
        m_logger->error(std::string("RemoteScanType::RemoteScanType() exception caught: ") + e.what() + "\n");
        m_options.clear();
    }
}

bool RemoteScanType::anyOption(CoOptionPredicate test) const
{
    // Null entries in the list are skipped, not dereferenced.
    return std::any_of(m_options.begin(), m_options.end(),
                       [test](const CoOptionPtr& option) { return option && option->holds(test); });
}

std::string RemoteScanType::getRemoteScanType() const
{
    if (m_caseId == 0)
        return std::string();
    for (const CoOptionPtr& option : m_options)
        if (option && option->isRemoteScanType())
            return option->getOptValue();
    return std::string();
}

bool RemoteScanType::isRemote() const
{
    // True for any remote-scan-type option, even one whose value is empty or names no scanner
    // tested here.
    return m_caseId != 0 && anyOption(CoOptionPredicate::RemoteScanType);
}

bool RemoteScanType::isLabScannedAntagonist() const
{
    // Case number 0 returns before the setting is read.
    if (m_caseId == 0 || !Config::getBool("LabScanned", "CheckAntagonist"))
        return false;
    return anyOption(CoOptionPredicate::OpposingScanAntagonist);
}

bool RemoteScanType::hasBiteScan() const
{
    return m_caseId != 0 && anyOption(CoOptionPredicate::OpposingScanBite);
}

bool RemoteScanType::isIntraoral() const
{
    // Each test searches the options again and needs an exact, case-sensitive match; an empty scan
    // type matches none of the names.
    return isITero() || isTrios() || isNesmerPandocam() || isNesmerVetrocam() || isNesmerTervoscan() ||
           isVx7Intraoral() || isLyraIOS() || isCarestreamIOS();
}

bool RemoteScanType::isLavaSystem() const
{
    return is("LavaSystem");
}

bool RemoteScanType::isDentalWings() const
{
    return is("DentalWings");
}

bool RemoteScanType::isDwosScan() const
{
    return is("DWOSSCANST");
}

bool RemoteScanType::is3Shape() const
{
    return is("3Shape");
}

} // namespace KTV
