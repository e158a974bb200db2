/*
 * Answers the workflow requests of WorkflowImp with fixed values: empty lists and strings, zero,
 * false and default-constructed records. Input arguments are ignored and the class holds no data,
 * so no call affects the answer to a later one and no order of calls is needed. Two answers leave
 * this pattern: the user check succeeds, and both queue counts come back as -1.
 */
#pragma once
// A workflow system whose every request gets its empty answer (test helper): the production
// workflow server cannot run here, so tests derive from it and script the requests they need.

#include "data/production/WorkflowImp.h"

namespace KTV::test
{

// Each method is marked override, so a signature changed in WorkflowImp stops the build here
// instead of leaving a stub method that is never called.
class WorkflowStub : public WorkflowImp
{
public:
    int systemGetOrderId(const std::string&) override { return 0; }
    // A start is reported as not done; a test that needs a started job has to override this.
    bool systemStart(const int&, const std::string&, const int&) override { return false; }
    std::vector<WF::OrderItem> systemAdvance(const int&, const std::string&, const int&) override
    {
        return {};
    }
    bool systemMrb(const int&, const std::string&, const int&, const int&) override { return false; }
    // The answer travels through the caller's vector, not through a return value.
    void systemGetModelingQueue(const std::string&, const int&,
                                std::vector<WF::ModelingQueue>& queue) override
    {
        // Clearing drops what the caller had in the vector: one passed in with three entries comes
        // back with size 0.
        queue.clear();
    }
    std::vector<int> systemGetAvailableJobs(const std::string&, const int&) override { return {}; }
    // The only yes-or-no request answered with true, so code that checks the user first still
    // reaches the requests behind that check.
    bool systemIsValidUser(const std::string&, const int&) override { return true; }
    // Both counts are written on every call, so callers may pass uninitialised variables.
    void systemGetQueueCount(int& total, int& due, const std::string&, const int&) override
    {
        // -1 cannot be mistaken for a counted queue, whose smallest size is 0.
        total = -1;
        due = -1;
    }
    // Both vectors of the pair are empty, so a caller must test the size before reading a first
    // element.
    std::pair<std::vector<std::string>, std::vector<int>> systemGetActiveJob(const std::string&,
                                                                             const int&) override
    {
        return {};
    }
    std::vector<WF::OrderItem> systemGetUserOrderItems(const std::string&, const int&, const int&) override
    {
        return {};
    }
    std::vector<int> systemGetPrimaryAbutmentOrderItemIds(const int&) override { return {}; }
    std::vector<WF::OrderItem> systemGetOrderItems(const int&) override { return {}; }
    std::vector<int> systemGetMovableToothNumbers(const std::string&, const int&, const std::string&) override
    {
        return {};
    }
    WF::CustomerInfo systemGetCustomerInfo(const int&) override { return WF::CustomerInfo(); }
    std::string systemGetJobDuedate(const std::string&, const int&, const std::string&) override
    {
        return {};
    }
    int systemGetJobQuantity(const std::string&, const int&, const std::string&) override { return 0; }
    // The spelling of the name has to match the base class; renamed here alone, the override would
    // no longer compile.
    WF::OrderInfo systermGetOrderInfo(const int&) override { return WF::OrderInfo(); }
    WF::User systemGetUser(const std::string&) override { return WF::User(); }
    bool systemChangeJobTypeToSIH(const std::string&, const int&, const int&) override { return false; }
    bool systemAddNote(const std::string&, const int&, const int&, const std::string&,
                       const std::string&) override
    {
        return false;
    }
    bool systemRemoveNewOrderComments(const std::string&, const int&, const int&, const std::string&) override
    {
        return false;
    }
    // A refused claim also leaves no record: systemGetActiveJob still answers with empty lists
    // afterwards.
    bool systemClaim(const std::string&, const int&, const int&, bool) override { return false; }
    bool systemRelease(const std::string&, const int&, bool, const int&, const std::string&, const int&,
                       int) override
    {
        return false;
    }
    bool systemPutOnHold(const std::string&, const int&, const int&, int, const std::string&) override
    {
        return false;
    }
    bool systemRemoveHold(const std::string&, const int&, const int&, int, int, const std::string&) override
    {
        return false;
    }
    bool systemReportError(const std::string&, const int&, const int&, const int&, int, int,
                           const std::string&, const int&, const int&) override
    {
        return false;
    }
    std::string systemGetReportErrorScreenLink(const std::string&, const int&, const int&, bool) override
    {
        return {};
    }
    bool systemPauseStop(const std::string&, const int&, const int&, const int&, const std::string&,
                         const std::string&) override
    {
        return false;
    }
    std::string systemGetRecentMilledMachineName(const std::string&, const int&, const int&, const int&,
                                                 const bool&) override
    {
        return {};
    }
    bool systemCancelCoreFileOutItem(const std::string&, const int&, const int&, const int&, int) override
    {
        return false;
    }
    bool systemReportManufacturingEvent(const std::string&, const int&, const int&, const int&, const int&,
                                        int, int, const std::string&, const int&, const int&, int) override
    {
        return false;
    }
    std::string systemGetStationStatusName(const std::string&, const int&, const int&, const int&) override
    {
        return {};
    }
    bool systemAddOnHoldComment(const std::string&, const int&, const int&, int, const std::string&,
                                const bool&) override
    {
        return false;
    }
    // No order is ever ready here, so code that waits for readiness needs a test override to get
    // past this point.
    bool systemIsOrderReadyAtWorkcenter(const std::string&, const int&, const std::string&) override
    {
        return false;
    }
    bool systemOpenSearchOrderScreen(const std::string&, const int&, const std::string&) override
    {
        return false;
    }
    bool systemAddNewComment(const std::string&, const int&, const int&, const std::string&,
                             const bool&) override
    {
        return false;
    }
};

} // namespace KTV::test
