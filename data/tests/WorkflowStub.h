#pragma once
// A workflow system whose every request gets its empty answer (test helper): the production
// workflow server cannot run here, so tests derive from it and script the requests they need.

#include "data/WorkflowImp.h"

namespace KTV::test
{

class WorkflowStub : public WorkflowImp
{
public:
    int systemGetOrderId(const std::string&) override { return 0; }
    bool systemIsValidUser(const std::string&, const int&) override { return true; }
    std::vector<int> systemGetPrimaryAbutmentOrderItemIds(const int&) override { return {}; }
    std::vector<WF::OrderItem> systemGetOrderItems(const int&) override { return {}; }
    WF::CustomerInfo systemGetCustomerInfo(const int&) override { return WF::CustomerInfo(); }
    WF::OrderInfo systermGetOrderInfo(const int&) override { return WF::OrderInfo(); }
    WF::User systemGetUser(const std::string&) override { return WF::User(); }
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
    bool systemReportError(const std::string&, const int&, const int&, const int&, int, int,
                           const std::string&, const int&, const int&) override
    {
        return false;
    }
};

} // namespace KTV::test
