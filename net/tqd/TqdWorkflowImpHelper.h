#pragma once
// Translation between the editor's workcenter codes and the workflow server's per-site
// manufacturing operation ids, and the status, item type and restoration type values the client
// knows. The tables are built on the first lookup; the operation ids come from the settings
// "TqdManufacturingOperationId"/"<name>.<facility>".

#include <string>

namespace KTV
{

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
};

namespace detail
{
// Drops the tables, so the next lookup reads the settings again (tests change the site).
void resetTqdWorkflowImpHelper();
} // namespace detail

} // namespace KTV
