/*
 * Builds case items out of option records. Derived classes supply the options through readOptions
 * and a family that sets which predicates are tested, how numbers are padded and whether order
 * items are read too. The tooth read applies the options one by one to a single item; the
 * whole-case read repeats this for the teeth of teethOf and then counts the parallel groups. An
 * item with an empty order number means that the tooth has no case item.
 */
#include "data/options/CaseItemDAOs.h"

#include "data/access/DAOSysException.h"
#include "data/options/CoOptionDAO.h"
#include "data/orders/CoItem.h"
#include "services/Conversions.h"
#include "services/Logger.h"

#include <map>

namespace KTV
{

// A null logger name leaves m_logger null, so each use of it is guarded.
OptionCaseItemDAO::OptionCaseItemDAO(const std::string& poolName, Family family, const char* loggerName)
    : CaseItemDAO(poolName), m_logger(loggerName ? std::make_shared<Logger>(loggerName) : nullptr),
      m_poolName(poolName), m_family(std::move(family))
{
}

OptionCaseItemDAO::OptionCaseItemDAO(const std::string& poolName, ConnectionManager* manager, Family family,
                                     const char* loggerName)
    : CaseItemDAO(poolName, manager), m_logger(loggerName ? std::make_shared<Logger>(loggerName) : nullptr),
      m_poolName(poolName), m_family(std::move(family))
{
}

OptionCaseItemDAO::~OptionCaseItemDAO() = default;

std::vector<CoItem> OptionCaseItemDAO::readOrderItems(int, int)
{
    return {};
}

// By default all 32 positions are tried, and the whole-case read drops those that do not qualify.
// An override can name the teeth directly.
std::vector<int> OptionCaseItemDAO::teethOf(const std::string&)
{
    std::vector<int> teeth;
    for (int tooth = 1; tooth <= 32; ++tooth)
        teeth.push_back(tooth);
    return teeth;
}

CaseItem OptionCaseItemDAO::read(int caseNumber, int tooth)
{
    // The padded text is what readOptions receives, so the family's padding has to match the form
    // its source stores.
    return read(m_family.zeroPaddedNumbers ? CoOptionDAO::zeroPadded(caseNumber)
                                           : CoOptionDAO::blankPadded(caseNumber),
                tooth);
}

std::vector<CaseItem> OptionCaseItemDAO::read(int caseNumber)
{
    return read(m_family.zeroPaddedNumbers ? CoOptionDAO::zeroPadded(caseNumber)
                                           : CoOptionDAO::blankPadded(caseNumber));
}

namespace detail
{

// Tests run in the order of the list and the first one that holds decides, so an option sets the
// values of one case only and the list order matters when several hold. True comes back for
// implant and neighbour options alone: they make the tooth a case item, while the others merely
// add details.
bool applyCaseItemOption(CaseItem& item, const CoOption& option, const std::vector<CoOptionPredicate>& tests,
                         bool implantAfterThreeCharacters)
{
    const std::string value = option.getOptValue();
    for (CoOptionPredicate test : tests)
    {
        if (!option.holds(test))
            continue;
        switch (test)
        {
        case CoOptionPredicate::OnImplant:
            // With the flag set, "ABC57" gives implant 57; a value of three characters or fewer is
            // converted as empty text.
            item.setImplantId(implantAfterThreeCharacters ? toInt(value.size() > 3 ? value.substr(3) : "")
                                                          : toInt(value));
            return true;
        case CoOptionPredicate::Interface:
            item.setInterfaceId(toInt(value));
            return false;
        case CoOptionPredicate::Zirconia:
            item.setZirconia(true);
            return false;
        case CoOptionPredicate::ZirconiaShade:
            item.setZirconiaShade(value);
            return false;
        case CoOptionPredicate::Parallel:
            item.setParallel(toInt(value));
            return false;
        case CoOptionPredicate::Parvex:
            item.setParvex(true);
            return false;
        case CoOptionPredicate::HealingAbutmentDiameter:
            // Going through float keeps single precision only: 4.1 is stored as about 4.0999999.
            item.setHealingAbutmentDiameter(static_cast<double>(static_cast<float>(toDouble(value))));
            return false;
        case CoOptionPredicate::Neighbor2:
            item.setNeighborKind2(true);
            return true;
        case CoOptionPredicate::Neighbor3:
            item.setNeighborKind3(true);
            return true;
        case CoOptionPredicate::RemoteScan:
            item.setRemoteScan(true);
            return false;
        case CoOptionPredicate::ConnectionReference:
            item.setConnectionReference(value);
            return false;
        case CoOptionPredicate::RemoteScanType:
            item.setRemoteScanType(option.getRemoteScanType());
            return false;
        case CoOptionPredicate::OstrelOrder:
            item.setOstrelOrder(true);
            item.setOstrelOrderValue(value);
            return false;
        // A listed predicate without a case here still ends the search for this option.
        default:
            return false;
        }
    }
    return false;
}

} // namespace detail

bool OptionCaseItemDAO::apply(CaseItem& item, const CoOption& option) const
{
    return detail::applyCaseItemOption(item, option, m_family.tests, m_family.implantAfterThreeCharacters);
}

CaseItem OptionCaseItemDAO::read(const std::string& caseNumber, int tooth)
{
    CaseItem item;
    std::vector<std::shared_ptr<CoOption>> options = readOptions(caseNumber, tooth);
    if (m_family.warning && m_logger)
        m_logger->warn(m_family.warning);
    bool qualifies = false;
    // apply stands left of the || so that it runs for every option; with the operands swapped,
    // options after the first qualifying one would be skipped. When two options set the same
    // field, the later one wins.
    for (const std::shared_ptr<CoOption>& option : options)
        qualifies = apply(item, *option) || qualifies;
    if (m_family.readsOrderItems)
    {
        try
        {
            // One matching order item is enough. The loop can only switch zirconia on, and it does
            // not make the tooth qualify.
            for (const CoItem& orderItem : readOrderItems(toInt(caseNumber), tooth))
                if (orderItem.isZirconiaExportItem())
                {
                    item.setZirconia(true);
                    break;
                }
        }
        catch (const CoItemDAOSysException&)
        {
            // Where the family expects such errors, the values already taken from the options
            // stand.
            if (!m_family.orderItemErrorsAreExpected)
                throw;
            if (m_logger)
                m_logger->debug("No CO Items exist, relying on configured options.");
        }
    }
    // The order number doubles as the mark of a real item. A tooth with only a zirconia option
    // keeps its flag but gets no number, and the whole-case read leaves it out.
    if (qualifies)
    {
        item.setCoNum(caseNumber);
        item.setToothNumber(tooth);
    }
    return item;
}

std::vector<CaseItem> OptionCaseItemDAO::read(const std::string& caseNumber)
{
    std::vector<CaseItem> items;
    for (int tooth : teethOf(caseNumber))
    {
        CaseItem item = read(caseNumber, tooth);
        if (!item.getCoNum().empty())
            items.push_back(item);
    }
    // Runs after the filtering, so group sizes count only the items returned.
    fillParallelGroupSizes(items);
    return items;
}

void OptionCaseItemDAO::fillParallelGroupSizes(std::vector<CaseItem>& items)
{
    // Parallel numbers 1, 1, 2 and -1 give sizes 2, 2 and 1; the item with -1 belongs to no group
    // and keeps its size field.
    std::map<int, int> sizes;
    for (const CaseItem& item : items)
        ++sizes[item.getParallel()];
    for (CaseItem& item : items)
        if (item.getParallel() != -1)
            item.setNumber2(sizes[item.getParallel()]);
}

} // namespace KTV
