#pragma once
// The GET queries of the workflow server. Made as a temporary with the service URL (the URL of the
// business HTTP connection pool), one method called, then dropped. Text parameters travel
// percent-encoded; failures are TqdClientException.

#include "tqd/TqdClientOrder.h"
#include "tqd/TqdClientOrderItem.h"
#include "tqd/TqdClientOrderRecords.h"
#include "tqd/TqdClientRecords.h"

#include <string>
#include <vector>

namespace KTV
{

class TqdClientQuery
{
public:
    explicit TqdClientQuery(const std::string& url);

    // Rows "OrdersForManufacturingOperation". rowFilter is sent as given: the caller encoded it.
    std::vector<TqdClientOrder> getItemsForManufacturingOperation(int itemType, int manufacturingOperationId,
                                                                  const std::string& rowFilter);
    std::vector<TqdClientOrder> getOrdersForManufacturingOperation(int itemType,
                                                                   int manufacturingOperationId);
    // "Invalid server response - no reason found" without a row.
    std::vector<TqdClientOrderOnHoldReason> getOrderOnHoldReasons(int orderId, const std::string& onlyActive);
    // "Invalid server response - no machine found" without a row.
    std::vector<TqdClientMachine> getMachines(const std::string& onlyActive, int machineTypeId);
    // Sends nothing for an empty name or with "TqdClient"/"ADUserNameLookupAvailable" off; reads the
    // last "User" element, "Invalid server response - no user info found" without one.
    TqdClientUser adUserNameLookup(const std::string& userName);
    // True exactly for a root "boolean" holding "true".
    bool checkTQDUser(const std::string& userName);

    // The root "int"; any other root gives -1.
    int getOrderIDFromReference(const std::string& orderReference);
    // The last "OrderInfo"; "Invalid server response - no order info found" without one.
    TqdClientOrderInfo getOrderInfo(const int& orderId);
    // Every "CustomerInfo" in turn; "Invalid server response - no customer info found" when none
    // holds an element.
    TqdClientCustomerInfo getCustomerInfo(const int& customerId);

    // Rows "OrderItems"; "Invalid server response - no order item found" without one.
    std::vector<TqdClientOrderItem> getOrderItems(const int& orderId);
    // Updates orderInfo in place from each "OrderInfo" and appends one item per
    // "OrderItemsByAttributeModel"; the path carries the "TqdVersion" setting of the query.
    void getOrderItemAbutmentDataFromReference(const std::string& orderReference, const int& toothId,
                                               const bool& onlyPrimary, TqdClientOrderInfo& orderInfo,
                                               std::vector<TqdClientOrderItem>& items);
    // Rows "Table1"; "Invalid server response - no manufacturing event found" without one.
    std::vector<TqdClientManufacturingEvent> getManufacturingEvents(const int& orderId);

    // The plain form: the item-level elements only.
    std::vector<TqdClientOrderItem> getOrderItemsByAttributeModel(const int& orderId,
                                                                  const int& attributeModelId);
    // The versioned forms: the version of the "TqdVersion" setting, "&OnlyActive=" from version 3,
    // the sub-items of printed models, crowns and temporary crowns.
    void getOrderItemsByAttributeModel(std::vector<TqdClientOrderItem>& items, const int& orderId,
                                       const int& attributeModelId, std::string onlyActive);
    std::vector<TqdClientOrderItem>
    getOrderItemsByAttributeModel(const int& orderId, const int& attributeModelId, std::string onlyActive);

    // The last "D_18_1"; "Invalid server response - no order customer material found" without one.
    TqdClientCustomerMaterial getOrderCustomerMaterial(const int& orderId);
    // Rows "WorkInProcess"; "Invalid server response - no work in process found" without one.
    std::vector<TqdClientOrder> getWorkInProcess(const int& itemType, const std::string& rowFilter);
    // Appends one item per superstructure connection of the order item to items and returns a
    // copy of it; "Invalid server response - no order item found" without "OrderItems".
    std::vector<TqdClientOrderItem> getOrderWithProvidedOrderItemId(std::vector<TqdClientOrderItem>& items,
                                                                    const int& orderItemId);
    // Rows "OrderItemOperations"; without one, "Invalid server response - no order item operation
    // found" for an id above 0, else the empty list.
    std::vector<TqdClientOrderItem> getOrderItemOperations(const int& orderItemId);
};

} // namespace KTV
