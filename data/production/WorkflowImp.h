#pragma once
// What the workflow facade needs of an implementation of the production workflow system.

#include "data/production/WorkflowRecords.h"

#include <string>
#include <utility>
#include <vector>

namespace KTV
{

// One connection to a workflow system (the workflow-server client registers its implementation
// with Workflow::registerImplementation). `user` and `workcenter` are the facade's; a tooth id
// below 1 means the whole order; a job is the case number as text. Owned and deleted by its
// facade. The operations stand in the order the workflow systems expect.
class WorkflowImp
{
public:
    virtual ~WorkflowImp();

    // The order id of a job (case number text); 0 or less when there is none.
    virtual int systemGetOrderId(const std::string& job) = 0;
    virtual bool systemStart(const int& orderId, const std::string& user, const int& workcenter) = 0;
    // The items advanced; empty on failure.
    virtual std::vector<WF::OrderItem> systemAdvance(const int& orderId, const std::string& user,
                                                     const int& workcenter) = 0;
    // Places the order into material review.
    virtual bool systemMrb(const int& orderId, const std::string& user, const int& workcenter,
                           const int& controlCodeId) = 0;
    // Replaces the work list by the waiting, the held and the user's clocked-in orders.
    virtual void systemGetModelingQueue(const std::string& user, const int& workcenter,
                                        std::vector<WF::ModelingQueue>& queue) = 0;
    virtual std::vector<int> systemGetAvailableJobs(const std::string& user, const int& workcenter) = 0;
    virtual bool systemIsValidUser(const std::string& user, const int& workcenter) = 0;
    virtual void systemGetQueueCount(int& total, int& due, const std::string& user,
                                     const int& workcenter) = 0;
    // The order references (without leading zeros) and the order ids, index-aligned.
    virtual std::pair<std::vector<std::string>, std::vector<int>>
    systemGetActiveJob(const std::string& user, const int& workcenter) = 0;
    virtual std::vector<WF::OrderItem> systemGetUserOrderItems(const std::string& user, const int& workcenter,
                                                               const int& orderId) = 0;
    virtual std::vector<int> systemGetPrimaryAbutmentOrderItemIds(const int& orderId) = 0;
    virtual std::vector<WF::OrderItem> systemGetOrderItems(const int& orderId) = 0;
    virtual std::vector<int> systemGetMovableToothNumbers(const std::string& user, const int& workcenter,
                                                          const std::string& job) = 0;
    virtual WF::CustomerInfo systemGetCustomerInfo(const int& customerId) = 0;
    virtual std::string systemGetJobDuedate(const std::string& user, const int& workcenter,
                                            const std::string& job) = 0;
    virtual int systemGetJobQuantity(const std::string& user, const int& workcenter,
                                     const std::string& job) = 0;
    virtual WF::OrderInfo systermGetOrderInfo(const int& orderId) = 0;
    virtual WF::User systemGetUser(const std::string& user) = 0;
    virtual bool systemChangeJobTypeToSIH(const std::string& user, const int& workcenter,
                                          const int& orderId) = 0;
    virtual bool systemAddNote(const std::string& user, const int& workcenter, const int& orderId,
                               const std::string& note, const std::string& addition) = 0;
    virtual bool systemRemoveNewOrderComments(const std::string& user, const int& workcenter,
                                              const int& orderId, const std::string& comment) = 0;
    virtual bool systemClaim(const std::string& user, const int& workcenter, const int& orderId,
                             bool force) = 0;
    virtual bool systemRelease(const std::string& user, const int& workcenter, bool complete,
                               const int& orderId, const std::string& job, const int& toothId,
                               int attributeModelId) = 0;
    virtual bool systemPutOnHold(const std::string& user, const int& workcenter, const int& orderId,
                                 int holdReasonId, const std::string& comment) = 0;
    virtual bool systemRemoveHold(const std::string& user, const int& workcenter, const int& orderId,
                                  int holdReasonId, int dispositionId, const std::string& comment) = 0;
    virtual bool systemReportError(const std::string& user, const int& workcenter, const int& orderId,
                                   const int& toothId, int controlCodeId, int controlCodeType,
                                   const std::string& comment, const int& stationId,
                                   const int& moveToOperationId) = 0;
    // The address of the server's report-event page of the order; open starts the web browser.
    virtual std::string systemGetReportErrorScreenLink(const std::string& user, const int& workcenter,
                                                       const int& orderId, bool open) = 0;
    // command is "Pause" or "Stop".
    virtual bool systemPauseStop(const std::string& user, const int& workcenter, const int& orderId,
                                 const int& toothId, const std::string& command,
                                 const std::string& comment) = 0;
    virtual std::string systemGetRecentMilledMachineName(const std::string& user, const int& workcenter,
                                                         const int& orderId, const int& toothId,
                                                         const bool& zirconiaInstead) = 0;
    virtual bool systemCancelCoreFileOutItem(const std::string& user, const int& workcenter,
                                             const int& orderId, const int& toothId, int itemType) = 0;
    virtual bool systemReportManufacturingEvent(const std::string& user, const int& workcenter,
                                                const int& orderId, const int& toothId, const int& stationId,
                                                int controlCodeId, int controlCodeType,
                                                const std::string& comment, const int& moveToOperationId,
                                                const int& machineId, int itemType) = 0;
    virtual std::string systemGetStationStatusName(const std::string& user, const int& workcenter,
                                                   const int& orderId, const int& toothId) = 0;
    virtual bool systemAddOnHoldComment(const std::string& user, const int& workcenter, const int& orderId,
                                        int holdReasonId, const std::string& comment,
                                        const bool& setAsNew) = 0;
    virtual bool systemIsOrderReadyAtWorkcenter(const std::string& user, const int& workcenter,
                                                const std::string& job) = 0;
    // Opens the server's order search page of the job in the web browser.
    virtual bool systemOpenSearchOrderScreen(const std::string& user, const int& workcenter,
                                             const std::string& job) = 0;
    virtual bool systemAddNewComment(const std::string& user, const int& workcenter, const int& orderId,
                                     const std::string& comment, const bool& setAsNew) = 0;
};

} // namespace KTV
