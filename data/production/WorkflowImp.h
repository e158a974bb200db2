#pragma once
// What the workflow facade needs of an implementation of the production workflow system.

#include "data/production/WorkflowRecords.h"

#include <string>
#include <vector>

namespace KTV
{

// One connection to a workflow system (the workflow-server client registers its implementation
// with Workflow::registerImplementation). `user` and `workcenter` are the facade's; a tooth id
// below 1 means the whole order. Owned and deleted by its facade.
class WorkflowImp
{
public:
    virtual ~WorkflowImp();

    // The order id of a job (case number text); 0 or less when there is none.
    virtual int systemGetOrderId(const std::string& job) = 0;
    virtual bool systemIsValidUser(const std::string& user, const int& workcenter) = 0;
    virtual std::vector<int> systemGetPrimaryAbutmentOrderItemIds(const int& orderId) = 0;
    virtual std::vector<WF::OrderItem> systemGetOrderItems(const int& orderId) = 0;
    virtual WF::CustomerInfo systemGetCustomerInfo(const int& customerId) = 0;
    virtual WF::OrderInfo systermGetOrderInfo(const int& orderId) = 0;
    virtual WF::User systemGetUser(const std::string& user) = 0;
    virtual bool systemClaim(const std::string& user, const int& workcenter, const int& orderId,
                             bool force) = 0;
    virtual bool systemRelease(const std::string& user, const int& workcenter, bool complete,
                               const int& orderId, const std::string& job, const int& toothId,
                               int attributeModelId) = 0;
    virtual bool systemPutOnHold(const std::string& user, const int& workcenter, const int& orderId,
                                 int holdReasonId, const std::string& comment) = 0;
    virtual bool systemReportError(const std::string& user, const int& workcenter, const int& orderId,
                                   const int& toothId, int controlCodeId, int controlCodeType,
                                   const std::string& comment, const int& stationId,
                                   const int& moveToOperationId) = 0;
};

} // namespace KTV
