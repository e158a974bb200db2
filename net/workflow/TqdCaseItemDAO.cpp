/*
 * Builds the case items of a case from its stored options and its order items. A tooth read leaves
 * the case number of its item empty when the tooth does not qualify. The whole-case read uses that
 * sign to keep the item, to try the older case named in the order, or to drop the tooth.
 * Suprastructure bridges go another way: case-wide values are gathered first and the connection
 * values of the teeth are laid over them. The overloads that take an int only pad the number and
 * hand over to the string overloads.
 */
#include "data/options/CaseItemDAOs.h"

#include "data/material/DetermineMaterial.h"
#include "data/options/CoOptionDAOs.h"
#include "data/orders/Co.h"
#include "data/orders/CoDAO.h"
#include "data/orders/CoItemHelper.h"
#include "services/Conversions.h"
#include "services/Logger.h"
#include "services/Trim.h"
#include "workflow/OrderItemFilter.h"
#include "workflow/WorkflowOrderItems.h"

#include <algorithm>

namespace KTV
{
namespace
{

using P = CoOptionPredicate;

// The option tests of a tooth read, in the order they are asked.
const std::vector<P>& toothTests()
{
    // Built on the first call and then shared, so the returned reference stays valid for callers.
    static const std::vector<P> tests = {P::OnImplant,
                                         P::Interface,
                                         P::Zirconia,
                                         P::ZirconiaShade,
                                         P::Parallel,
                                         P::Parvex,
                                         P::HealingAbutmentDiameter,
                                         P::Neighbor2,
                                         P::Neighbor3,
                                         P::RemoteScan,
                                         P::RemoteScanType};
    return tests;
}

// Narrows the parsed double to float, so about seven significant digits survive.
float real(const std::string& value)
{
    return static_cast<float>(toDouble(value));
}

// The bridge values of one option of a suprastructure tooth: the first test that holds sets its
// field; withConnectors adds the two connector kinds to the tests.
void applyBridgeOption(CaseItem& item, const CoOption& option, bool withConnectors)
{
    const std::string value = option.getOptValue();
    if (option.isOnImplant())
    {
        // An implant value fills both ids. When the list also holds an interface option, the later
        // of the two decides the interface id.
        item.setImplantId(toInt(value));
        item.setInterfaceId(toInt(value));
    }
    else if (option.isInterface())
        item.setInterfaceId(toInt(value));
    else if (option.isConnectionReference())
        item.setConnectionReference(value);
    else if (option.isConnectionName())
        item.setConnectionName(value);
    else if (option.isManufacturerName())
        item.setManufacturerName(value);
    // The connector tests hold only for the value 1, so holding is the answer.
    else if (withConnectors && option.isSuprastructureAbutmentConnector())
        item.setFlag18(true);
    else if (withConnectors && option.isSuprastructureImplantConnector())
        item.setFlag17(true);
}

// What every option of a suprastructure tooth marks, whatever it matched.
void markBridgeTooth(CaseItem& item, const std::string& coNum, int tooth)
{
    // Runs once per option, so the last option handled decides the tooth number. The single-tooth
    // read replaces it afterwards with the tooth it was asked for.
    item.setCoNum(coNum);
    item.setToothNumber(tooth);
    item.setNeighborKind2(true);
}

// A number made up of spaces counts as absent, just like an empty one.
bool isEmptyCaseNumber(const std::string& text)
{
    return trim(text, " ").empty();
}

} // namespace

// The pool name is kept here as well as in the base call, because the reads create their own
// option DAO from it each time.
TqdBusinessOptionsCaseItemDAO::TqdBusinessOptionsCaseItemDAO(const std::string& poolName,
                                                             ConnectionManager* manager)
    : CaseItemDAO(poolName, manager), m_poolName(poolName),
      m_logger(std::make_shared<Logger>("morvane.data.tqdbusinessoptionscaseitemdao"))
{
}

TqdBusinessOptionsCaseItemDAO::~TqdBusinessOptionsCaseItemDAO() = default;

CaseItem TqdBusinessOptionsCaseItemDAO::read(int caseNumber, int tooth)
{
    return read(CoOptionDAO::zeroPadded(caseNumber), tooth);
}

std::vector<CaseItem> TqdBusinessOptionsCaseItemDAO::read(int caseNumber)
{
    return read(CoOptionDAO::zeroPadded(caseNumber));
}

// Returns an item in either case. An empty case number is the sign that nothing qualified, so
// callers must test it before they use the item.
CaseItem TqdBusinessOptionsCaseItemDAO::read(const std::string& caseNumber, int tooth)
{
    CaseItem item;
    const CoOptionList toothOptions =
        TqdBusinessOptionsCoOptionDAO(m_poolName, getManager()).read(caseNumber, tooth);
    const std::string coNum = blankLeadingZeros(caseNumber);
    bool qualifies = false;
    // The -1 takes the place of a tooth number, so the question is put for the case as a whole.
    if (DetermineMaterial(toInt(caseNumber), -1).isQuorvaneSuprastructureBridge())
    {
        // Every tooth of a bridge qualifies, with the connection values of the whole case.
        const CoOptionList caseOptions =
            TqdBusinessOptionsCoOptionDAO(m_poolName, getManager()).read(caseNumber);
        // The case-wide values come first and the loop adds the connection values. It runs over
        // the options of all teeth, so where several teeth give the same field the last one
        // stands.
        item = suprastructureItem(caseOptions);
        for (const CoOptionPtr& option : caseOptions)
        {
            // With false the two connector options match nothing here and leave their flags alone.
            // Only readSuprastructure asks for them.
            applyBridgeOption(item, *option, false);
            markBridgeTooth(item, coNum, option->getToothNum());
        }
        qualifies = true;
    }
    else
    {
        m_logger->debug(
            "DEV warning: TqdBusinessOptionsCaseItemDAO::read(&rCoNum, int pTooth) - dynamic code; (*iter) "
            "could be int/float/string");
        // The call stands to the left of the || so that it runs for each option. The other way
        // round, the first qualifying option would stop the evaluation and the values of the later
        // options would never reach the item.
        for (const CoOptionPtr& option : toothOptions)
            qualifies = detail::applyCaseItemOption(item, *option, toothTests(), false) || qualifies;
        for (const CoItem& orderItem : CoItemHelper().read(toInt(caseNumber), tooth))
            if (orderItem.isCfoItem())
            {
                // A core file line alone does not qualify the tooth, so the case number stays
                // empty. The flag still matters: the whole-case read copies it to the item it
                // takes from the older case.
                item.setCoreFileOut(true);
                item.setToothNumber(tooth);
                break;
            }
    }
    if (qualifies)
    {
        item.setCoNum(coNum);
        item.setToothNumber(tooth);
    }
    return item;
}

// Reads the order items once, adds the bridge items if there are some, then reads tooth by tooth.
// Teeth without options here or in the older case give no item, so the result can be shorter than
// the list of teeth.
std::vector<CaseItem> TqdBusinessOptionsCaseItemDAO::read(const std::string& caseNumber)
{
    m_logger->trace("++Start TqdBusinessOptionsCaseItemDAO::read ...");
    std::vector<CaseItem> items;
    const std::vector<WF::OrderItem> orderItems = readCaseOrderItems(caseNumber, false);
    DetermineMaterial wholeCase(toInt(caseNumber), -1);
    // A core-file-only order is walked by its type 4 items, other orders by types 1, 10, 8 and 14.
    // Type 6, the superstructure, is not in either list because it has its own path below.
    const std::vector<int> toothTypes =
        wholeCase.isCoreFileOnlyLatorOrder() ? std::vector<int>{4} : std::vector<int>{1, 10, 8, 14};
    const bool hasSuperstructure =
        std::any_of(orderItems.begin(), orderItems.end(),
                    [](const WF::OrderItem& item) { return item.getItemType() == 6; });
    // This assigns the list instead of adding to it, so it must stay ahead of the tooth loop. A
    // conus structure skips it and is handled by its teeth alone.
    if (hasSuperstructure && !wholeCase.isConusStructure())
        items = readSuprastructure(caseNumber);

    for (int tooth : getOrderItemTeeth(filterOrderItemsByType(orderItems, toothTypes)))
    {
        const CaseItem item = read(caseNumber, tooth);
        if (!item.getCoNum().empty())
        {
            items.push_back(item);
            continue;
        }
        // A tooth taken over from the case this one remakes.
        std::unique_ptr<CoDAO> orders(CoDAOFactory::getDAO(std::string()));
        if (!orders)
            continue;
        const std::string oldCase = orders->read(caseNumber)->getGPCoNum();
        // Lets go of the order DAO before the next read, which creates DAOs of its own.
        orders.reset();
        if (isEmptyCaseNumber(oldCase))
            continue;
        // Goes back one case only: the single-tooth read has no fallback, so an older case that is
        // itself a remake is not followed further.
        CaseItem oldItem = read(oldCase, tooth);
        if (oldItem.getCoNum().empty())
            continue;
        // The item keeps the older case's number and values, and this text records which case they
        // came from. The core file flag is the exception, since it must describe the order lines
        // of the present case.
        oldItem.setText2(oldCase);
        oldItem.setCoreFileOut(item.getCoreFileOut());
        items.push_back(oldItem);
    }
    // Works on the finished list, so items added after this call would miss it.
    OptionCaseItemDAO::fillParallelGroupSizes(items);
    m_logger->trace("--End TqdBusinessOptionsCaseItemDAO::read");
    return items;
}

// Makes one item for each run of options with the same tooth, so the options must arrive grouped
// by tooth. With teeth 0, 3, 3, 5 the walk starts at the first 3, stores that item when 5 appears,
// and stores the item of 5 after the loop.
std::vector<CaseItem> TqdBusinessOptionsCaseItemDAO::readSuprastructure(const std::string& caseNumber)
{
    std::vector<CaseItem> items;
    const CoOptionList options = TqdBusinessOptionsCoOptionDAO(m_poolName, getManager()).read(caseNumber);
    CaseItem working = suprastructureItem(options);
    const auto first = std::find_if(options.begin(), options.end(),
                                    [](const CoOptionPtr& option) { return option->getToothNum() != 0; });
    // Without a tooth the bridge has no items.
    if (first == options.end())
        return items;
    const std::string coNum = blankLeadingZeros(caseNumber);
    int current = (*first)->getToothNum();
    for (auto option = first; option != options.end(); ++option)
    {
        const int tooth = (*option)->getToothNum();
        // Options without a tooth belong to the case, and suprastructureItem has already taken
        // their values.
        if (tooth <= 0)
            continue;
        if (tooth != current)
        {
            // Stores a copy and goes on with the same working item, which is how the case-wide
            // values reach the items of the later teeth.
            items.push_back(working);
            current = tooth;
        }
        applyBridgeOption(working, **option, true);
        markBridgeTooth(working, coNum, tooth);
    }
    // No change of tooth follows the last run, so its item is stored here.
    items.push_back(working);
    return items;
}

// Each option sets at most one field, by the first test that holds, and unknown options are passed
// over. If an option occurs twice, the later value stands. Case number and tooth are left for the
// callers to fill in.
CaseItem TqdBusinessOptionsCaseItemDAO::suprastructureItem(const CoOptionList& options)
{
    CaseItem item;
    for (const CoOptionPtr& option : options)
    {
        const CoOption& o = *option;
        const std::string value = o.getOptValue();
        if (o.isSuperStructureType())
            item.setText8(value);
        else if (o.isNumberOfPieces())
            item.setNumber5(toInt(value));
        else if (o.isNumberOfConnections())
            item.setNumber6(toInt(value));
        else if (o.isBarAngle())
            item.setFlag7(compareToTrue(value));
        else if (o.isAdaptToGingiva())
            item.setFlag8(compareToTrue(value));
        else if (o.isDistanceToGingiva())
            item.setValue1(toInt(value));
        else if (o.isProvisionsForAttachments())
            continue; // the item has no field for it
        else if (o.isSurfaceType())
            item.setText9(value);
        else if (o.isMillFrom())
            continue; // recognised, kept nowhere
        else if (o.isCutBackFacialLingual())
            item.setValue2(real(value));
        else if (o.isCutBackMesialDistal())
            item.setValue3(real(value));
        else if (o.isHighGlossLingual())
            item.setFlag10(compareToTrue(value));
        else if (o.isHighGlossBasal())
            item.setFlag11(compareToTrue(value));
        else if (o.isCutBackOcclusal())
            item.setValue4(real(value));
        else if (o.isNumberOfExtensions())
            item.setNumber7(toInt(value));
        else if (o.isNumberOfElements())
            item.setNumber8(toInt(value));
        else if (o.isNumberOfParts())
            item.setNumber9(toInt(value));
        else if (o.isExtraRetention())
            item.setFlag12(compareToTrue(value));
        else if (o.isCleaningSpaces())
            item.setFlag13(compareToTrue(value));
        else if (o.isLevel())
            item.setFlag14(compareToTrue(value));
        else if (o.isCutbackMargin())
            item.setFlag15(compareToTrue(value));
        else if (o.isVeneeringMethod())
            item.setFlag16(compareToTrue(value));
    }
    return item;
}

} // namespace KTV
