// The workflow records of the workflow server's records and the grouping of the modeling work list.

#include "automation/Finalizing.h"
#include "data/files/ConusStructureStatus.h"
#include "services/Config.h"
#include "services/Conversions.h"
#include "services/Environment.h"
#include "services/Trim.h"
#include "tqd/TqdClientOrder.h"
#include "tqd/TqdClientOrderItem.h"
#include "tqd/TqdClientOrderRecords.h"
#include "tqd/TqdClientRecords.h"
#include "tqd/TqdWorkflowImpHelper.h"

#include <map>
#include <set>

namespace KTV
{
namespace
{

std::string upper(std::string text)
{
    toUpper(text);
    return text;
}

WF::ModelingQueue mapRows(const std::vector<const TqdClientOrder*>& rows, int category)
{
    WF::ModelingQueue queue;
    queue.setQueueCategory(category);
    const TqdClientOrder& first = *rows.front();
    const std::string secondDesignTag = Config::getString("TqdOrderTag", "TolvekSecond");
    const std::string& due = first.getOperationDueDate();
    queue.setDueDate(due.size() > 9 ? due.substr(0, 10) : due);
    queue.setRegisterDate(first.getRegisterDate());
    queue.setOrderNumber(toInt(first.getOrderReference()));

    std::set<int> abutmentTeeth;
    std::map<int, int> tiBaseMarks;
    for (const TqdClientOrder* each : rows)
    {
        const TqdClientOrder& row = *each;
        if (row.getIsSplit())
            queue.setSplit(true);
        switch (TqdWorkflowImpHelper::GetRestorationType(row.getRestorationTypeReference()))
        {
        case 2:
            queue.setScrewRetained(true);
            break;
        case 3:
            tiBaseMarks[row.getToothID()] = 1;
            break;
        case 4:
            queue.setConusOverdenture(true);
            break;
        case 5:
            queue.setConusBridge(true);
            break;
        case 6:
            queue.setHealingAbutment(true);
            break;
        default:
            break;
        }
        switch (row.getAttributeModelID())
        {
        case 1:
            abutmentTeeth.insert(row.getToothID());
            break;
        case 8:
        case 10:
            if (row.getoiv_ValueString1() == "Full")
                queue.setFullContour(true);
            else if (row.getoiv_ValueString1() == "Cutback")
                queue.setCutback(true);
            if (upper(row.getoiv_ValueString3()) == "ANGLED")
                queue.setAngled(true);
            tiBaseMarks.emplace(row.getToothID(), 0);
            break;
        case 14:
            queue.setTempCrown(true);
            queue.setFullContour(true);
            if (upper(row.getoiv_ValueString5()) == "ANGLED")
                queue.setAngled(true);
            break;
        case 6:
            if (upper(row.getoiv_ValueString4()) == "CONUS")
            {
                queue.setConus(true);
                const ConusStructureStatus status(queue.getOrderNumber());
                if (status.hasStructureFile())
                    queue.setConusStructureFile(true);
                else if (status.isReadyForStructureDesign())
                    queue.setReadyForStructureDesign(true);
            }
            break;
        default:
            break;
        }
        if (row.getOrderContainsTolvek())
            queue.setContainsTolvek(true);
        if (row.getOrderTags().find(secondDesignTag) != std::string::npos)
            queue.setTolvekSecond(true);
        queue.setAbutmentCount(int(abutmentTeeth.size()));
        for (const auto& [tooth, mark] : tiBaseMarks)
        {
            if (mark == 0)
                queue.setCrownWithoutTiBase(true);
            else
                queue.setTiBase(true);
        }
    }

    queue.setFinalizingEmployee(category == 1 ? getFinalizingEmployee(queue.getOrderNumber())
                                              : std::string());
    queue.setCustomerName(first.getCustomerName());
    queue.setCountryCode(first.getCountryCode());
    queue.setCustomerNotes(first.getCustomerNotes());
    queue.setProductionNotes(first.getProductionNotes());
    queue.setNewComments(first.getNewComments());
    const int remakeType = first.getOrderRemakeTypeID();
    queue.setRemake(remakeType == 2 || remakeType == 3);
    queue.setRemakeType4(remakeType == 4);
    queue.setRerun(first.getRunNumber() > 1);
    queue.setCustomerTotalOrders(first.getCustomerTotalOrders());
    queue.setSendImagesHold(first.getImageProcessingID() ==
                            Config::getInt("TqdImageProcessingId", "SendImagesHoldCase"));
    queue.setLabScannerReference(first.getLabScannerReference());
    queue.setOrderFolder(first.getOrderFolder());
    queue.setRemoteScanAttention(category == 2 && !queue.getLabScannerReference().empty() &&
                                 Config::getBool("Workflow", "NewSIHRemoteScanCaseATTN") &&
                                 queue.getSendImagesHold());
    return queue;
}

} // namespace

WF::CustomerInfo TqdWorkflowImpHelper::MapCustomerInfo(const TqdClientCustomerInfo& info)
{
    WF::CustomerInfo result;
    result.setCustomerId(info.getCustomerID());
    result.setCustomerName(info.getCustomerName());
    result.setTotalOrders(info.getTotalOrders());
    result.setHasAutomationPreferenceProfile(info.getHasAutomationPreferenceProfile());
    if (info.getHasAutomationPreferenceProfile())
    {
        const std::string environment = getEnvironment();
        const std::string facility = getFacility();
        std::string link;
        if (environment == "production")
            link = Config::getString("Workflow", "CPP" + facility + "Link");
        else if (environment == "test")
            link = Config::getString("Workflow", "CPP" + facility + "TestLink");
        if (!link.empty())
            result.setPreferenceProfileLink(link + std::to_string(info.getCustomerID()));
    }
    return result;
}

WF::OrderInfo TqdWorkflowImpHelper::MapOrderInfo(const TqdClientOrderInfo& info)
{
    WF::OrderInfo result;
    result.setOrderId(info.OrderID);
    result.setWbxId(info.WBXID);
    result.setCustomerId(info.CustomerID);
    result.setCustomerNotes(info.CustomerNotes);
    result.setProductionNotes(info.ProductionNotes);
    result.setDesignApproved(info.DesignApproved);
    result.setProductionStatus(GetProductionStatus(info.ProductionStatusID));
    result.setDeliveryCountryCode(trim(info.DeliveryCountryCode, " "));
    result.setCountryCode(trim(info.CountryCode, " "));
    result.setOrderFolder(info.OrderFolder);
    result.setOrderGuid(info.OrderGuid);
    return result;
}

WF::OrderItem TqdWorkflowImpHelper::MapOrderItem(const TqdClientOrderItem& item)
{
    WF::OrderItem result;
    result.setOrderReference(item.OrderReference);
    result.setOrderId(item.OrderID);
    result.setOrderItemId(item.OrderItemID);
    result.setToothId(item.ToothID);
    result.setManufacturingOrderNumber(item.ManufacturingOrderNumber);
    result.setQuickChangeVersion(item.QuickChangeVersion);
    result.setProductReference(item.ProductReference);
    result.setWorkcenter(GetWorkcenter(item.ManufacturingOperationID));
    result.setOperationStatus(GetOperationStatus(item.ManufacturingOperationStatusID));
    result.setRestorationType(GetRestorationType(item.RestorationTypeReference));
    const std::string guideReferences = Config::getString("TqdClient", "AIGItemReference");
    // An item without a product reference is no insertion guide (the empty text is in every list).
    if (!item.ProductReference.empty() && guideReferences.find(item.ProductReference) != std::string::npos)
        result.setItemType(100);
    else
        result.setItemType(GetOrderItemType(item.AttributeModelID));
    return result;
}

WF::User TqdWorkflowImpHelper::MapUser(const TqdClientUser& user)
{
    WF::User result;
    if (!user.getFirstName().empty())
        result.setFullName(user.getFirstName() + " " + user.getLastName());
    result.setEmail(user.getEMail());
    return result;
}

WF::ModelingQueue TqdWorkflowImpHelper::MapModelingQueue(const std::vector<TqdClientOrder>& rows,
                                                         int category)
{
    std::vector<const TqdClientOrder*> pointers;
    pointers.reserve(rows.size());
    for (const TqdClientOrder& row : rows)
        pointers.push_back(&row);
    return mapRows(pointers, category);
}

void TqdWorkflowImpHelper::AppendModelingQueue(std::vector<WF::ModelingQueue>& queue,
                                               const std::vector<TqdClientOrder>& rows, int category)
{
    // Every row seen of each order, so an order whose rows come apart is rebuilt from all of them.
    std::map<int, std::vector<const TqdClientOrder*>> seen;
    std::size_t index = 0;
    while (index < rows.size())
    {
        const int orderId = rows[index].getOrderID();
        std::vector<const TqdClientOrder*>& ofOrder = seen[orderId];
        if (ofOrder.empty())
        {
            for (; index < rows.size() && rows[index].getOrderID() == orderId; ++index)
                ofOrder.push_back(&rows[index]);
            queue.push_back(mapRows(ofOrder, category));
        }
        else
        {
            ofOrder.push_back(&rows[index]);
            const WF::ModelingQueue rebuilt = mapRows(ofOrder, category);
            const int orderNumber = toInt(rows[index].getOrderReference());
            for (WF::ModelingQueue& entry : queue)
                if (entry.getOrderNumber() == orderNumber)
                    entry = rebuilt;
            ++index;
        }
    }
}

} // namespace KTV
