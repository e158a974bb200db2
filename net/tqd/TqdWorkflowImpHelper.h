#pragma once
// Translation between the editor's workcenter codes and the workflow server's per-site
// manufacturing operation ids, and the status, item type and restoration type values the client
// knows. The tables are built on the first lookup; the operation ids come from the settings
// "TqdManufacturingOperationId"/"<name>.<facility>".

#include "data/production/WorkflowRecords.h"

#include <string>
#include <vector>

namespace KTV
{

class TqdClientCustomerInfo;
class TqdClientOrder;
class TqdClientUser;
struct TqdClientOrderInfo;
struct TqdClientOrderItem;

class TqdWorkflowImpHelper
{
public:
    // std::runtime_error "...: invalid workcenter" for 0, "...: unknown workCenter" for codes
    // outside 1-10; ConfigItemNotFound when a setting is missing.
    static int GetManufacturingOperationId(const int& workcenter);
    // The workcenter code of an operation id; 0 when none.
    static int GetWorkcenter(const int& operationId);
    // The status when known, else -666.
    static int GetProductionStatus(const int& status);
    static int GetOperationStatus(const int& status);
    // The attribute model id when it is an item type of its own, else 0.
    static int GetOrderItemType(const int& attributeModelId);
    // 1 "CEMENT-RE" ... 6 "HEAL-ABUT", compared exactly; 0 for any other reference.
    static int GetRestorationType(const std::string& reference);

    // Workflow records of the server's records. A missing setting throws ConfigItemNotFound.
    // The preference-profile link is "Workflow"/"CPP<facility>[Test]Link" + customer id, read
    // only when the customer has a profile and the environment is production or test.
    static WF::CustomerInfo MapCustomerInfo(const TqdClientCustomerInfo& info);
    static WF::OrderInfo MapOrderInfo(const TqdClientOrderInfo& info);
    // Item type 100 for a product reference that occurs in "TqdClient"/"AIGItemReference" (an empty
    // reference is no insertion guide).
    static WF::OrderItem MapOrderItem(const TqdClientOrderItem& item);
    static WF::User MapUser(const TqdClientUser& user);
    // One work-list entry of the rows of one order (never empty); the first row gives the
    // order-wide values.
    static WF::ModelingQueue MapModelingQueue(const std::vector<TqdClientOrder>& rows, int category);
    // Appends one entry per order; rows of an order that come apart rebuild every entry of that
    // order number from all its rows seen so far.
    static void AppendModelingQueue(std::vector<WF::ModelingQueue>& queue,
                                    const std::vector<TqdClientOrder>& rows, int category);
};

namespace detail
{
// Drops the tables, so the next lookup reads the settings again (tests change the site).
void resetTqdWorkflowImpHelper();
} // namespace detail

} // namespace KTV
