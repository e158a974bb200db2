#pragma once
// The facade through which the program talks to the production workflow system.

#include "data/production/WorkflowImp.h"
#include "data/production/WorkflowRecords.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace KTV
{

// Creates the implementation that the setting "Workflow" / "System" names on the first request
// that needs it ("TQD": the registered workflow-server client; "NULL": none, every request gives
// its empty answer; anything else: std::runtime_error), forwards requests to it and, with
// caching, keeps the answers that do not change while the program runs in process-wide caches
// shared by all facades (order ids, order information, customer information, order items,
// users). An order id that was not found (0 or less) is never cached, so a job that reaches the
// workflow system later is found. The caches and station maps are locked; one facade is used by
// one thread at a time. Owned by the data access object, clock or action that made it.
class Workflow
{
public:
    using ImplementationMaker = std::function<std::unique_ptr<WorkflowImp>()>;

    // Registers the maker of the implementation for a system name ("TQD"); an empty maker
    // removes it. Done once by the library that holds the implementation.
    static void registerImplementation(const std::string& system, ImplementationMaker maker);

    Workflow(const std::string& user, int workcenter, bool caching);
    ~Workflow();

    Workflow(const Workflow&) = delete;
    Workflow& operator=(const Workflow&) = delete;

    // The order id of a job text (leading zeros do not matter); -1 without implementation.
    // With mustExist, an id of 0 or less throws std::runtime_error naming the job text.
    int getOrderId(const std::string& job, bool mustExist);
    WF::OrderInfo getOrderInfo(int orderId);
    // The order folder ("OrderFolder") of the job's order on the production file store, as the
    // workflow system gives it; a job without order id throws as getOrderId with mustExist.
    std::string getOrderFolder(const std::string& job);
    WF::CustomerInfo getCustomerInfo(int customerId);
    // The customer information of a job's order (which must exist, as in getOrderId).
    WF::CustomerInfo getCustomerInfoOfJob(const std::string& job);
    // activeOnly keeps the items whose operation status is 0, 1, 2, 3 or -1, in their order.
    std::vector<WF::OrderItem> getOrderItems(int orderId, bool activeOnly);
    // The order id itself for a tooth of 0 or less; -1 for an order id of 0 or less; else the item
    // id of the last active item of the tooth, or -1.
    int getOrderItemId(int orderId, int tooth);
    std::vector<int> getPrimaryAbutmentOrderItemIds(int orderId);
    WF::User getUser(const std::string& user);
    bool isValidUser();

    // The job's order id (not required to exist) and, when it is above 0 and an implementation
    // exists, the implementation's answer; false otherwise.
    bool claim(const std::string& job, bool force);
    bool release(bool complete, const std::string& job, int toothId, int attributeModelId);
    bool putOnHold(const std::string& job, int holdReasonId, const std::string& comment);
    bool reportError(const std::string& job, int toothId, int controlCodeId, int controlCodeType,
                     const std::string& comment, int stationId, int moveToOperationId);

    // Station number to the in-process flag of the export hand-over entry that names the
    // station; empty without hand-over data access object.
    std::map<int, bool> getStations(const std::string& caseNumber);

    // 1 "Assembly", 2 "Grellan", 3 "Export", 4 "Autopilot", and the reverse.
    static std::map<int, std::string> stationNames();
    static std::map<std::string, int> stationNumbers();

    // Empties the process-wide caches of customer information, order information and order
    // items, so a case opened again in this process sees its changed order. Order ids, users and
    // the registered implementations stay.
    static void clearCaches();

private:
    WorkflowImp* implementation();
    int orderIdForRequest(const std::string& job);

    std::unique_ptr<WorkflowImp> m_implementation;
    std::string m_user;
    int m_workcenter;
    bool m_caching;
};

} // namespace KTV
