#pragma once
// The production workflow system on the workflow server: each operation turns its arguments into
// queries and commands of the workflow-server client and its answers into workflow records.

#include "data/production/WorkflowImp.h"

#include <memory>
#include <string>
#include <vector>

namespace KTV
{

class Logger;

// Keeps no state but its logger: every operation takes the business connection manager's default
// pool (which must be the workflow server's HTTP pool, kind 4) for the call and releases it on
// every path. Failures are logged (or, for some reads, thrown on as std::runtime_error with the
// logged text) and give the operation's default answer. Not for two threads at once (the client
// session is shared).
class TqdWorkflowImp : public WorkflowImp
{
public:
    TqdWorkflowImp();
    ~TqdWorkflowImp() override;

    int systemGetOrderId(const std::string& job) override;
    bool systemStart(const int& orderId, const std::string& user, const int& workcenter) override;
    std::vector<WF::OrderItem> systemAdvance(const int& orderId, const std::string& user,
                                             const int& workcenter) override;
    bool systemMrb(const int& orderId, const std::string& user, const int& workcenter,
                   const int& controlCodeId) override;
    void systemGetModelingQueue(const std::string& user, const int& workcenter,
                                std::vector<WF::ModelingQueue>& queue) override;
    std::vector<int> systemGetAvailableJobs(const std::string& user, const int& workcenter) override;
    bool systemIsValidUser(const std::string& user, const int& workcenter) override;
    void systemGetQueueCount(int& total, int& due, const std::string& user, const int& workcenter) override;
    std::pair<std::vector<std::string>, std::vector<int>> systemGetActiveJob(const std::string& user,
                                                                             const int& workcenter) override;
    std::vector<WF::OrderItem> systemGetUserOrderItems(const std::string& user, const int& workcenter,
                                                       const int& orderId) override;
    std::vector<int> systemGetPrimaryAbutmentOrderItemIds(const int& orderId) override;
    std::vector<WF::OrderItem> systemGetOrderItems(const int& orderId) override;
    std::vector<int> systemGetMovableToothNumbers(const std::string& user, const int& workcenter,
                                                  const std::string& job) override;
    WF::CustomerInfo systemGetCustomerInfo(const int& customerId) override;
    std::string systemGetJobDuedate(const std::string& user, const int& workcenter,
                                    const std::string& job) override;
    int systemGetJobQuantity(const std::string& user, const int& workcenter, const std::string& job) override;
    WF::OrderInfo systermGetOrderInfo(const int& orderId) override;
    WF::User systemGetUser(const std::string& user) override;
    bool systemChangeJobTypeToSIH(const std::string& user, const int& workcenter,
                                  const int& orderId) override;
    bool systemAddNote(const std::string& user, const int& workcenter, const int& orderId,
                       const std::string& note, const std::string& addition) override;
    bool systemRemoveNewOrderComments(const std::string& user, const int& workcenter, const int& orderId,
                                      const std::string& comment) override;
    bool systemClaim(const std::string& user, const int& workcenter, const int& orderId, bool force) override;
    bool systemRelease(const std::string& user, const int& workcenter, bool complete, const int& orderId,
                       const std::string& job, const int& toothId, int attributeModelId) override;
    bool systemPutOnHold(const std::string& user, const int& workcenter, const int& orderId, int holdReasonId,
                         const std::string& comment) override;
    // False when any of the hold commands failed (the ones sent before stay sent).
    bool systemRemoveHold(const std::string& user, const int& workcenter, const int& orderId,
                          int holdReasonId, int dispositionId, const std::string& comment) override;
    bool systemReportError(const std::string& user, const int& workcenter, const int& orderId,
                           const int& toothId, int controlCodeId, int controlCodeType,
                           const std::string& comment, const int& stationId,
                           const int& moveToOperationId) override;
    std::string systemGetReportErrorScreenLink(const std::string& user, const int& workcenter,
                                               const int& orderId, bool open) override;
    bool systemPauseStop(const std::string& user, const int& workcenter, const int& orderId,
                         const int& toothId, const std::string& command, const std::string& comment) override;
    std::string systemGetRecentMilledMachineName(const std::string& user, const int& workcenter,
                                                 const int& orderId, const int& toothId,
                                                 const bool& zirconiaInstead) override;
    bool systemCancelCoreFileOutItem(const std::string& user, const int& workcenter, const int& orderId,
                                     const int& toothId, int itemType) override;
    bool systemReportManufacturingEvent(const std::string& user, const int& workcenter, const int& orderId,
                                        const int& toothId, const int& stationId, int controlCodeId,
                                        int controlCodeType, const std::string& comment,
                                        const int& moveToOperationId, const int& machineId,
                                        int itemType) override;
    std::string systemGetStationStatusName(const std::string& user, const int& workcenter, const int& orderId,
                                           const int& toothId) override;
    bool systemAddOnHoldComment(const std::string& user, const int& workcenter, const int& orderId,
                                int holdReasonId, const std::string& comment, const bool& setAsNew) override;
    bool systemIsOrderReadyAtWorkcenter(const std::string& user, const int& workcenter,
                                        const std::string& job) override;
    bool systemOpenSearchOrderScreen(const std::string& user, const int& workcenter,
                                     const std::string& job) override;
    bool systemAddNewComment(const std::string& user, const int& workcenter, const int& orderId,
                             const std::string& comment, const bool& setAsNew) override;

    // "Workflow"/"TQD<facility>[Test]BaseLink"; empty (logged) without facility or value. A missing
    // setting throws ConfigItemNotFound.
    std::string getBaseLink();

    // This computer's machine id among the server's scanners (workcenter 2 only), else -1.
    static int GetMachineId(int workcenter);
    // "TqdManufacturingStationId"/"<workcenter name><suffix>.<facility>" (the current site for an
    // empty facility); -1 means no such station. A missing setting throws ConfigItemNotFound.
    static int GetMoveNextOperationStationId(int workcenter, std::string facility = "");
    static int GetReportErrorStationId(int workcenter, std::string facility = "");
    static int GetStartStationId(int workcenter, std::string facility = "");

private:
    std::shared_ptr<Logger> m_logger;
};

} // namespace KTV
