#pragma once
// The GET queries of the workflow server. Made as a temporary with the service URL (the URL of the
// business HTTP connection pool), one method called, then dropped. Text parameters travel
// percent-encoded; failures are TqdClientException.

#include "tqd/TqdClientOrder.h"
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
};

} // namespace KTV
