/*
 * Turns the order items of a case into order lines with case number, tooth and product. Both reads
 * first ask whether they deal with a suprastructure bridge, because the lines of a bridge tooth
 * come from the connections the server lists and not from the case's own order items. The
 * whole-case read returns an empty list for a bridge. The one-tooth read also passes on the
 * manufacturing order number and the quick-change version.
 */
#include "data/orders/CoItemDAOs.h"

#include "data/access/ConnectionPool.h"
#include "data/material/DetermineMaterial.h"
#include "services/Logger.h"
#include "tqd/TqdClientQuery.h"
#include "workflow/WorkflowOrderItems.h"

#include <algorithm>

namespace KTV
{
namespace
{

// The two overloads below set number, tooth and product through this one and then add the
// production values of their source, so a field common to all lines belongs here.
CoItem coItemOf(const std::string& coNum, int tooth, const std::string& item)
{
    CoItem result;
    result.setCoNum(coNum);
    result.setToothNum(tooth);
    result.setItem(item);
    return result;
}

// With the manufacturing order number and quick-change version of the source.
CoItem coItemOf(const std::string& coNum, const WF::OrderItem& source, const std::string& item)
{
    CoItem result = coItemOf(coNum, source.getToothId(), item);
    result.setManufacturingOrderNumber(source.getManufacturingOrderNumber());
    result.setQuickChangeVersion(source.getQuickChangeVersion());
    return result;
}

// The same for an item that comes straight from a server query, which has plain fields in place of
// getters.
CoItem coItemOf(const std::string& coNum, const TqdClientOrderItem& source, const std::string& item)
{
    CoItem result = coItemOf(coNum, source.ToothID, item);
    result.setManufacturingOrderNumber(source.ManufacturingOrderNumber);
    result.setQuickChangeVersion(source.QuickChangeVersion);
    return result;
}

} // namespace

TqdBusinessOptionsCoItemDAO::TqdBusinessOptionsCoItemDAO(const std::string& poolName,
                                                         ConnectionManager* manager)
    : CoItemDAO(poolName, manager),
      m_logger(std::make_shared<Logger>("morvane.data.tqdbusinessoptionscoitemdao"))
{
}

TqdBusinessOptionsCoItemDAO::~TqdBusinessOptionsCoItemDAO() = default;

std::vector<CoItem> TqdBusinessOptionsCoItemDAO::read(int caseNumber)
{
    m_logger->trace("++Start TqdBusinessOptionsCoItemDAO::read ...");
    std::vector<CoItem> items;
    const bool bridge = DetermineMaterial(caseNumber, -1).isQuorvaneSuprastructureBridge();
    const std::vector<WF::OrderItem> orderItems = readCaseOrderItems(std::to_string(caseNumber), false);
    if (!bridge)
    {
        // The case number comes from each order item's own reference and not from the argument.
        // These lines are built with the short form, so they carry no manufacturing order number
        // or quick-change version.
        for (const WF::OrderItem& orderItem : orderItems)
            items.push_back(coItemOf(blankLeadingZeros(orderItem.getOrderReference()), orderItem.getToothId(),
                                     orderItem.getProductReference()));
    }
    else
    {
        // The superstructure's order is asked for, but its connections give no order lines here.
        const auto superstructure =
            std::find_if(orderItems.begin(), orderItems.end(),
                         [](const WF::OrderItem& item) { return item.getItemType() == 6; });
        if (superstructure != orderItems.end())
        {
            std::vector<TqdClientOrderItem> connections;
            TqdClientQuery(getPool() ? getPool()->getUrl() : std::string())
                .getOrderWithProvidedOrderItemId(connections, superstructure->getOrderItemId());
        }
    }
    m_logger->trace("--End TqdBusinessOptionsCoItemDAO::read");
    return items;
}

// Each order item or connection on the tooth gives a line of its own, so the result may hold
// several lines for one tooth, or none.
std::vector<CoItem> TqdBusinessOptionsCoItemDAO::read(int caseNumber, int tooth)
{
    m_logger->trace("++Start TqdBusinessOptionsCoItemDAO::read ...");
    std::vector<CoItem> items;
    // The range is tested first, so the material is only asked about teeth 1 to 32. A number
    // outside it, such as 0 or 801, counts as no bridge and takes the ordinary path.
    const bool bridge =
        tooth >= 1 && tooth <= 32 && DetermineMaterial(caseNumber, tooth).isQuorvaneSuprastructureBridge();
    const std::vector<WF::OrderItem> orderItems = readCaseOrderItems(std::to_string(caseNumber), false);
    if (bridge)
    {
        // The tooth's connections of the bridge, found through the order of the case's first item.
        if (orderItems.empty())
            return items;
        // The call to front() needs at least one order item, which the check above ensures.
        std::vector<TqdClientOrderItem> connections;
        TqdClientQuery(getPool() ? getPool()->getUrl() : std::string())
            .getOrderWithProvidedOrderItemId(connections, orderItems.front().getOrderItemId());
        // The answer can hold connections of other teeth, so they are filtered here. The case
        // number is the argument as plain digits.
        for (const TqdClientOrderItem& connection : connections)
            if (connection.ToothID == tooth)
                items.push_back(
                    coItemOf(std::to_string(caseNumber), connection, connection.ProductReference));
        return items;
    }
    for (const WF::OrderItem& orderItem : orderItems)
        if (orderItem.getToothId() == tooth)
            items.push_back(coItemOf(blankLeadingZeros(orderItem.getOrderReference()), orderItem,
                                     orderItem.getProductReference()));
    m_logger->trace("--End TqdBusinessOptionsCoItemDAO::read");
    return items;
}

} // namespace KTV
